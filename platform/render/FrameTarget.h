#pragma once
// Where a frame is drawn (internal to platform/render): a multisampled colour
// and depth target, resolved into a plain one that screenshots read and that
// is copied to the window; without anti-aliasing, the plain one with a depth
// buffer of its own. Drawing off the window's own framebuffer keeps the
// picture the same on a window, on Xvfb and on the offscreen driver (the
// renderer draws a frame it shows into the window only where that
// framebuffer is alike: see Renderer::Render).
#include <cstdint>
#include <vector>

#include "platform/render/GlUtil.h"

namespace render {

class FrameTarget {
 public:
  // (Re)creates the targets when the size or the wanted sample count (0 or 1:
  // no anti-aliasing) changes. False if the driver refuses the framebuffer.
  bool Ensure(int width, int height, int wantSamples = 4);
  void BindForDrawing() const;
  void Resolve() const;
  // Copies the resolved picture to the window's framebuffer 0.
  void BlitToWindow(int windowWidth, int windowHeight) const;
  // The resolved picture, 8-bit RGBA, rows top to bottom.
  void Read(std::vector<uint8_t>& rgba) const;
  // The same of any framebuffer (0: the window's).
  static void ReadFramebuffer(GLuint framebuffer, int width, int height, std::vector<uint8_t>& rgba);

  int width() const { return width_; }
  int height() const { return height_; }
  int samples() const { return samples_; }

 private:
  int width_ = 0;
  int height_ = 0;
  int samples_ = 0;
  int wantSamples_ = -1;
  gl::Framebuffer msaa_;  // none without anti-aliasing
  gl::Renderbuffer msaaColor_;
  gl::Renderbuffer msaaDepth_;
  gl::Framebuffer resolved_;
  gl::Renderbuffer resolvedColor_;
};

}  // namespace render
