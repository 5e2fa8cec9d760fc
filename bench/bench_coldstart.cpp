// Headless start-up to the first board frame: the content files read and
// checked, the game scene built (without meshes for a renderer) and its first
// frame run. Progress and settings stay in memory, so no file is written.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "app/GameHost.h"
#include "bench/AllocCounter.h"

namespace bench {
namespace {

void BM_ColdStart(benchmark::State& state) {
  app::HostOptions options;
  options.visuals = false;
  options.quiet = true;
  options.memoryOnly = true;
  uint64_t allocations = 0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    const AllocTally a0 = AllocationsSoFar();
    auto host = std::make_unique<app::GameHost>(options);
    host->Step(1);
    allocations += AllocationsSoFar().count - a0.count;
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    host.reset();  // the tear-down is not part of the start
  }
  state.counters["allocs_per_start"] =
      static_cast<double>(allocations) / static_cast<double>(state.iterations() ? state.iterations() : 1);
}
BENCHMARK(BM_ColdStart)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bench
