/*
 * Draws a frame from a runtime: background, scene and particles through the main camera, then the
 * interface on top. Frames go to an offscreen target or, when the window can hold them as they
 * are, straight to the window; direct_ records which, and PresentToWindow and Capture follow it. A
 * frame is therefore rendered, captured if wanted, and presented before the buffers swap. Pictures
 * made for the game have their own target, so they leave the frame intact.
 */
#include "platform/render/Renderer.h"

#include <algorithm>

#include "platform/render/FrameTarget.h"
#include "platform/render/GpuCache.h"
#include "platform/render/ParticlePass.h"
#include "platform/render/ScenePass.h"
#include "platform/render/UiPass.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/DrawList.h"
#include "platform/runtime/Runtime.h"
#include "platform/view/Camera.h"
#include "platform/view/MeshLibrary.h"

namespace render {

struct Renderer::Impl {
  FrameTarget target;       // the frame shown and screenshot
  FrameTarget imageTarget;  // pictures made for the game (card portraits)
  ScenePass scene;
  ParticlePass particles;
  UiPass ui;
  uikit::DrawList drawList;
  const rt::Runtime* lastRuntime = nullptr;
  uint64_t lastFrame = UINT64_MAX;
  std::vector<uikit::Canvas*> canvases;
  MeshCache meshCache;
  TextureCache textureCache;
  view::MeshLibrary* meshes = &view::MeshLibrary::Shared();
  view::TextureLibrary* textures = &view::TextureLibrary::Shared();
};

// A context must be current even before the Init calls, because the texture cache makes its white
// texture while Impl is constructed. The first pass to fail fills the error, and the rest are not
// tried.
std::unique_ptr<Renderer> Renderer::Create(std::string& error) {
  auto impl = std::make_unique<Impl>();
  if (!impl->scene.Init(error) || !impl->particles.Init(error) || !impl->ui.Init(error)) return nullptr;
  return std::unique_ptr<Renderer>(new Renderer(std::move(impl)));
}

Renderer::Renderer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defined here, where Impl is complete. It frees GL names, so the context must still be current.
Renderer::~Renderer() = default;

// Only the addresses are kept, so both libraries must outlive their use here.
void Renderer::SetLibraries(view::MeshLibrary& meshes, view::TextureLibrary& textures) {
  impl_->meshes = &meshes;
  impl_->textures = &textures;
}

// The size to match is the one last given to PresentToWindow. After a resize from 1280x720 to
// 1600x900, the first frame still goes through the target; presenting it records the new size, and
// the next may be drawn directly.
void Renderer::Render(rt::Runtime& runtime, int width, int height) {
  stats_ = {};
  // Copying a frame into the window is a full-screen pass of the same pixels;
  // drawn there to begin with, the frame needs none. Anti-aliased frames are
  // resolved on the way, so they keep the copy.
  direct_ = frameSamples_ == 0 && width > 0 && height > 0 && width == shownWidth_ && height == shownHeight_ &&
            WindowTakesFrames();
  directWidth_ = width;
  directHeight_ = height;
  Draw(impl_->target, runtime, width, height, false, direct_);
}

// The window's framebuffer must hold the picture as the frame target does:
// single-sampled, 8 bits a colour and a depth buffer.
bool Renderer::WindowTakesFrames() {
  // A negative value means not asked yet; the answer is then kept, so the queries run once.
  if (windowFit_ >= 0) return windowFit_ == 1;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  GLint samples = -1, depth = 0, red = 0, green = 0, blue = 0;
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  if (complete) {
    const GLenum colour = gl::WindowColourBuffer();
    glGetIntegerv(GL_SAMPLES, &samples);
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH, GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE, &depth);
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, colour, GL_FRAMEBUFFER_ATTACHMENT_RED_SIZE, &red);
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, colour, GL_FRAMEBUFFER_ATTACHMENT_GREEN_SIZE, &green);
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, colour, GL_FRAMEBUFFER_ATTACHMENT_BLUE_SIZE, &blue);
  }
  // A query the driver refuses raises an error and leaves its starting value, which fails the test
  // below. The errors are cleared so that later checks do not find them.
  while (glGetError() != GL_NO_ERROR) {
  }
  windowFit_ = complete && samples == 0 && depth >= 24 && red == 8 && green == 8 && blue == 8 ? 1 : 0;
  return windowFit_ == 1;
}

// Returns an empty image if the target cannot be made. The size is taken from the target, which
// has the final say.
view::Image Renderer::RenderImage(rt::Runtime& runtime, int width, int height, bool transparent) {
  stats_ = {};
  Impl& m = *impl_;
  view::Image image;
  if (!Draw(m.imageTarget, runtime, width, height, transparent, false)) return image;
  image.width = m.imageTarget.width();
  image.height = m.imageTarget.height();
  m.imageTarget.Read(image.rgba);
  for (size_t i = 0; i + 3 < image.rgba.size(); i += 4) {
    uint8_t* p = &image.rgba[i];
    if (!transparent) {
      // Alpha 0 would divide by zero and 255 would change nothing, so both are skipped. Colour 64
      // at alpha 128 becomes 127; the cap catches rounding that leaves colour above alpha.
      p[3] = 255;
    } else if (p[3] > 0 && p[3] < 255) {
      // Blending leaves colour multiplied by coverage; pictures here are straight.
      for (int c = 0; c < 3; ++c) p[c] = static_cast<uint8_t>(std::min(255, p[c] * 255 / p[3]));
    }
  }
  return image;
}

// Matches exact lower-case words; on anything else it returns false and leaves out untouched.
bool ParseAntiAliasing(std::string_view text, AntiAliasing& out) {
  if (text == "auto") out = AntiAliasing::Auto;
  else if (text == "off") out = AntiAliasing::Off;
  else if (text == "on") out = AntiAliasing::On;
  else return false;
  return true;
}

std::string Renderer::RendererName() {
  const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  // glGetString gives null when it fails; the empty name then matches no software driver, so Auto
  // turns anti-aliasing on.
  return name ? std::string(name) : std::string();
}

bool Renderer::IsSoftwareRenderer(std::string_view name) {
  // Mesa's software drivers, and what other stacks call theirs.
  for (std::string_view s : {"llvmpipe", "softpipe", "swrast", "SwiftShader", "Software", "software"})
    if (name.find(s) != std::string_view::npos) return true;
  return false;
}

// The count is used at the next Draw. Turning it on also stops direct drawing, as the frame then
// needs resolving.
void Renderer::SetAntiAliasing(AntiAliasing mode) {
  const bool on = mode == AntiAliasing::On || (mode == AntiAliasing::Auto && !IsSoftwareRenderer(RendererName()));
  frameSamples_ = on ? 4 : 0;
}

bool Renderer::Draw(FrameTarget& target, rt::Runtime& runtime, int width, int height, bool transparent,
                    bool intoWindow) {
  Impl& m = *impl_;
  if (intoWindow) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
  } else {
    // Only the frame follows the setting; pictures made for the game ask for 4 samples regardless.
    if (!target.Ensure(width, height, &target == &impl_->target ? frameSamples_ : 4)) return false;
    target.BindForDrawing();
    // From here on the target's real size counts, for the camera and the interface as well.
    width = target.width();
    height = target.height();
  }
  // Clearing obeys the scissor and the write masks, so leftovers from an earlier pass would keep
  // parts of the old picture.
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  if (transparent)
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
  else
    glClearColor(0.5f, 0.6f, 0.7f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  // Without a main camera the picture is the clear colour with the interface over it.
  if (view::Camera* camera = view::Camera::Main(runtime)) {
    // A picture of another size changes the camera here, and the next frame sets it back.
    if (camera->pixelWidth() != width || camera->pixelHeight() != height) camera->SetScreenSize(width, height);
    FrameView v;
    v.viewProj = camera->viewProjection();
    v.eye = camera->transform().position();
    v.right = camera->transform().right();
    v.up = camera->transform().up();
    v.halfHeightPixels = static_cast<float>(height) * 0.5f;
    v.skyTop = rt::Vec3(camera->backgroundColor);
    // Without fog the horizon is the sky moved 55% towards white: a channel of 0.2 becomes 0.64.
    v.horizon = lighting.fogColor.a > 0.0f ? rt::Vec3(lighting.fogColor) : glm::mix(v.skyTop, rt::Vec3(1.0f), 0.55f);
    if (!transparent) m.scene.DrawBackground(v);
    // A second picture of the same frame (a screenshot) must not spin rotors twice.
    const bool sameFrame = m.lastRuntime == &runtime && m.lastFrame == runtime.time().frameCount;
    const float dt = sameFrame ? 0.0f : runtime.time().frameDeltaTime;
    // Noted before the scene is drawn, for pictures as well as frames, so whichever comes first in
    // a frame advances the rotors.
    m.lastRuntime = &runtime;
    m.lastFrame = runtime.time().frameCount;
    m.scene.Draw(runtime, v, lighting, poseScale, dt, *m.meshes, *m.textures, m.meshCache, m.textureCache, stats_);
    // Particles come after the scene because they are tested against its depth.
    m.particles.Draw(runtime, v, stats_);
  }

  // The interface at the picture's size: canvases follow it before their quads are built.
  const rt::Vec2 screen(width, height);
  std::vector<uikit::Canvas*>& canvases = m.canvases;
  canvases.clear();
  uikit::Canvas::Active(runtime, canvases);
  for (uikit::Canvas* c : canvases)
    if (c->screenSize() != screen) {
      // One call resizes the runtime's canvases together, so the first mismatch is enough.
      uikit::Canvas::SetScreenSizeAll(runtime, screen);
      break;
    }
  m.drawList.Build(runtime);
  m.ui.Draw(m.drawList, *m.textures, width, height, stats_);
  if (!intoWindow) target.Resolve();
  return true;
}

// The size is recorded even when nothing is copied, since the next Render compares with it.
void Renderer::PresentToWindow(int drawableWidth, int drawableHeight) {
  shownWidth_ = drawableWidth;
  shownHeight_ = drawableHeight;
  if (!direct_) impl_->target.BlitToWindow(drawableWidth, drawableHeight);
}

view::Image Renderer::Capture() const {
  view::Image image;
  if (direct_) {  // until the window swaps its buffers
    image.width = directWidth_;
    image.height = directHeight_;
    FrameTarget::ReadFramebuffer(0, image.width, image.height, image.rgba);
  } else {
    image.width = impl_->target.width();
    image.height = impl_->target.height();
    impl_->target.Read(image.rgba);
  }
  // Alpha left by blending is not part of what the window shows, so a capture is made opaque.
  for (size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
  return image;
}

// Reads the last frame back from wherever it was drawn, so a direct frame must be saved before the
// buffers swap.
bool Renderer::SaveScreenshot(const std::string& path, std::string& error) const {
  const view::Image image = Capture();
  if (image.width <= 0 || image.height <= 0) {
    error = "nothing has been rendered yet";
    return false;
  }
  return WritePng(path, image, error);
}

}  // namespace render
