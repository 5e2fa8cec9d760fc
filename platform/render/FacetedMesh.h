#pragma once
// Faceted meshes (internal to platform/render): the art gives every face its
// own corners so that its normal stays flat. Drawn without a texture, such a
// mesh needs neither the normals nor the uv: the faceted shader lights each
// face from its own plane on screen, so corners of one position and colour
// can be shared between faces. A software renderer shades every corner on the
// drawing thread; shared, a box has 8 corners instead of 24.
#include <cstdint>
#include <vector>

#include "platform/runtime/Math.h"
#include "platform/view/MeshData.h"

namespace render {

struct FacetedVertex {
  rt::Vec3 position{0.0f};
  rt::Vec4 color{1.0f};
};

struct FacetedMesh {
  std::vector<FacetedVertex> vertices;
  std::vector<uint32_t> indices;
};

// Whether each triangle has one colour and one normal on its three corners,
// and that normal is the triangle's own (it faces the way the corners wind).
// Triangles without area draw nothing and are not asked.
bool IsFaceted(const view::Mesh& mesh);

// The mesh with corners of equal position and colour made one; triangles keep
// their order and winding. False (and `out` empty) when the mesh is not faceted.
bool ShareCorners(const view::Mesh& mesh, FacetedMesh& out);

}  // namespace render
