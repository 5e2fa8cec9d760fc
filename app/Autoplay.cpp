// rotortread autoplay: a built-in player plays the real game headless through
// the game's own input: taps on the interface's buttons, drags of units across
// the board, the joystick in battle.
#include <cstdio>
#include <iostream>
#include <sstream>

#include "app/Autopilot.h"
#include "app/Commands.h"
#include "app/GameHost.h"
#include "app/Player.h"
#include "board/Entity.h"
#include "board/MergeGrid.h"
#include "core/GameController.h"
#include "core/LevelController.h"
#include "platform/runtime/Runtime.h"
#include "ui/UIController.h"

namespace app {

int RunAutoplay(const AutoplayOptions& options) {
  if (options.battles < 0) {
    std::cerr << "rotortread: --battles must not be negative\n";
    return 1;
  }
  HostOptions ho;
  ho.dataDir = options.dataDir;
  ho.contentDir = options.contentDir;
  ho.seed = options.seed;
  ho.visuals = false;
  ho.quiet = true;
  std::unique_ptr<GameHost> host;
  try {
    host = std::make_unique<GameHost>(ho);
  } catch (const std::exception& e) {
    std::cerr << "rotortread: " << e.what() << '\n';
    return 1;
  }
  Player player(*host);
  host->Step(2);
  player.PlayTutorialIfRunning();
  int wins = 0, losses = 0;
  for (int battle = 1; battle <= options.battles; ++battle) {
    player.PrepareBoard();
    const BattleReport r = player.PlayOneBattle();
    r.won ? ++wins : ++losses;
    std::printf("battle %d: level %d %s, %.1f s, +%d coins, wheel x%d\n", battle, r.level, r.won ? "win" : "lose",
                r.seconds, r.coins, r.multiplier);
  }
  const game::GameScene& scene = host->scene();
  std::ostringstream units;
  bool first = true;
  for (const auto& e : scene.mergeGrid->allEntity) {
    if (!e) continue;
    units << (first ? "" : ",") << '"' << e->entityName << '"';
    first = false;
  }
  std::printf("{\"battles\":%d,\"wins\":%d,\"losses\":%d,\"level\":%d,\"globalCurrentLevel\":%d,\"levelLoop\":%d,"
              "\"money\":%d,\"units\":[%s]}\n",
              options.battles, wins, losses, scene.levelController->currentLevel,
              scene.levelController->globalCurrentLevel, scene.levelController->levelLoop,
              scene.gameController->moneyCount, units.str().c_str());
  return 0;
}

}  // namespace app
