/*
 * Owns the offscreen buffers a frame is drawn into and moves the picture on from there. Ensure has
 * to succeed before BindForDrawing; Resolve then brings a multisampled frame into the plain
 * target, which BlitToWindow and Read take as their source. Resolve, BlitToWindow and
 * ReadFramebuffer leave framebuffer 0 bound, so drawing offscreen again needs another
 * BindForDrawing.
 */
#include "platform/render/FrameTarget.h"

#include <algorithm>
#include <cstring>

namespace render {
namespace {
GLuint NewFramebuffer() {
  GLuint id = 0;
  glGenFramebuffers(1, &id);
  return id;
}
GLuint NewRenderbuffer(GLsizei samples, GLenum format, int w, int h) {
  GLuint id = 0;
  glGenRenderbuffers(1, &id);
  glBindRenderbuffer(GL_RENDERBUFFER, id);
  if (samples > 0)
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, w, h);
  else
    glRenderbufferStorage(GL_RENDERBUFFER, format, w, h);
  return id;
}
}  // namespace

// Sizes below 1 are raised to 1, so a minimised window still gets a valid target. The early return
// compares the requested sample count, not the granted one: a request for 4 on a driver that
// allows 2 would otherwise rebuild everything on each call.
bool FrameTarget::Ensure(int width, int height, int wantSamples) {
  width = std::max(1, width);
  height = std::max(1, height);
  if (width == width_ && height == height_ && wantSamples == wantSamples_ && resolved_) return true;
  width_ = width;
  height_ = height;
  wantSamples_ = wantSamples;
  GLint maxSamples = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  // The request is capped by the driver, and a result of 1 counts as no anti-aliasing: wanting 4
  // with a limit of 2 gives 2, with a limit of 1 gives 0.
  samples_ = wantSamples > 1 ? std::min(wantSamples, static_cast<int>(maxSamples)) : 0;
  if (samples_ <= 1) samples_ = 0;

  // Without anti-aliasing the frame is drawn straight into the resolved
  // target: a copy between two alike pictures would be a full-screen pass
  // for nothing.
  msaa_.reset();
  // An empty msaa_ is what BindForDrawing and Resolve test to tell the two modes apart, so it must
  // not survive a switch to no anti-aliasing.
  msaaColor_.reset();
  bool msaaOk = true;
  if (samples_ > 0) {
    msaa_ = gl::Framebuffer(NewFramebuffer());
    msaaColor_ = gl::Renderbuffer(NewRenderbuffer(samples_, GL_RGBA8, width, height));
    msaaDepth_ = gl::Renderbuffer(NewRenderbuffer(samples_, GL_DEPTH_COMPONENT24, width, height));
    glBindFramebuffer(GL_FRAMEBUFFER, msaa_.get());
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msaaColor_.get());
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, msaaDepth_.get());
    msaaOk = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  } else {
    // Despite its name, this holds the single-sampled depth buffer here; it is attached to the
    // resolved target below.
    msaaDepth_ = gl::Renderbuffer(NewRenderbuffer(0, GL_DEPTH_COMPONENT24, width, height));
  }

  resolved_ = gl::Framebuffer(NewFramebuffer());
  resolvedColor_ = gl::Renderbuffer(NewRenderbuffer(0, GL_RGBA8, width, height));
  glBindFramebuffer(GL_FRAMEBUFFER, resolved_.get());
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolvedColor_.get());
  if (samples_ == 0)
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, msaaDepth_.get());
  const bool resolvedOk = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!msaaOk || !resolvedOk) {
    msaa_.reset();
    resolved_.reset();
    // No clamped size equals 0, so the next Ensure tries again instead of taking the early return.
    width_ = height_ = 0;
    return false;
  }
  return true;
}

void FrameTarget::BindForDrawing() const {
  glBindFramebuffer(GL_FRAMEBUFFER, msaa_ ? msaa_.get() : resolved_.get());
  glViewport(0, 0, width_, height_);
}

void FrameTarget::Resolve() const {
  if (!msaa_) return;  // drawn in place
  glBindFramebuffer(GL_READ_FRAMEBUFFER, msaa_.get());
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolved_.get());
  // Source and destination rectangles are equal because a multisample resolve cannot scale. Only
  // colour is copied; depth is of no use after drawing.
  glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void FrameTarget::BlitToWindow(int windowWidth, int windowHeight) const {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, resolved_.get());
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  // Equal sizes copy pixel for pixel; otherwise the picture is stretched to fill the window, with
  // smoothing and without keeping its proportions.
  const GLenum filter = (windowWidth == width_ && windowHeight == height_) ? GL_NEAREST : GL_LINEAR;
  glBlitFramebuffer(0, 0, width_, height_, 0, 0, windowWidth, windowHeight, GL_COLOR_BUFFER_BIT, filter);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void FrameTarget::Read(std::vector<uint8_t>& rgba) const {
  if (!resolved_) {
    rgba.assign(static_cast<size_t>(width_) * 4 * static_cast<size_t>(height_), 0);
    return;
  }
  ReadFramebuffer(resolved_.get(), width_, height_, rgba);
}

// Negative sizes count as 0 and give an empty result without touching GL.
void FrameTarget::ReadFramebuffer(GLuint framebuffer, int width, int height, std::vector<uint8_t>& rgba) {
  const size_t row = static_cast<size_t>(std::max(width, 0)) * 4;
  rgba.assign(row * static_cast<size_t>(std::max(height, 0)), 0);
  if (rgba.empty()) return;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
  // Rows must be packed tightly to match the buffer. With an alignment of 8, a row 3 pixels wide
  // would take 16 bytes instead of 12.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  // GL reads bottom row first; images here are top row first.
  std::vector<uint8_t> swap(row);
  // Swaps rows from the outside in, through one spare row. With height 5, rows 0 and 4 and rows 1
  // and 3 change places, and row 2 stays.
  for (int y = 0; y < height / 2; ++y) {
    uint8_t* a = rgba.data() + row * static_cast<size_t>(y);
    uint8_t* b = rgba.data() + row * static_cast<size_t>(height - 1 - y);
    std::memcpy(swap.data(), a, row);
    std::memcpy(a, b, row);
    std::memcpy(b, swap.data(), row);
  }
}

}  // namespace render
