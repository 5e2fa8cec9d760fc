// A running battle, one frame of exactly one fixed step per iteration, and the
// bare crowd update of the same agents on the same mesh (the floor the battle
// step is measured against).
//
// Only the frame (or the crowd update) is timed; the steering input is set
// outside it. Counters: heap allocations and their bytes per step after the
// warm-up, from operator new, Detour and Bullet (bench/AllocCounter.h); the
// share of steps with a fight going on; the units, enemy squads and crowd
// agents in play at the end; the objects the game's pool made while measured.
#include <benchmark/benchmark.h>

#include <ctime>
#include <string>
#include <vector>

#include "bench/AllocCounter.h"
#include "bench/BattleFixture.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavWorld.h"
#include "platform/runtime/Runtime.h"

namespace bench {
namespace {

// 10 s of battle: the first fight under way, pools, Bullet's pair cache and
// the game's lists at their running size.
constexpr int kWarmUpSteps = 500;

// The timed part is the calling thread's CPU time: the step runs on this
// thread alone, and on a shared machine the wall clock also counts the time
// other processes held the core.
double ThreadSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

struct Totals {
  int poolBefore = 0;
  uint64_t steps = 0;
  uint64_t fights = 0;
  AllocTally allocations;

  void Add(const AllocTally& before, const AllocTally& after, bool fighting) {
    ++steps;
    fights += fighting ? 1 : 0;
    allocations.count += after.count - before.count;
    allocations.bytes += after.bytes - before.bytes;
  }
  void Report(benchmark::State& state, const Battle& battle) const {
    const double n = steps ? static_cast<double>(steps) : 1.0;
    state.counters["allocs_per_step"] = static_cast<double>(allocations.count) / n;
    state.counters["bytes_per_step"] = static_cast<double>(allocations.bytes) / n;
    state.counters["fighting_share"] = static_cast<double>(fights) / n;
    state.counters["units"] = battle.unitCount();
    state.counters["squads"] = battle.squadCount();
    state.counters["agents"] = battle.agentCount();
    state.counters["pool_growth"] = battle.poolInstances() - poolBefore;
    state.counters["stick"] = battle.steersWithStick() ? 1 : 0;
    state.counters["heap_mib"] = HeapInUseMiB();
    state.counters["hit_bars"] = battle.hitBarsShown();
    state.counters["hit_numbers"] = battle.hitNumbersShown();
  }
};

// A battle past its warm-up, or an error on `state` when it has already ended.
bool WarmUp(benchmark::State& state, Battle& battle) {
  for (int i = 0; i < kWarmUpSteps; ++i) battle.Step();
  if (battle.running()) return true;
  state.SkipWithError("the battle ended during the warm-up");
  return false;
}

void BM_BattleStep(benchmark::State& state, BattleSetup setup) {
  Battle battle(setup);
  if (!WarmUp(state, battle)) return;
  const uint64_t fixedBefore = battle.runtime().time().fixedStepCount;
  // Targets the game changes per step: each is a path request for the crowd.
  std::vector<nav::NavAgent*> agents;
  battle.Agents(agents);
  std::vector<rt::Vec3> targets(agents.size());
  for (size_t i = 0; i < agents.size(); ++i) targets[i] = agents[i]->destination();
  uint64_t requests = 0;
  Totals totals;
  totals.poolBefore = battle.poolInstances();
  for (auto _ : state) {
    battle.Steer();
    TraceAllocations(true);
    const double t0 = ThreadSeconds();
    const AllocTally a0 = AllocationsSoFar();
    battle.Frame();
    const AllocTally a1 = AllocationsSoFar();
    state.SetIterationTime(ThreadSeconds() - t0);
    TraceAllocations(false);
    totals.Add(a0, a1, battle.fighting());
    for (size_t i = 0; i < agents.size(); ++i) {
      const rt::Vec3 t = agents[i]->destination();
      if (!rt::NearlyEqual(t, targets[i])) ++requests, targets[i] = t;
    }
  }
  if (battle.runtime().time().fixedStepCount - fixedBefore != totals.steps)
    state.SkipWithError("a frame did not run exactly one fixed step");
  else if (!battle.running())
    state.SkipWithError("the battle ended while it was measured");
  totals.Report(state, battle);
  state.counters["requests_per_step"] = static_cast<double>(requests) / static_cast<double>(totals.steps ? totals.steps : 1);
}

// Each iteration times one crowd update of the battle's agents. An untimed
// battle step comes between, so that the game keeps setting the agents'
// targets and speeds as in a running battle; that step's own crowd update
// takes up the path requests the game made in it, so each target the game
// changed is asked for again (a centimetre off, so that it counts as new),
// and the timed update does the same path work as the one in a battle step.
void BM_CrowdOnly(benchmark::State& state, BattleSetup setup) {
  Battle battle(setup);
  if (!WarmUp(state, battle)) return;
  nav::NavWorld& world = nav::NavWorld::Of(battle.runtime());
  std::vector<nav::NavAgent*> agents;
  battle.Agents(agents);
  // The game's own last target of each agent, and what the agent held after
  // the last nudge: a target that is neither is one the game has just set.
  std::vector<rt::Vec3> gameTargets(agents.size()), seen(agents.size());
  for (size_t i = 0; i < agents.size(); ++i) gameTargets[i] = seen[i] = agents[i]->destination();
  float nudge = 0.01f;
  Totals totals;
  totals.poolBefore = battle.poolInstances();
  uint64_t requests = 0;
  for (auto _ : state) {
    TraceAllocations(true);
    const double t0 = ThreadSeconds();
    const AllocTally a0 = AllocationsSoFar();
    world.UpdateCrowd(rt::Time::kFixedStep);
    const AllocTally a1 = AllocationsSoFar();
    state.SetIterationTime(ThreadSeconds() - t0);
    TraceAllocations(false);
    totals.Add(a0, a1, battle.fighting());

    battle.Step();
    nudge = -nudge;
    for (size_t i = 0; i < agents.size(); ++i) {
      nav::NavAgent& a = *agents[i];
      const rt::Vec3 target = a.destination();
      if (!rt::NearlyEqual(target, seen[i]) && !rt::NearlyEqual(target, gameTargets[i])) {
        gameTargets[i] = target;
        if (a.isOnNavMesh() && a.enabled() && a.SetDestination(target + rt::Vec3(nudge, 0.0f, 0.0f))) ++requests;
      }
      seen[i] = a.destination();
    }
  }
  totals.Report(state, battle);
  state.counters["requests_per_step"] = static_cast<double>(requests) / static_cast<double>(totals.steps ? totals.steps : 1);
}

// 16 player units against 8 squads of 16.
const BattleSetup kHeavy{16, 128, 8, 0, 0};

BENCHMARK_CAPTURE(BM_BattleStep, heavy, kHeavy)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(2000);
// The same with what a window draws made too (meshes, sprites), headless: the
// game's own heap in a drawn battle, without the GL driver's.
const BattleSetup kHeavyVisuals{16, 128, 8, 0, 0, true};
BENCHMARK_CAPTURE(BM_BattleStep, heavy_visuals, kHeavyVisuals)
    ->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(500);
BENCHMARK_CAPTURE(BM_CrowdOnly, heavy, kHeavy)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(2000);

BENCHMARK_CAPTURE(BM_BattleStep, units:50, SetupForUnits(50))
    ->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(2000);
BENCHMARK_CAPTURE(BM_BattleStep, units:150, SetupForUnits(150))
    ->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(2000);
BENCHMARK_CAPTURE(BM_BattleStep, units:500, SetupForUnits(500))
    ->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(1000);
BENCHMARK_CAPTURE(BM_BattleStep, units:1000, SetupForUnits(1000))
    ->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(500);

// The same with the interface's draw list built each frame, as a window does:
// the game's part with the screen work that only a drawn frame does.
BattleSetup Drawn(BattleSetup s) {
  s.drawInterface = true;
  return s;
}
BENCHMARK_CAPTURE(BM_BattleStep, drawn:50, Drawn(SetupForUnits(50)))
    ->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(2000);
BENCHMARK_CAPTURE(BM_BattleStep, drawn:1000, Drawn(SetupForUnits(1000)))
    ->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(500);

// The floor at the same sizes, to tell the crowd's growth from the game's.
BENCHMARK_CAPTURE(BM_CrowdOnly, units:50, SetupForUnits(50))
    ->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(2000);
BENCHMARK_CAPTURE(BM_CrowdOnly, units:150, SetupForUnits(150))
    ->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(2000);
BENCHMARK_CAPTURE(BM_CrowdOnly, units:500, SetupForUnits(500))
    ->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(1000);
BENCHMARK_CAPTURE(BM_CrowdOnly, units:1000, SetupForUnits(1000))
    ->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(500);

}  // namespace
}  // namespace bench
