#include "battle/BattleHooks.h"

namespace game {

BattleHooks& GetBattleHooks() {
  static BattleHooks hooks;
  return hooks;
}

void ResetBattleHooks() { GetBattleHooks() = BattleHooks{}; }

namespace battlehooks {
namespace {
BattleHooks& H() { return GetBattleHooks(); }
}  // namespace

bool GameResult() { return H().gameResult && H().gameResult(); }
bool IsFighting() { return H().isFighting && H().isFighting(); }
void SetIsFighting(bool fighting) {
  if (H().setIsFighting) H().setIsFighting(fighting);
}
PlayerZone* Player() { return H().playerZone ? H().playerZone() : nullptr; }
CircleZone* Circle() { return H().circleZone ? H().circleZone() : nullptr; }
void SetBattleView(rt::Vec3 botPos) {
  if (H().setBattleView) H().setBattleView(botPos);
}
rt::Sequence WinBattle() { return H().winBattle ? H().winBattle() : rt::Sequence{}; }
rt::Sequence LoseBattle() { return H().loseBattle ? H().loseBattle() : rt::Sequence{}; }
bool HaveBotsInLevel() { return H().haveBotsInLevel && H().haveBotsInLevel(); }
int BotsInLevel() { return H().botsInLevel ? H().botsInLevel() : 0; }
float GetBotsSize() { return H().getBotsSize ? H().getBotsSize() : 0.0f; }
void CameraToPlayerZone() {
  if (H().cameraToPlayerZone) H().cameraToPlayerZone();
}
void SetCameraDistance(float distance) {
  if (H().setCameraDistance) H().setCameraDistance(distance);
}
EntityZoneTargetIndicator* AddTargetIndicator(EntityZone& target, bool playerIndicator) {
  return H().addTargetIndicator ? H().addTargetIndicator(target, playerIndicator) : nullptr;
}

}  // namespace battlehooks
}  // namespace game
