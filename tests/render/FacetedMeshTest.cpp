#include <gtest/gtest.h>

#include "art/MeshBuilder.h"
#include "platform/render/FacetedMesh.h"

namespace {

using rt::Vec3;
using rt::Vec4;

art::Mesh TwoColouredBox() {
  art::MeshBuilder b("box");
  b.Box(art::Place(Vec3(0)), Vec3(1.0f), Vec4(1, 0, 0, 1));
  b.Box(art::Place(Vec3(1.0f, 0, 0)), Vec3(1.0f), Vec4(0, 0, 1, 1));  // shares a face's corners, not its colour
  return b.Take();
}

TEST(FacetedMesh, CornersOfOnePositionAndColourAreSharedAndTrianglesStayAsTheyWere) {
  const art::Mesh mesh = TwoColouredBox();
  ASSERT_EQ(mesh.vertices.size(), 48u);
  render::FacetedMesh shared;
  ASSERT_TRUE(render::ShareCorners(mesh, shared));
  EXPECT_EQ(shared.vertices.size(), 16u);  // eight a box: the touching faces differ in colour
  ASSERT_EQ(shared.indices.size(), mesh.indices.size());
  for (size_t i = 0; i < mesh.indices.size(); ++i) {
    const art::Vertex& was = mesh.vertices[mesh.indices[i]];
    const render::FacetedVertex& is = shared.vertices[shared.indices[i]];
    ASSERT_EQ(is.position, was.position) << "corner " << i;
    ASSERT_EQ(is.color, was.color) << "corner " << i;
  }
}

// Only meshes whose triangles are flat and face the way they wind may be lit
// from their plane; the others keep their own normals.
TEST(FacetedMesh, MeshesLitOtherwiseThanByTheirFacesAreLeftAlone) {
  struct Case {
    const char* what;
    void (*spoil)(art::Mesh&);
  };
  const Case cases[] = {
      {"a smooth corner", [](art::Mesh& m) { m.vertices[0].normal = glm::normalize(Vec3(1, 1, 0)); }},
      {"a colour blended along a face", [](art::Mesh& m) { m.vertices[0].color = Vec4(0, 1, 0, 1); }},
      {"normals turned inwards",
       [](art::Mesh& m) {
         for (art::Vertex& v : m.vertices) v.normal = -v.normal;
       }},
      {"a corner past the end", [](art::Mesh& m) { m.indices.back() = static_cast<uint32_t>(m.vertices.size()); }},
  };
  for (const Case& c : cases) {
    art::Mesh mesh = TwoColouredBox();
    ASSERT_TRUE(render::IsFaceted(mesh));
    c.spoil(mesh);
    render::FacetedMesh shared;
    EXPECT_FALSE(render::ShareCorners(mesh, shared)) << c.what;
    EXPECT_TRUE(shared.vertices.empty() && shared.indices.empty()) << c.what;
  }
  // A sliver without area says nothing about the light.
  art::Mesh mesh = TwoColouredBox();
  const uint32_t base = static_cast<uint32_t>(mesh.vertices.size());
  for (int k = 0; k < 3; ++k) mesh.vertices.push_back(art::Vertex{Vec3(2, 0, 0), Vec3(0, 0, 1), Vec4(1), {}});
  mesh.indices.insert(mesh.indices.end(), {base, base + 1, base + 2});
  EXPECT_TRUE(render::IsFaceted(mesh));
}

}  // namespace
