// rotortread (no command): the game in a window. One frame: the window's
// events, the game's frame at real time, the picture, vsync, and a pause that
// keeps the loop at the game's target frame rate where vsync does not.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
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
constexpr const char* kTitle = "Rotor & Tread";

// Averages over half a second for the title bar: frames a second and the
// time between them, and the renderer's counts of the last frame.
// The start-up as a player waits for it: the first picture on screen, and the
// board after the intro (its last frame is the one before the board's first).
struct StartTiming {
  bool on = false;
  double start = render::Window::Now();
  double lastIntroSwap = -1.0;
  bool firstSwapSaid = false, boardSaid = false;

  static double CpuMs() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) * 1e-6;
  }
  void Swapped(bool boardShown) {
    if (!on || boardSaid) return;
    const double now = render::Window::Now();
    if (!firstSwapSaid) {
      std::fprintf(stderr, "timing: first frame shown %.0f ms after start (process CPU %.0f ms)\n",
                   (now - start) * 1e3, CpuMs());
      firstSwapSaid = true;
    }
    if (!boardShown) {
      lastIntroSwap = now;
      return;
    }
    std::fprintf(stderr, "timing: board shown %.0f ms after start, %.0f ms after the intro's last frame\n",
                 (now - start) * 1e3, lastIntroSwap < 0.0 ? 0.0 : (now - lastIntroSwap) * 1e3);
    boardSaid = true;
  }
};

struct FrameStats {
  bool shown = false;
  int frames = 0;
  double since = render::Window::Now();
  render::RenderStats last;
  std::string title = kTitle;

  void Count(const render::RenderStats& s) {
    ++frames;
    last = s;
  }
  bool Due() {
    const double now = render::Window::Now();
    if (now - since < 0.5) return false;
    char text[160];
    std::snprintf(text, sizeof text, "%s - %.0f fps, %.1f ms a frame, %d draw calls, %d triangles", kTitle,
                  frames / (now - since), frames ? (now - since) / frames * 1000.0 : 0.0, last.drawCalls,
                  last.triangles);
    title = text;
    frames = 0;
    since = now;
    return true;
  }
  const std::string& Title() const { return title; }
};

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
  StartTiming timing;
  timing.on = options.timing;
  int width = 0, height = 0;
  if (!ParseSize(options.size, width, height)) {
    std::cerr << "rotortread: --size must be WxH with both from 16 to 8192, not '" << options.size << "'\n";
    return 1;
  }
  render::AntiAliasing antialias = render::AntiAliasing::Auto;
  if (!render::ParseAntiAliasing(options.antialias, antialias)) {
    std::cerr << "rotortread: --antialias must be auto, off or on, not '" << options.antialias << "'\n";
    return 1;
  }
  const auto set = [](const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
  };
  // Said before SDL is asked, which would add its own lines about the missing display.
  if (!set("DISPLAY") && !set("WAYLAND_DISPLAY") && !set("SDL_VIDEODRIVER")) {
    std::cerr << "rotortread: no display available; without a display, `rotortread autoplay` plays the game headless\n";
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
  view->renderer().SetAntiAliasing(antialias);
  DeviceScope devices;

  const glm::ivec2 pixels = window->drawableSize();
  HostOptions ho;
  ho.dataDir = options.dataDir;
  ho.contentDir = options.contentDir;
  ho.seed = options.seed != 0 ? options.seed : ClockSeed();
  ho.width = pixels.x;
  ho.height = pixels.y;
  ho.loadingScene = true;
  std::unique_ptr<GameHost> host = OpenHost(ho);
  if (!host) return 1;

  WindowInput input(*window, *host);
  FrameStats stats;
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
      timing.Swapped(host->sceneReady());
    }
    stats.Count(view->stats());
    if (input.showStats() != stats.shown || (stats.shown && stats.Due())) {
      stats.shown = input.showStats();
      window->SetTitle(stats.shown ? stats.Title() : std::string(kTitle));
    }
    const int fps = host->runtime().time().targetFrameRate;
    render::Window::PaceFrame(start, fps > 0 ? fps : kDefaultFps);
  }
  return 0;
}

}  // namespace app
