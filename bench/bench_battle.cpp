// A running battle, one frame of one fixed step per iteration: the real game
// scene headless, the player's squad steered at the nearest enemy squad.
// Counters: heap allocations per fixed step (the fixed-step work: squads,
// units, navigation, physics, fight sequences) and per whole frame.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "battle/BotZone.h"
#include "battle/PlayerZone.h"
#include "board/MergeGrid.h"
#include "core/GameController.h"
#include "core/GameScene.h"
#include "core/LevelController.h"
#include "core/Prefs.h"
#include "core/SaveLoadManager.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/services/Analytics.h"
#include "platform/services/InputAxes.h"

namespace {
std::atomic<uint64_t> g_allocations{0};
}  // namespace

// Counting replacements of the global allocation functions (every form, so
// that no allocation goes past the count and no pair is mismatched).
namespace {
void* Allocate(std::size_t size, std::size_t align) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (size == 0) size = 1;
  if (align <= alignof(std::max_align_t)) return std::malloc(size);
  return std::aligned_alloc(align, (size + align - 1) / align * align);
}
void* AllocateOrThrow(std::size_t size, std::size_t align) {
  if (void* p = Allocate(size, align)) return p;
  throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t n) { return AllocateOrThrow(n, 0); }
void* operator new[](std::size_t n) { return AllocateOrThrow(n, 0); }
void* operator new(std::size_t n, std::align_val_t a) { return AllocateOrThrow(n, static_cast<std::size_t>(a)); }
void* operator new[](std::size_t n, std::align_val_t a) { return AllocateOrThrow(n, static_cast<std::size_t>(a)); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept { return Allocate(n, 0); }
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept { return Allocate(n, 0); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace {

using game::EntityNames;

struct HeavyBattle {
  std::unique_ptr<rt::Runtime> runtime;
  game::GameScene scene;
  game::MemoryPrefs prefs;
  uint64_t fixedAllocations = 0;
  bool counting = false;
  uint64_t countStart = 0;

  HeavyBattle(int playerUnits, int squads, int squadUnits) {
    rt::log::SetQuiet(true);
    game::Prefs::Install(&prefs);
    game::Prefs::SetInt("first_tutorial", 1);
    services::Analytics::Shared().Reset();
    services::Analytics::Shared().SetOutputFile("");
    game::SaveLoadManager::SetDataDirectory(std::string("/tmp/rotortread-bench-battle-") + std::to_string(::getpid()));
    runtime = std::make_unique<rt::Runtime>(11);
    game::GameSceneOptions options;
    options.visuals = false;
    scene = game::BuildGameScene(*runtime, game::LoadGameContent(game::ContentDirectory()), options);
    runtime->RunFrames(1);
    scene.mergeGrid->ClearGrid();
    for (int i = 0; i < playerUnits; ++i)
      scene.mergeGrid->AddEntity(i % 2 ? "HelicopterLVL6" : "TankLVL6", i + 1, false);
    game::LevelController& lc = *scene.levelController;
    game::LevelData& level = lc.allLevels[static_cast<size_t>(lc.currentLevel - 1)];
    level.allBots.clear();
    level.statsMultiplier = 1.0f;
    for (int s = 0; s < squads; ++s) {
      game::BotZoneData bot;
      for (int u = 0; u < squadUnits; ++u)
        bot.allEntity.push_back(u % 3 ? EntityNames::TankLowLVL2 : EntityNames::HelicopterLVL2);
      level.allBots.push_back(bot);
    }
    runtime->AddHook(rt::Phase::Input, [this](rt::Runtime&) {
      counting = true;
      countStart = g_allocations.load(std::memory_order_relaxed);
    });
    // Pointer hooks run right after the frame's fixed steps.
    runtime->AddHook(rt::Phase::Pointer, [this](rt::Runtime&) {
      if (counting) fixedAllocations += g_allocations.load(std::memory_order_relaxed) - countStart;
      counting = false;
    });
    scene.gameController->StartBattle();
  }
  ~HeavyBattle() {
    runtime.reset();
    game::Prefs::Install(nullptr);
  }

  void Steer() {
    const rt::Vec3 me = scene.playerZone->transform().position();
    float best = -1.0f;
    rt::Vec2 dir(0.0f);
    for (auto& b : scene.levelController->botsInLevel) {
      if (!b || !b->activeInHierarchy()) continue;
      const rt::Vec3 p = b->transform().position();
      const rt::Vec2 d(p.x - me.x, p.z - me.z);
      if (best < 0.0f || glm::length(d) < best) best = glm::length(d), dir = d;
    }
    services::input::SetAxis("Movement", services::input::Source::Script,
                             best > 0.1f ? glm::normalize(dir) : rt::Vec2(0.0f));
  }
  bool Running() const { return !scene.gameController->gameResult; }
  void Step() {
    Steer();
    runtime->Frame(rt::Time::kFixedStep);
  }
};

void BM_BattleStep(benchmark::State& state, int playerUnits, int squads, int squadUnits) {
  auto battle = std::make_unique<HeavyBattle>(playerUnits, squads, squadUnits);
  for (int i = 0; i < 100; ++i) battle->Step();  // warm the pools: squads out, indicators handed out
  uint64_t steps = 0, frameAllocations = 0, fixedAllocations = 0, fights = 0;
  for (auto _ : state) {
    if (!battle->Running()) {
      state.PauseTiming();
      battle = std::make_unique<HeavyBattle>(playerUnits, squads, squadUnits);
      for (int i = 0; i < 100; ++i) battle->Step();
      state.ResumeTiming();
    }
    const uint64_t before = g_allocations.load(std::memory_order_relaxed);
    const uint64_t fixedBefore = battle->fixedAllocations;
    battle->Step();
    frameAllocations += g_allocations.load(std::memory_order_relaxed) - before;
    fixedAllocations += battle->fixedAllocations - fixedBefore;
    if (battle->scene.gameController->isFighting) ++fights;
    ++steps;
  }
  services::input::ResetAxes();
  const double n = steps ? static_cast<double>(steps) : 1.0;
  state.counters["allocs_per_fixed_step"] = static_cast<double>(fixedAllocations) / n;
  state.counters["allocs_per_frame"] = static_cast<double>(frameAllocations) / n;
  state.counters["fighting_share"] = static_cast<double>(fights) / n;
}
BENCHMARK_CAPTURE(BM_BattleStep, heavy, 16, 8, 16)->Unit(benchmark::kMicrosecond)->Iterations(3000);

}  // namespace
