#pragma once
// The interface on top of the scene (internal to platform/render): every
// quad of uikit's draw list, in order, batched by atlas page.
#include <string>
#include <vector>

#include "platform/render/GlUtil.h"
#include "platform/render/Renderer.h"
#include "platform/render/UiAtlas.h"
#include "platform/ui/DrawList.h"

namespace render {

class UiPass {
 public:
  bool Init(std::string& error);
  void Draw(const uikit::DrawList& list, const view::TextureLibrary& textures, int width, int height,
            RenderStats& stats);

 private:
  struct Vertex {
    rt::Vec2 position;
    rt::Vec2 uv;
    uint8_t color[4];
    // A letter's rim: the letter's rectangle in the atlas and the rim's reach
    // there; a zero reach draws the quad as it is.
    rt::Vec4 rimRect{0.0f};
    rt::Vec2 rimReach{0.0f};
  };
  void EnsureIndices(size_t quads);
  void Collect(const std::vector<uikit::Quad>& quads, const view::TextureLibrary& textures);

  gl::UniformCache uniform_;
  gl::Program program_;
  gl::VertexArray vao_;
  gl::Buffer vertices_;
  gl::Buffer indices_;
  size_t vertexCapacity_ = 0;
  size_t indexQuads_ = 0;
  UiAtlas atlas_;
  std::vector<Vertex> verts_;
  std::vector<int> pages_;  // per quad
};

}  // namespace render
