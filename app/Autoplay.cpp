// rotortread autoplay: a built-in player plays the real game headless through
// the game's own input: taps on the interface's buttons, drags of units across
// the board, the stick in battle. With --check it verifies the game's
// invariants after every purchase round and every battle and stops at the
// first one broken.
#include <cstdio>
#include <iostream>
#include <sstream>

#include "app/Commands.h"
#include "app/GameCheck.h"
#include "app/GameHost.h"
#include "app/Player.h"
#include "board/Entity.h"
#include "board/MergeGrid.h"
#include "core/GameController.h"
#include "core/LevelController.h"
#include "core/SaveLoadManager.h"
#include "platform/services/Analytics.h"

namespace app {
namespace {

bool Broken(const std::string& what, int battle, const char* when) {
  if (what.empty()) return false;
  std::fflush(stdout);
  std::cerr << "rotortread: check failed " << when << " battle " << battle << ": " << what << '\n';
  return true;
}

// The board's unit names in slot order, each quoted with `quote`.
std::string BoardNames(const game::GameScene& scene, const char* quote, const char* separator) {
  std::ostringstream out;
  bool first = true;
  for (const auto& e : scene.mergeGrid->allEntity) {
    if (!e) continue;
    out << (first ? "" : separator) << quote << e->entityName << quote;
    first = false;
  }
  return out.str();
}

}  // namespace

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
  std::unique_ptr<GameHost> host = OpenHost(ho);
  if (!host) return 1;
  Player player(*host);
  host->Step(2);
  if (!player.PlayTutorialIfRunning() && options.check) {
    std::cerr << "rotortread: check failed: the first-launch tutorial did not follow its hands\n";
    return 1;
  }
  int wins = 0, losses = 0;
  for (int battle = 1; battle <= options.battles; ++battle) {
    player.PrepareBoard();
    if (options.check && Broken(CheckBoardAndSave(*host), battle, "before")) return 1;
    if (options.squads) std::printf("squad %d: %s\n", battle, BoardNames(host->scene(), "", ",").c_str());
    const store::SaveData before = LiveRecord(*host);
    const size_t reports = services::Analytics::Of(host->runtime()).sent().size();
    const BattleReport r = player.PlayOneBattle();
    if (!r.decided) {
      std::fflush(stdout);
      std::cerr << "rotortread: battle " << battle << " had no result after 600 s\n";
      return 1;
    }
    r.won ? ++wins : ++losses;
    std::printf("battle %d: level %d %s, %.1f s, +%d coins, wheel x%d\n", battle, r.level, r.won ? "win" : "lose",
                r.seconds, r.coins, r.multiplier);
    if (options.check) {
      if (player.misses() > 0 && Broken("a tap or a drag did not take effect", battle, "in")) return 1;
      if (Broken(CheckBattle(*host, before, r, reports), battle, "after")) return 1;
      if (Broken(CheckBoardAndSave(*host), battle, "after")) return 1;
    }
  }
  const game::GameScene& scene = host->scene();
  const std::string units = BoardNames(scene, "\"", ",");
  std::printf("{\"battles\":%d,\"wins\":%d,\"losses\":%d,\"level\":%d,\"globalCurrentLevel\":%d,\"levelLoop\":%d,"
              "\"money\":%d,\"units\":[%s]}\n",
              options.battles, wins, losses, scene.levelController->currentLevel,
              scene.levelController->globalCurrentLevel, scene.levelController->levelLoop,
              scene.gameController->moneyCount, units.c_str());
  // The run is only a success if what it played is on disk.
  const std::string& unsaved = scene.saveLoadManager->lastSaveError;
  if (!unsaved.empty()) {
    std::fflush(stdout);
    std::cerr << "rotortread: the progress could not be saved in " << host->dataDir() << ": " << unsaved << '\n';
    return 1;
  }
  return 0;
}

}  // namespace app
