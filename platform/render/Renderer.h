#pragma once
// Draws what the other layers describe: the scene of a runtime as its main
// camera sees it (view::Renderable meshes, lit, with blob shadows, drawn
// instanced: one draw per mesh and texture), then the particle effects, then
// the interface on top. Needs a current OpenGL 3.3 context (render::Window).
//
// One frame in a window:
//   renderer->Render(runtime, size.x, size.y);
//   renderer->PresentToWindow(size.x, size.y);
//   window->SwapBuffers();
// A screenshot: Render(...), then SaveScreenshot(path, error).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/Fwd.h"
#include "platform/runtime/Fwd.h"
#include "platform/runtime/Math.h"
#include "platform/view/Fwd.h"
#include "platform/view/MeshData.h"

namespace render {

// Tuned so that an upward face shows about its authored colour, faces turned
// to the sun a little less and faces turned away about half: the soft,
// toy-like contrast of the art.
struct Lighting {
  rt::Vec3 toLight = glm::normalize(rt::Vec3(-0.45f, 0.85f, -0.40f));  // from the upper left, behind the viewer
  rt::Vec3 lightColor{0.58f, 0.55f, 0.50f};
  rt::Vec3 skyAmbient{0.45f, 0.47f, 0.52f};
  rt::Vec3 groundAmbient{0.36f, 0.33f, 0.30f};
  rt::Vec3 shadowColor{0.10f, 0.12f, 0.20f};
  float shadowStrength = 0.5f;
  float fogDensity = 0.0035f;  // per world unit; 0 for none
  // Colour far things fade to and the bottom of the sky; alpha 0 takes a pale
  // tint of the camera's background colour.
  rt::Vec4 fogColor{0.0f};
};

// How far the animation pose's 0..1 values move a model, in world units and degrees.
struct PoseScale {
  float sinkDepth = 1.2f;       // deathSink 1: this far into the ground
  float toppleDegrees = 70.0f;  // deathTilt 1: rolled over sideways this far
  float liftHeight = 0.9f;      // heldLift 1: a held unit floats this high
  float dropDepth = 3.0f;       // groundDrop 1: a platform lowered this far
  float recoilDistance = 0.3f;  // recoil 1: a barrel kicks back this far (its own units)
  float blinkGlow = 0.45f;      // blink 1: this much of the colour shows unlit
};

// Multisampled anti-aliasing of the frame. Auto leaves it off on a software
// renderer, where 4 samples about double the cost of a frame, and on elsewhere.
enum class AntiAliasing { Auto, Off, On };
// "auto", "off" or "on"; false for anything else.
bool ParseAntiAliasing(std::string_view text, AntiAliasing& out);

struct RenderStats {
  int drawCalls = 0;
  int meshInstances = 0;
  int triangles = 0;  // of the meshes, all instances counted
  int corners = 0;    // vertices of the meshes as uploaded, all instances counted
  int culled = 0;     // renderables outside the view, not drawn
  int shadows = 0;
  int particles = 0;
  int interfaceQuads = 0;
};

class Renderer {
 public:
  // Returns nullptr and the reason in `error` when the shaders do not build.
  static std::unique_ptr<Renderer> Create(std::string& error);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  Lighting lighting;
  PoseScale poseScale;
  // For the frames shown (pictures made for the game stay anti-aliased).
  void SetAntiAliasing(AntiAliasing mode);
  bool antiAliased() const { return frameSamples_ > 1; }
  // The driver's own name of the renderer, and whether it draws in software.
  static std::string RendererName();
  static bool IsSoftwareRenderer(std::string_view name);
  // The libraries renderables and sprites name; the shared ones by default.
  void SetLibraries(view::MeshLibrary& meshes, view::TextureLibrary& textures);

  // Draws one frame of `runtime` into a width x height picture (pixels). The
  // main camera takes that screen size, so projections match the picture.
  // Without anti-aliasing, a frame of the size last shown in the window is
  // drawn straight into the window's framebuffer (see drawsIntoWindow).
  void Render(rt::Runtime& runtime, int width, int height);
  // Copies the last picture to the window's framebuffer, scaled to its size;
  // nothing to do when it was drawn there.
  void PresentToWindow(int drawableWidth, int drawableHeight);
  bool drawsIntoWindow() const { return direct_; }

  // Draws `runtime` as Render does into a picture of its own, leaving the
  // frame on screen untouched: card portraits of the unit models and the like.
  // With `transparent` the sky is left out and the picture keeps coverage in
  // its alpha (straight, not premultiplied).
  view::Image RenderImage(rt::Runtime& runtime, int width, int height, bool transparent);

  // The last picture: 8-bit RGBA, rows top to bottom, alpha 255.
  view::Image Capture() const;
  bool SaveScreenshot(const std::string& path, std::string& error) const;

  const RenderStats& stats() const { return stats_; }

 private:
  struct Impl;
  explicit Renderer(std::unique_ptr<Impl> impl);
  bool Draw(FrameTarget& target, rt::Runtime& runtime, int width, int height, bool transparent, bool intoWindow);
  bool WindowTakesFrames();
  std::unique_ptr<Impl> impl_;
  RenderStats stats_;
  int frameSamples_ = 4;
  int shownWidth_ = 0, shownHeight_ = 0;  // of the window at the last present
  int directWidth_ = 0, directHeight_ = 0;
  bool direct_ = false;  // the last frame was drawn into the window's framebuffer
  int windowFit_ = -1;   // whether that framebuffer can take a frame as drawn here; -1: not asked yet
};

// Writes an 8-bit RGBA PNG.
bool WritePng(const std::string& path, const view::Image& image, std::string& error);

}  // namespace render
