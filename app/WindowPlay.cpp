// rotortread (no command): the game in a window. One frame: the window's
// events, the game's frame at real time, the picture, vsync, and a pause that
// keeps the loop at the game's target frame rate where vsync does not.
#include <chrono>
#include <iostream>

#include "app/Commands.h"
#include "app/GameHost.h"
#include "app/WindowInput.h"
#include "app/WindowView.h"
#include "platform/audio/Backend.h"
#include "platform/audio/MixerBackend.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/runtime/Runtime.h"
#include "platform/services/DeviceVibration.h"
#include "platform/services/SocialSdk.h"

namespace app {
namespace {

constexpr int kDefaultFps = 60;

uint64_t ClockSeed() {
  const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
  const uint64_t seed = static_cast<uint64_t>(ticks) ^ 0x9E3779B97F4A7C15ull;
  return seed == 0 ? 1 : seed;
}

// Puts the devices back as headless runs expect them, whichever way the loop ends.
struct DeviceScope {
  services::DeviceVibration vibration;
  DeviceScope() {
    // Without an audio device the game plays silent.
    audio::UseBackend(audio::MixerBackend::Open());
    services::SetVibrationBackend([this](const services::VibrationRequest& r) { vibration.Play(r); });
  }
  ~DeviceScope() {
    services::SetVibrationBackend(nullptr);
    audio::UseBackend(nullptr);
  }
};

}  // namespace

int RunPlay(const PlayOptions& options) {
  int width = 0, height = 0;
  if (!ParseSize(options.size, width, height)) {
    std::cerr << "rotortread: --size must be WxH with both from 16 to 8192, not '" << options.size << "'\n";
    return 1;
  }
  render::WindowOptions wo;
  wo.width = width;
  wo.height = height;
  std::string error;
  std::unique_ptr<render::Window> window = render::Window::Create(wo, error);
  if (!window) {
    std::cerr << "rotortread: " << error << "; without a display, `rotortread autoplay` plays the game headless\n";
    return 1;
  }
  std::unique_ptr<GameView> view = GameView::Create(error);
  if (!view) {
    std::cerr << "rotortread: the renderer cannot start (" << error << ")\n";
    return 1;
  }
  DeviceScope devices;

  const glm::ivec2 pixels = window->drawableSize();
  HostOptions ho;
  ho.dataDir = options.dataDir;
  ho.contentDir = options.contentDir;
  ho.seed = options.seed != 0 ? options.seed : ClockSeed();
  ho.width = pixels.x;
  ho.height = pixels.y;
  ho.loadingScene = true;
  std::unique_ptr<GameHost> host;
  try {
    host = std::make_unique<GameHost>(ho);
  } catch (const std::exception& e) {
    std::cerr << "rotortread: " << e.what() << '\n';
    return 1;
  }

  WindowInput input(*window, *host);
  double last = render::Window::Now();
  while (window->PumpEvents()) {
    const double start = render::Window::Now();
    const float dt = static_cast<float>(start - last);
    last = start;
    input.Update();
    services::SocialSdk::Shared().Tick();
    host->Frame(dt);
    const glm::ivec2 size = window->drawableSize();
    if (size.x > 0 && size.y > 0) {
      view->Render(*host, size.x, size.y);
      view->renderer().PresentToWindow(size.x, size.y);
      window->SwapBuffers();
    }
    const int fps = host->runtime().time().targetFrameRate;
    render::Window::PaceFrame(start, fps > 0 ? fps : kDefaultFps);
  }
  return 0;
}

}  // namespace app
