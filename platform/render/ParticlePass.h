#pragma once
// Particle effects as camera-facing billboards, every live particle of the
// frame in one instanced draw (internal to platform/render).
#include <string>
#include <vector>

#include "platform/fx/Fwd.h"
#include "platform/render/GlUtil.h"
#include "platform/render/Renderer.h"
#include "platform/render/ScenePass.h"

namespace render {

class ParticlePass {
 public:
  bool Init(std::string& error);
  void Draw(rt::Runtime& runtime, const FrameView& view, RenderStats& stats);

 private:
  struct Billboard {
    rt::Vec4 centreSize;
    rt::Vec4 color;
  };
  gl::UniformCache uniform_;
  gl::Program program_;
  gl::VertexArray vao_;
  gl::Buffer corners_;
  gl::Buffer instances_;
  size_t capacity_ = 0;
  std::vector<const fx::ParticleEffect*> effects_;
  std::vector<Billboard> billboards_;
};

}  // namespace render
