#pragma once
// Calls from the battle into the services of other folders (game flow,
// levels, camera, interface). Each call goes straight to the scene's service;
// a hook that is set takes its place, which is how tests stand in for the
// services. Without either, the answer is the safe "nothing there" one.
#include <functional>

#include "platform/runtime/Math.h"
#include "platform/runtime/Sequence.h"

namespace game {

class EntityZone;
class EntityZoneTargetIndicator;
class PlayerZone;
class CircleZone;

struct BattleHooks {
  // GameController: gameResult, isFighting (read and write), playerZone,
  // circleZone, SetBattleView(botPos), WinBattle() and LoseBattle().
  std::function<bool()> gameResult;
  std::function<bool()> isFighting;
  std::function<void(bool)> setIsFighting;
  std::function<PlayerZone*()> playerZone;
  std::function<CircleZone*()> circleZone;
  std::function<void(rt::Vec3 botPos)> setBattleView;
  std::function<rt::Sequence()> winBattle;
  std::function<rt::Sequence()> loseBattle;
  // LevelController: HaveBotsInLevel(), BotsInLevel(), GetBotsSize().
  std::function<bool()> haveBotsInLevel;
  std::function<int()> botsInLevel;
  std::function<float()> getBotsSize;
  // CameraController: SetTargets(CameraTarget::PlayerZone), SetCameraDistance(d).
  std::function<void()> cameraToPlayerZone;
  std::function<void(float distance)> setCameraDistance;
  // UIController.AddTargetIndicator(target, playerIndicator).
  std::function<EntityZoneTargetIndicator*(EntityZone& target, bool playerIndicator)> addTargetIndicator;
};

// The one set of hooks of the process.
BattleHooks& GetBattleHooks();
// Back to the defaults (tests).
void ResetBattleHooks();

// The calls: the hook if set, else the service, else the default noted.
namespace battlehooks {
bool GameResult();                  // false
bool IsFighting();                  // false
void SetIsFighting(bool fighting);  // nothing
PlayerZone* Player();               // nullptr
CircleZone* Circle();               // nullptr
void SetBattleView(rt::Vec3 botPos);
rt::Sequence WinBattle();   // an empty sequence, which starts nothing
rt::Sequence LoseBattle();  // an empty sequence
bool HaveBotsInLevel();     // false
int BotsInLevel();          // 0
float GetBotsSize();        // 0
void CameraToPlayerZone();
void SetCameraDistance(float distance);
EntityZoneTargetIndicator* AddTargetIndicator(EntityZone& target, bool playerIndicator);  // nullptr
}  // namespace battlehooks

}  // namespace game
