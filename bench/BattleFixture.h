#pragma once
// A running battle in the real game scene, headless: the board filled with the
// player's units, a level made for the run (its squads and their units), and
// the battle started through the game controller. The player's squad is
// steered at the nearest enemy squad with the on-screen stick, and every unit is given health it cannot
// lose within a run, and no squad is removed for standing outside the arena,
// so that a fight is always going on and the battle never ends while it is
// measured.
#include <memory>
#include <vector>

#include "platform/runtime/Math.h"

namespace app {
class GameHost;
}
namespace nav {
class NavAgent;
}
namespace rt {
class Runtime;
}
namespace uikit {
class DrawList;
}

namespace bench {

struct BattleSetup {
  int playerUnits = 16;
  int enemyUnits = 128;  // shared out over the squads as evenly as possible
  int squads = 8;
  // Crowd capacity; 0 keeps the game's own setting.
  int maxAgents = 0;
  // Touching trigger pairs the physics world holds without growing; 0 keeps
  // its own size.
  int physicsPairs = 0;
  // With the meshes and sprites a renderer draws, for the window benchmark.
  bool visuals = false;
  // Each frame also builds the interface's draw list, as a window's frame
  // does before it draws (what only a drawn frame places is placed then).
  bool drawInterface = false;
  int width = 540;
  int height = 960;
};

class Battle {
 public:
  explicit Battle(const BattleSetup& setup);
  ~Battle();
  Battle(const Battle&) = delete;
  Battle& operator=(const Battle&) = delete;

  // One frame of exactly one fixed step (0.02 s), after steering.
  void Step();
  // The frame alone, without the steering, for timing.
  void Frame();
  // The stick toward the nearest squad; squads kept in play.
  void Steer();
  // Steered through the on-screen stick (not the input axis directly).
  bool steersWithStick() const { return stickHeld_; }

  rt::Runtime& runtime();
  app::GameHost& host() { return *host_; }
  bool running() const;   // no result yet
  bool fighting() const;  // the player's squad is in a fight
  int unitCount() const;   // living units in play: the player's and the enemy squads'
  int squadCount() const;  // enemy squads in play
  int poolInstances() const;  // objects the pool has made so far, of every entry
  int agentCount() const; // agents in the crowd (units and squads)
  // Health bars and damage numbers on show (the battle's hit feedback).
  int hitBarsShown() const;
  int hitNumbersShown() const;
  // The navigation agents of every unit and enemy squad in the battle.
  void Agents(std::vector<nav::NavAgent*>& out) const;

 private:
  std::unique_ptr<app::GameHost> host_;
  std::unique_ptr<uikit::DrawList> drawList_;
  bool stickHeld_ = false;
  bool stickRefused_ = false;
  int stickTries_ = 0;
  rt::Vec2 stickBase_{0.0f};
};

// The squads of BM_BattleStep/units:N: 16 player units and N - 16 enemy
// units in squads of about 16.
BattleSetup SetupForUnits(int totalUnits);

}  // namespace bench
