// rotortread (no command): the game in a window. One frame (PlaySession::Frame):
// the window's events, the game's frame at real time, the picture, vsync. The
// desktop calls it in a loop with a pause that keeps the game's target frame
// rate where vsync does not; the browser calls it once per animation frame.
#include <ctime>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "app/Commands.h"
#include "app/GameHost.h"
#include "app/PlaySession.h"
#include "app/WindowInput.h"
#include "app/WindowView.h"
#include "core/GameSounds.h"
#include "platform/audio/Backend.h"
#include "platform/audio/MixerBackend.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/runtime/Runtime.h"
#include "platform/services/DeviceVibration.h"
#include "platform/services/SocialSdk.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
// The start-up's steps as the page's performance marks (tests/web/first-frame.mjs reads them).
#define START_MARK(name) EM_ASM({ performance.mark(UTF8ToString($0)); }, name)
#else
// The start-up's steps, said with --timing next to the first frame.
#define START_MARK(name) StartMarks::Mark(name)
#endif

namespace app {
namespace {

constexpr int kDefaultFps = 60;
constexpr const char* kTitle = "Rotor & Tread";

// When each step of the start-up ended, for --timing: where the wait to the
// first picture goes.
struct StartMarks {
  static constexpr int kMax = 8;
  struct Entry {
    const char* name;
    double at;
  };
  static inline Entry entries[kMax];
  static inline int count = 0;
  static void Mark(const char* name) {
    if (count < kMax) entries[count++] = {name, render::Window::Now()};
  }
};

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
      std::fprintf(stderr, "timing: first frame shown %.0f ms after start (process CPU %.0f ms)",
                   (now - start) * 1e3, CpuMs());
#ifndef __EMSCRIPTEN__
      double last = start;
      for (int i = 0; i < StartMarks::count; ++i) {
        const StartMarks::Entry& e = StartMarks::entries[i];
        std::fprintf(stderr, "%s %s %.0f", i == 0 ? ";" : ",", e.name, (e.at - last) * 1e3);
        last = e.at;
      }
      std::fprintf(stderr, ", swap %.0f ms", (now - last) * 1e3);
#endif
      std::fputc('\n', stderr);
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

// Averages over half a second for the title bar: frames a second and the
// time between them, and the renderer's counts of the last frame.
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

}  // namespace

// Puts the devices back as headless runs expect them, whichever way the loop ends.
struct PlaySession::DeviceScope {
  services::DeviceVibration vibration;
  bool soundOpen = false;
  void OpenSound() {
    // Without an audio device the game plays silent.
    audio::UseBackend(audio::MixerBackend::Open());
    soundOpen = true;
  }
  ~DeviceScope() {
    audio::UseBackend(nullptr);
  }
};

struct PlaySession::Stats : FrameStats {
  StartTiming timing;
  bool drawnOnce = false;
};

PlaySession::PlaySession() = default;
PlaySession::~PlaySession() = default;

std::unique_ptr<PlaySession> PlaySession::Open(const PlayOptions& options) {
  const double opened = render::Window::Now();
  int width = 0, height = 0;
  if (!ParseSize(options.size, width, height)) {
    std::cerr << "rotortread: --size must be WxH with both from 16 to 8192, not '" << options.size << "'\n";
    return nullptr;
  }
  render::AntiAliasing antialias = render::AntiAliasing::Auto;
  if (!render::ParseAntiAliasing(options.antialias, antialias)) {
    std::cerr << "rotortread: --antialias must be auto, off or on, not '" << options.antialias << "'\n";
    return nullptr;
  }
  render::DriverThread driverThread = render::DriverThread::Auto;
  if (!render::ParseDriverThread(options.glThread, driverThread)) {
    std::cerr << "rotortread: --gl-thread must be auto, off or on, not '" << options.glThread << "'\n";
    return nullptr;
  }
#ifndef __EMSCRIPTEN__
  const auto set = [](const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
  };
  // Said before SDL is asked, which would add its own lines about the missing display.
  if (!set("DISPLAY") && !set("WAYLAND_DISPLAY") && !set("SDL_VIDEODRIVER")) {
    std::cerr << "rotortread: no display available; without a display, `rotortread autoplay` plays the game headless\n";
    return nullptr;
  }
#endif
  std::unique_ptr<PlaySession> s(new PlaySession());
  // The sounds are made while the window and the driver start (mostly
  // waiting), so that none is made on the main thread when it first plays.
  game::MakeClipsAhead();
  START_MARK("open");
  render::WindowOptions wo;
  wo.width = width;
  wo.height = height;
  wo.driverThread = driverThread;
  std::string error;
  s->window_ = render::Window::Create(wo, error);
  if (!s->window_) {
    std::cerr << "rotortread: " << error << "; without a display, `rotortread autoplay` plays the game headless\n";
    return nullptr;
  }
  START_MARK("window");
  s->view_ = GameView::Create(error);
  if (!s->view_) {
    std::cerr << "rotortread: the renderer cannot start (" << error << ")\n";
    return nullptr;
  }
  s->view_->renderer().SetAntiAliasing(antialias);
  START_MARK("view");
  s->devices_ = std::make_unique<DeviceScope>();
  START_MARK("devices");

  const glm::ivec2 pixels = s->window_->drawableSize();
  HostOptions ho;
  ho.dataDir = options.dataDir;
  ho.contentDir = options.contentDir;
  ho.seed = options.seed != 0 ? options.seed : ClockSeed();
  ho.width = pixels.x;
  ho.height = pixels.y;
  ho.loadingScene = true;
  s->host_ = OpenHost(ho);
  if (!s->host_) return nullptr;
  // The host goes before the devices, and its vibration with it.
  services::Vibration::Of(s->host_->runtime()).SetBackend(
      [devices = s->devices_.get()](const services::VibrationRequest& r) { devices->vibration.Play(r); });
  START_MARK("host");

  s->input_ = std::make_unique<WindowInput>(*s->window_, *s->host_);
  s->stats_ = std::make_unique<Stats>();
  s->stats_->timing.on = options.timing;
  s->stats_->timing.start = opened;
  s->last_ = render::Window::Now();
  return s;
}

bool PlaySession::Frame() {
  // The sound opens once the first frame is up: opening the device takes a
  // good share of the time to that frame (a browser plays nothing before the
  // player's first gesture anyway), and the loading screen makes no sound.
  if (stats_->drawnOnce && !devices_->soundOpen) devices_->OpenSound();
#ifdef __EMSCRIPTEN__
  // No worker threads on the page: one clip a frame once the sound is open
  // (the one that plays first may already have been made on its first use).
  if (devices_->soundOpen) game::MakeNextClip();
#endif
  if (!window_->PumpEvents()) return false;
  const double start = render::Window::Now();
  frameStart_ = start;
  const float dt = static_cast<float>(start - last_);
  last_ = start;
  input_->Update();
  services::SocialSdk::Shared().Tick();
  host_->Frame(dt);
  const bool firstFrame = !stats_->drawnOnce;
  stats_->drawnOnce = true;
  if (firstFrame) START_MARK("step");
  const glm::ivec2 size = window_->drawableSize();
  if (size.x > 0 && size.y > 0) {
    view_->Render(*host_, size.x, size.y);
    view_->renderer().PresentToWindow(size.x, size.y);
    if (firstFrame) START_MARK("drawn");
    window_->SwapBuffers();
    stats_->timing.Swapped(host_->sceneReady());
  }
  stats_->Count(view_->stats());
  if (input_->showStats() != stats_->shown || (stats_->shown && stats_->Due())) {
    stats_->shown = input_->showStats();
    window_->SetTitle(stats_->shown ? stats_->Title() : std::string(kTitle));
  }
  return true;
}

int PlaySession::targetFrameRate() const {
  const int fps = host_->runtime().time().targetFrameRate;
  return fps > 0 ? fps : kDefaultFps;
}

int RunPlay(const PlayOptions& options) {
  std::unique_ptr<PlaySession> session = PlaySession::Open(options);
  if (!session) return 1;
#ifdef __EMSCRIPTEN__
  RunInBrowser(std::move(session));  // returns at once; the page drives the frames
#else
  while (session->Frame()) render::Window::PaceFrame(session->frameStart(), session->targetFrameRate());
#endif
  return 0;
}

}  // namespace app
