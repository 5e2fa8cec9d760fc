/*
 * Turns a draw list's quads into one vertex stream and draws it blended, in list order, with one
 * draw call for each run of neighbouring quads on the same atlas page. Init has to succeed before
 * Draw. Draw lets Collect build the vertices, which also places missing pictures in the atlas,
 * then grows the index buffer if needed, uploads and draws. verts_ and pages_ stay in step, four
 * vertices to one page entry, and Draw's index ranges rely on that.
 */
#include "platform/render/UiPass.h"

#include <algorithm>
#include <cstddef>

#include "platform/render/Shaders.h"

namespace render {
namespace {
// Adding 0.5 before the cast rounds to the nearest step: 0.5 becomes 127.5 + 0.5 = 128. The clamp
// keeps colours outside 0..1 from overflowing the byte.
uint8_t Byte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
}  // namespace

bool UiPass::Init(std::string& error) {
  uniform_ = {};  // program names may come round again
  program_ = gl::Program(gl::BuildProgram(shaders::kUiVertex, shaders::kUiFragment, error));
  if (!program_) return false;
  atlas_.Init();
  vao_ = gl::MakeVertexArray();
  vertices_ = gl::MakeBuffer();
  indices_ = gl::MakeBuffer();
  glBindVertexArray(vao_.get());
  glBindBuffer(GL_ARRAY_BUFFER, vertices_.get());
  const auto stride = static_cast<GLsizei>(sizeof(Vertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, uv)));
  glEnableVertexAttribArray(2);
  // GL_TRUE normalises the bytes, so the shader reads 0..255 as 0..1.
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(Vertex, color)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, rimRect)));
  glEnableVertexAttribArray(4);
  glVertexAttribPointer(4, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, rimReach)));
  glBindVertexArray(0);
  verts_.reserve(4 * 2048);
  pages_.reserve(2048);
  return true;
}

// The index pattern is the same for every quad, so the buffer is rewritten only to grow, by
// doubling from at least 1024 quads: a first call with 1500 makes room for 2048.
void UiPass::EnsureIndices(size_t quads) {
  if (quads <= indexQuads_) return;
  size_t n = std::max<size_t>(indexQuads_ * 2, 1024);
  while (n < quads) n *= 2;
  std::vector<uint32_t> idx(n * 6);
  for (size_t q = 0; q < n; ++q) {
    const auto b = static_cast<uint32_t>(q * 4);
    // Corners come bottom-left, top-left, top-right, bottom-right.
    const uint32_t tri[6] = {b, b + 1, b + 2, b, b + 2, b + 3};
    std::copy(tri, tri + 6, idx.begin() + static_cast<std::ptrdiff_t>(q * 6));
  }
  // The element buffer binding is part of the vertex array's state, so the vertex array is bound
  // first; Draw then finds the indices by binding vao_ alone.
  glBindVertexArray(vao_.get());
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_.get());
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * sizeof(uint32_t)), idx.data(),
               GL_STATIC_DRAW);
  glBindVertexArray(0);
  indexQuads_ = n;
}

// A glyph quad without a font or an atlas region is dropped before either vector is touched. A
// quad whose sprite is missing is still drawn, as a plain patch in its own colour.
void UiPass::Collect(const std::vector<uikit::Quad>& quads, const view::TextureLibrary& textures) {
  verts_.clear();
  pages_.clear();
  for (const uikit::Quad& q : quads) {
    UiAtlas::Region region = atlas_.White();
    bool mapUv = false;
    if (q.kind == uikit::QuadKind::Glyph || q.kind == uikit::QuadKind::GlyphRim) {
      if (!q.font) continue;
      const UiAtlas::Region* r = atlas_.Glyphs(*q.font);
      if (!r) continue;
      region = *r;
      mapUv = true;
    } else if (!q.sprite.empty()) {
      if (const UiAtlas::Region* r = atlas_.Sprite(textures, q.sprite)) {
        region = *r;
        mapUv = true;
      }
    }
    Vertex proto{{}, {}, {Byte(q.color.r), Byte(q.color.g), Byte(q.color.b), Byte(q.color.a)}};
    if (q.kind == uikit::QuadKind::GlyphRim) {
      // The rim's corners are fractions of the region: with uvMin 0.25 and uvSize 0.5, a corner at
      // 0.5 lands at 0.5 in the page. Min and max below keep the rectangle ordered when a glyph's
      // uv run backwards.
      const rt::Vec2 lo = region.uvMin + q.rim.uvTopLeft * region.uvSize;
      const rt::Vec2 hi = region.uvMin + q.rim.uvBottomRight * region.uvSize;
      proto.rimRect = rt::Vec4(glm::min(lo, hi), glm::max(lo, hi));
      proto.rimReach = glm::abs(q.rim.reach * region.uvSize);
    }
    for (int c = 0; c < 4; ++c) {
      Vertex v = proto;
      v.position = q.corners[static_cast<size_t>(c)];
      v.uv = mapUv ? region.uvMin + q.uv[static_cast<size_t>(c)] * region.uvSize
                   : region.uvMin + region.uvSize * 0.5f;
      verts_.push_back(v);
    }
    pages_.push_back(region.page);
  }
}

void UiPass::Draw(const uikit::DrawList& list, const view::TextureLibrary& textures, int width, int height,
                  RenderStats& stats) {
  const auto& quads = list.quads();
  if (quads.empty()) return;
  // A second pass only when the atlas started over in the middle of the first.
  for (int attempt = 0; attempt < 2; ++attempt) {
    // Looking up a picture can restart the atlas, which leaves the uv already collected pointing
    // at old places; a changed generation reveals that.
    const uint32_t generation = atlas_.generation();
    Collect(quads, textures);
    if (generation == atlas_.generation()) break;
  }
  if (pages_.empty()) return;
  EnsureIndices(pages_.size());
  gl::Stream(GL_ARRAY_BUFFER, vertices_.get(), vertexCapacity_, verts_.data(), verts_.size() * sizeof(Vertex));

  const GLuint p = program_.get();
  glUseProgram(p);
  glUniform2f(uniform_(p, "uScreen"), static_cast<float>(width), static_cast<float>(height));
  glUniform1i(uniform_(p, "uAtlas"), 0);
  glActiveTexture(GL_TEXTURE0);
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // The source factor is one because the colours are premultiplied; GL_SRC_ALPHA would apply alpha
  // twice.
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glBindVertexArray(vao_.get());
  size_t i = 0;
  while (i < pages_.size()) {
    // Runs are not merged across a gap, since later quads must cover earlier ones: pages 0, 0, 1,
    // 0 take three calls.
    size_t j = i + 1;
    while (j < pages_.size() && pages_[j] == pages_[i]) ++j;
    glBindTexture(GL_TEXTURE_2D, atlas_.PageTexture(pages_[i]));
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>((j - i) * 6), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(i * 6 * sizeof(uint32_t)));
    ++stats.drawCalls;
    i = j;
  }
  glBindVertexArray(0);
  // Depth testing and face culling stay off on return, so a pass that needs them has to enable
  // them itself.
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  stats.interfaceQuads += static_cast<int>(pages_.size());
}

}  // namespace render
