#pragma once
// GPU copies of the view layer's mesh and texture libraries (internal to
// platform/render). Entries are uploaded on first use and again when the
// library's revision of an entry changes.
#include <cstdint>
#include <vector>

#include "platform/render/GlUtil.h"
#include "platform/view/MeshLibrary.h"

namespace render {

struct GpuMesh {
  gl::VertexArray vao;
  gl::Buffer vertices;
  gl::Buffer indices;
  GLsizei indexCount = 0;
  GLsizei vertexCount = 0;
  uint32_t revision = 0;
};

class MeshCache {
 public:
  // Vertex attributes 0 to 3 (position, normal, colour, uv) come from the mesh.
  static constexpr GLuint kFirstInstanceAttribute = 4;

  // The uploaded mesh for library index `index`, or nullptr for an empty mesh.
  const GpuMesh* Get(const view::MeshLibrary& library, int index);
  // The same mesh with its corners shared between faces, for drawing without
  // a texture (positions at attribute 0, colours at 2; see FacetedMesh.h), or
  // nullptr when the mesh is not faceted or empty.
  const GpuMesh* GetFaceted(const view::MeshLibrary& library, int index);

 private:
  struct Faceted {
    GpuMesh gpu;
    bool faceted = false;
  };
  std::vector<GpuMesh> meshes_;
  std::vector<Faceted> faceted_;
};

class TextureCache {
 public:
  TextureCache();
  // GL texture for library index `index`; the white texture for kNone.
  GLuint Get(const view::TextureLibrary& library, int index);
  // Whether the picture has see-through pixels (as uploaded by the last Get).
  bool SeeThrough(int index) const;
  GLuint white() const { return white_.get(); }

 private:
  struct Entry {
    gl::Texture texture;
    uint32_t revision = 0;
    bool seeThrough = false;
  };
  std::vector<Entry> textures_;
  gl::Texture white_;
};

}  // namespace render
