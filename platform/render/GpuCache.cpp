/*
 * Mirrors library meshes and pictures on the GPU, one slot per library index. A lookup compares
 * the slot's revision with the library's and uploads only when they differ, so drawing an
 * unchanged entry costs a comparison. Plain and faceted meshes have separate slots, since their
 * vertices and indices differ. Texture lookups that cannot be served fall back to one white pixel,
 * while mesh lookups return nullptr.
 */
#include "platform/render/GpuCache.h"

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/render/FacetedMesh.h"

namespace render {
namespace {

// Makes the mesh's buffers on first use and fills them; leaves its vertex
// array bound so the caller can describe the vertex layout.
template <typename Vertex>
void Upload(GpuMesh& m, const std::vector<Vertex>& vertices, const std::vector<uint32_t>& indices) {
  if (!m.vao) {
    m.vao = gl::MakeVertexArray();
    m.vertices = gl::MakeBuffer();
    m.indices = gl::MakeBuffer();
  }
  // The vertex array must be bound before the index buffer, because it records that binding; the
  // draw later needs only the vertex array.
  glBindVertexArray(m.vao.get());
  glBindBuffer(GL_ARRAY_BUFFER, m.vertices.get());
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
               GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.indices.get());
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
               GL_STATIC_DRAW);
}

}  // namespace

// The pointer leads into meshes_, so a later call with a higher index may grow the vector and
// leave it dangling.
const GpuMesh* MeshCache::Get(const view::MeshLibrary& library, int index) {
  if (index < 0 || index >= library.size()) return nullptr;
  if (static_cast<size_t>(index) >= meshes_.size()) meshes_.resize(static_cast<size_t>(index) + 1);
  GpuMesh& m = meshes_[static_cast<size_t>(index)];
  // An empty mesh keeps its revision too, so it is answered here with nullptr and not uploaded
  // again.
  if (m.revision == library.RevisionAt(index)) return m.indexCount ? &m : nullptr;

  const view::Mesh& mesh = library.At(index);
  m.revision = library.RevisionAt(index);
  m.indexCount = static_cast<GLsizei>(mesh.indices.size());
  m.vertexCount = static_cast<GLsizei>(mesh.vertices.size());
  Upload(m, mesh.vertices, mesh.indices);
  const auto stride = static_cast<GLsizei>(sizeof(view::Vertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(view::Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(view::Vertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(view::Vertex, color)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(view::Vertex, uv)));
  glBindVertexArray(0);
  return m.indexCount ? &m : nullptr;
}

// Works like Get on its own slots, with the same limit on how long the pointer holds.
const GpuMesh* MeshCache::GetFaceted(const view::MeshLibrary& library, int index) {
  if (index < 0 || index >= library.size()) return nullptr;
  if (static_cast<size_t>(index) >= faceted_.size()) faceted_.resize(static_cast<size_t>(index) + 1);
  Faceted& f = faceted_[static_cast<size_t>(index)];
  GpuMesh& m = f.gpu;
  if (m.revision != library.RevisionAt(index)) {
    m.revision = library.RevisionAt(index);
    FacetedMesh shared;
    // The answer is stored with the revision, so a mesh that cannot be shared is not tried again
    // until it changes.
    f.faceted = ShareCorners(library.At(index), shared);
    m.indexCount = static_cast<GLsizei>(shared.indices.size());
    m.vertexCount = static_cast<GLsizei>(shared.vertices.size());
    if (f.faceted && m.indexCount > 0) {
      Upload(m, shared.vertices, shared.indices);
      const auto stride = static_cast<GLsizei>(sizeof(FacetedVertex));
      glEnableVertexAttribArray(0);
      glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<void*>(offsetof(FacetedVertex, position)));
      // Colour keeps number 2, as in Get, so one shader layout can serve both forms; normal and uv
      // stay disabled.
      glEnableVertexAttribArray(2);
      glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(FacetedVertex, color)));
      glBindVertexArray(0);
    }
  }
  return f.faceted && m.indexCount > 0 ? &m : nullptr;
}

// Needs a current context, since it makes and fills the white texture at once.
TextureCache::TextureCache() : white_(gl::MakeTexture()) {
  const unsigned char px[4] = {255, 255, 255, 255};
  gl::UploadRgba(white_.get(), 1, 1, px, true, false);
}

GLuint TextureCache::Get(const view::TextureLibrary& library, int index) {
  if (index < 0 || index >= library.size()) return white_.get();
  if (static_cast<size_t>(index) >= textures_.size()) textures_.resize(static_cast<size_t>(index) + 1);
  Entry& e = textures_[static_cast<size_t>(index)];
  if (e.revision != library.RevisionAt(index)) {
    const view::Image& img = library.At(index);
    e.revision = library.RevisionAt(index);
    // The upload reads four bytes a pixel, so a short buffer would be read past its end: 64 by 32
    // needs 8192 bytes.
    if (img.width <= 0 || img.height <= 0 || img.rgba.size() < static_cast<size_t>(img.width) * img.height * 4) {
      e.texture.reset();
    } else {
      if (!e.texture) e.texture = gl::MakeTexture();
      gl::UploadRgba(e.texture.get(), img.width, img.height, img.rgba.data(), true, true);
      e.seeThrough = false;
      // Looks at the alpha bytes, 3, 7, 11 and so on, and stops at the first below 250. Values
      // from 250 to 255 count as solid, so slight noise does not make a picture see-through.
      for (size_t i = 3; i < img.rgba.size() && !e.seeThrough; i += 4) e.seeThrough = img.rgba[i] < 250;
    }
  }
  return e.texture ? e.texture.get() : white_.get();
}

// Call Get for the index first; one beyond the slots made so far gives false.
bool TextureCache::SeeThrough(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= textures_.size()) return false;
  return textures_[static_cast<size_t>(index)].seeThrough;
}

}  // namespace render
