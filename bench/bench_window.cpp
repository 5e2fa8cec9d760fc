// The heavy battle drawn in a window: each iteration is one frame as the
// window plays it (input, one frame of game time at 60 frames a second, the
// picture drawn, shown and swapped). Timed is the main thread's CPU time of
// the frame; a software renderer's own drawing threads are not in it.
// Counters: main-thread CPU per frame at the median and the 95th percentile,
// draw calls, triangles and mesh corners of the last frame, and whether the
// frame is anti-aliased. Without a display (or SDL's offscreen driver) it is
// skipped.
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/WindowView.h"
#include "bench/AllocCounter.h"
#include "bench/BattleFixture.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/runtime/Runtime.h"

namespace bench {
namespace {

constexpr int kWarmUpFrames = 600;

double ThreadSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

double WallSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

double ProcessSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

double Quantile(std::vector<double> v, double q) {
  if (v.empty()) return 0.0;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, static_cast<size_t>(q * static_cast<double>(v.size())))];
}

void BM_BattleFrameWindow(benchmark::State& state, render::AntiAliasing antialias) {
  constexpr int kWidth = 540, kHeight = 960;
  render::WindowOptions wo;
  wo.width = kWidth;
  wo.height = kHeight;
  wo.vsync = false;
  wo.allowOffscreen = true;
  std::string error;
  std::unique_ptr<render::Window> window = render::Window::Create(wo, error);
  std::unique_ptr<app::GameView> view = window ? app::GameView::Create(error) : nullptr;
  if (!view) {
    state.SkipWithError(("no window: " + error).c_str());
    return;
  }
  view->renderer().SetAntiAliasing(antialias);
  BattleSetup setup;  // the heavy battle: 16 against 8 squads of 16
  setup.visuals = true;
  setup.width = kWidth;
  setup.height = kHeight;
  Battle battle(setup);
  const auto frame = [&] {
    battle.Steer();
    battle.runtime().Frame(1.0f / 60.0f);
    view->Render(battle.host(), kWidth, kHeight);
    view->renderer().PresentToWindow(kWidth, kHeight);
    window->SwapBuffers();
  };
  for (int i = 0; i < kWarmUpFrames; ++i) frame();
  if (!battle.running()) {
    state.SkipWithError("the battle ended during the warm-up");
    return;
  }
  std::vector<double> times, walls;
  times.reserve(static_cast<size_t>(state.max_iterations));
  walls.reserve(static_cast<size_t>(state.max_iterations));
  const double process0 = ProcessSeconds();
  for (auto _ : state) {
    const double w0 = WallSeconds();
    const double t0 = ThreadSeconds();
    frame();
    const double t = ThreadSeconds() - t0;
    times.push_back(t);
    walls.push_back(WallSeconds() - w0);
    state.SetIterationTime(t);
  }
  const double frames = static_cast<double>(std::max<size_t>(1, times.size()));
  state.counters["cpu_median_ms"] = Quantile(times, 0.5) * 1e3;
  state.counters["cpu_p95_ms"] = Quantile(times, 0.95) * 1e3;
  // The frame as the player waits for it, and every thread's CPU for it (the
  // driver's own threads included): what the main thread hands off is not free.
  state.counters["wall_median_ms"] = Quantile(walls, 0.5) * 1e3;
  state.counters["wall_p95_ms"] = Quantile(walls, 0.95) * 1e3;
  state.counters["process_cpu_ms"] = (ProcessSeconds() - process0) / frames * 1e3;
  state.counters["draw_calls"] = view->stats().drawCalls;
  state.counters["triangles"] = view->stats().triangles;
  state.counters["corners"] = view->stats().corners;
  state.counters["antialiased"] = view->renderer().antiAliased() ? 1 : 0;
  state.counters["units"] = battle.unitCount();
  // The whole process: the game's heap and the GL driver's together.
  state.counters["heap_mib"] = HeapInUseMiB();
  state.counters["peak_rss_mib"] = PeakRssMiB();
}
BENCHMARK_CAPTURE(BM_BattleFrameWindow, heavy_auto, render::AntiAliasing::Auto)
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(600);
BENCHMARK_CAPTURE(BM_BattleFrameWindow, heavy_msaa, render::AntiAliasing::On)
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(600);

}  // namespace
}  // namespace bench
