#pragma once
// What the battle asks of the rest of the game, as two small interfaces the
// battle owns: the game flow (result, fighting, the squads of the level) and
// the view (camera, indicators). The scene implements them (core/SceneServices)
// and sets them on the runtime; tests set fakes. Without one, every answer is
// the safe "nothing there" default noted.
#include "battle/Fwd.h"
#include "platform/runtime/Fwd.h"
#include "platform/runtime/Math.h"
#include "platform/runtime/Sequence.h"

namespace game {

class BattleFlow {
 public:
  virtual ~BattleFlow() = default;
  // The runtime's, or one that answers every default.
  static BattleFlow& Of(rt::Runtime& runtime);

  virtual bool GameResult() const { return false; }
  virtual bool IsFighting() const { return false; }
  virtual void SetIsFighting(bool /*fighting*/) {}
  virtual PlayerZone* Player() const { return nullptr; }
  virtual CircleZone* Circle() const { return nullptr; }
  virtual void SetBattleView(rt::Vec3 /*botPos*/) {}
  // An empty sequence starts nothing.
  virtual rt::Sequence WinBattle() { return {}; }
  virtual rt::Sequence LoseBattle() { return {}; }
  // The level's enemy squads: any still there, how many, their summed size.
  virtual bool HaveBotsInLevel() const { return false; }
  virtual int BotsInLevel() const { return 0; }
  virtual float GetBotsSize() const { return 0.0f; }
};

class BattleView {
 public:
  virtual ~BattleView() = default;
  static BattleView& Of(rt::Runtime& runtime);

  virtual void CameraToPlayerZone() {}
  virtual void SetCameraDistance(float /*distance*/) {}
  virtual EntityZoneTargetIndicator* AddTargetIndicator(EntityZone& /*target*/, bool /*playerIndicator*/) {
    return nullptr;
  }
};

}  // namespace game
