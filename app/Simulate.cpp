// rotortread simulate: independent battles of one level with a given squad,
// steered like the built-in player, for balancing.
#include <algorithm>
#include <cstdio>
#include <iostream>
#include <sstream>
#include <vector>

#include "app/Autopilot.h"
#include "app/Commands.h"
#include "app/GameHost.h"
#include "board/EntityTypes.h"
#include "board/MergeGrid.h"
#include "core/GameController.h"
#include "core/LevelController.h"
#include "core/Prefs.h"
#include "platform/runtime/Runtime.h"
#include "platform/services/InputAxes.h"

namespace app {
namespace {

struct BattleOutcome {
  bool decided = false;
  bool won = false;
  float seconds = 0.0f;
  int coins = 0;
};

std::vector<std::string> SplitNames(const std::string& text) {
  std::vector<std::string> out;
  std::stringstream ss(text);
  std::string item;
  while (std::getline(ss, item, ','))
    if (!item.empty()) out.push_back(item);
  return out;
}

// Plays the battle already started in `host` to its result with the built-in steering.
BattleOutcome PlayBattle(GameHost& host, float maxSeconds) {
  const game::GameScene& scene = host.scene();
  BattleOutcome out;
  const double start = host.runtime().time().fixedTime;
  const int maxFrames = static_cast<int>(maxSeconds * 60.0f);
  for (int i = 0; i < maxFrames && !scene.gameController->gameResult; ++i) {
    services::input::SetAxis("Movement", services::input::Source::Script, AutopilotSteer(scene));
    host.Step(1);
  }
  services::input::SetAxis("Movement", services::input::Source::Script, rt::Vec2(0.0f));
  out.decided = scene.gameController->gameResult;
  out.seconds = static_cast<float>(host.runtime().time().fixedTime - start);
  out.won = out.decided && !scene.levelController->HaveBotsInLevel();
  out.coins = scene.gameController->collectMoneyCount;
  return out;
}

}  // namespace

int RunSimulate(const SimulateOptions& options) {
  const std::vector<std::string> names = SplitNames(options.squad);
  if (names.empty() || names.size() > 16) {
    std::cerr << "rotortread: --squad needs 1 to 16 comma-separated unit names\n";
    return 1;
  }
  if (options.runs < 1) {
    std::cerr << "rotortread: --runs must be at least 1\n";
    return 1;
  }
  std::vector<float> times;
  int wins = 0;
  double coins = 0.0;
  for (int run = 0; run < options.runs; ++run) {
    HostOptions ho;
    ho.contentDir = options.contentDir;
    ho.seed = options.seed + static_cast<uint64_t>(run);
    ho.visuals = false;
    ho.quiet = true;
    ho.memoryOnly = true;
    std::unique_ptr<GameHost> host;
    try {
      host = std::make_unique<GameHost>(ho);
    } catch (const std::exception& e) {
      std::cerr << "rotortread: " << e.what() << '\n';
      return 1;
    }
    const game::GameScene& scene = host->scene();
    host->Step(1);
    if (options.level < 1 || options.level > static_cast<int>(scene.levelController->allLevels.size())) {
      std::cerr << "rotortread: --level must be between 1 and " << scene.levelController->allLevels.size() << '\n';
      return 1;
    }
    scene.mergeGrid->ClearGrid();
    for (const std::string& name : names) {
      if (!game::EntityNameFromString(name)) {
        std::cerr << "rotortread: unknown unit name '" << name << "'\n";
        return 1;
      }
      scene.mergeGrid->AddEntity(name, -1, false);
    }
    scene.levelController->currentLevel = options.level;
    host->Step(2);
    scene.gameController->StartBattle();
    const BattleOutcome o = PlayBattle(*host, 600.0f);
    if (o.won) ++wins;
    times.push_back(o.seconds);
    coins += o.coins;
  }
  std::sort(times.begin(), times.end());
  const float median = times[times.size() / 2];
  const float p90 = times[std::min(times.size() - 1, static_cast<size_t>(times.size() * 0.9))];
  const double winRate = static_cast<double>(wins) / options.runs;
  const double meanCoins = coins / options.runs;
  std::printf("level %d, %d runs: win rate %.2f, median %.1f s, p90 %.1f s, mean coins %.1f\n", options.level,
              options.runs, winRate, median, p90, meanCoins);
  std::printf("{\"level\":%d,\"runs\":%d,\"winRate\":%.2f,\"medianTime\":%.1f,\"p90Time\":%.1f,\"meanCoins\":%.1f}\n",
              options.level, options.runs, winRate, median, p90, meanCoins);
  return 0;
}

}  // namespace app
