// rotortread simulate: independent battles of one level with a given squad,
// played by the built-in player, for balancing.
//
// One game runs all the battles: building the scene (navigation mesh and all)
// costs far more than a battle. Each battle starts from the board with the
// same squad at full strength and draws from its own seed (seed + run), so a
// run's outcome does not depend on how the previous battles went.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <vector>

#include "app/CommandOptions.h"
#include "app/Commands.h"
#include "app/GameHost.h"
#include "app/Player.h"
#include "board/EntityTypes.h"
#include "board/MergeGrid.h"
#include "core/GameController.h"
#include "core/LevelController.h"
#include "core/Prefs.h"
#include "core/SaveLoadManager.h"
#include "platform/runtime/Runtime.h"

namespace app {

int RunSimulate(const SimulateOptions& options) {
  std::vector<std::string> names;
  std::string error;
  if (!SplitSquad(options.squad, names, error)) {
    std::cerr << "rotortread: " << error << '\n';
    return 1;
  }
  if (names.size() > static_cast<size_t>(game::MergeGrid::kSlotCount)) {
    std::cerr << "rotortread: --squad needs 1 to 16 comma-separated unit names\n";
    return 1;
  }
  for (const std::string& name : names) {
    if (!game::EntityNameFromString(name)) {
      std::cerr << "rotortread: unknown unit name '" << name << "'\n";
      return 1;
    }
  }
  if (options.runs < 1) {
    std::cerr << "rotortread: --runs must be at least 1\n";
    return 1;
  }
  HostOptions ho;
  ho.contentDir = options.contentDir;
  ho.seed = options.seed;
  ho.visuals = false;
  ho.quiet = true;
  ho.memoryOnly = true;
  std::unique_ptr<GameHost> host = OpenHost(ho);
  if (!host) return 1;
  // A player past the first-launch tutorial, whose progress holds the level
  // and the squad: the first frame shows that level's location and places
  // the squad on the board, as a game loaded from its save would.
  game::Prefs::SetInt("first_tutorial", 1);
  const game::GameScene& scene = host->scene();
  const int levelCount = static_cast<int>(scene.levelController->allLevels.size());
  if (options.level < 1 || options.level > levelCount) {
    std::cerr << "rotortread: --level must be between 1 and " << levelCount << '\n';
    return 1;
  }
  store::SaveData& progress = scene.saveLoadManager->saveData;
  progress.level = options.level;
  progress.globalCurrentLevel = options.level;
  progress.levelLoop = 1;
  progress.money = 0;
  progress.allEntity.clear();
  for (size_t i = 0; i < names.size(); ++i)
    progress.allEntity.push_back(store::EntityData{names[i], static_cast<int32_t>(i + 1)});
  host->Step(2);

  Player player(*host);
  const auto wallStart = std::chrono::steady_clock::now();
  const double gameStart = host->runtime().time().time;
  std::vector<float> times;
  times.reserve(static_cast<size_t>(options.runs));
  int wins = 0;
  double coins = 0.0;
  for (int run = 0; run < options.runs; ++run) {
    host->runtime().random().Seed(options.seed + static_cast<uint64_t>(run));
    const BattleReport r = player.PlayOneBattle(600.0f, true);
    if (!r.decided) {
      std::cerr << "rotortread: run " << run + 1 << " had no result after 600 s of battle\n";
      return 1;
    }
    if (r.won) ++wins;
    times.push_back(r.seconds);
    coins += r.coins;
  }
  // Speed goes to standard error: the standard output depends on the seed only.
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
  const double game = host->runtime().time().time - gameStart;
  std::fprintf(stderr, "simulated %.0f s of game time in %.2f s (%.0fx real time)\n", game, wall,
               wall > 0.0 ? game / wall : 0.0);
  std::sort(times.begin(), times.end());
  const float median = times[times.size() / 2];
  const float p90 = times[std::min(times.size() - 1, static_cast<size_t>(times.size() * 0.9))];
  const double winRate = static_cast<double>(wins) / options.runs;
  const double meanCoins = coins / options.runs;
  std::printf("level %d, %d runs: win rate %.2f, median %.1f s, p90 %.1f s, mean coins %.1f\n", options.level,
              options.runs, winRate, median, p90, meanCoins);
  std::printf("{\"level\":%d,\"runs\":%d,\"winRate\":%.3f,\"medianTime\":%.1f,\"p90Time\":%.1f,\"meanCoins\":%.1f}\n",
              options.level, options.runs, winRate, median, p90, meanCoins);
  return 0;
}

}  // namespace app
