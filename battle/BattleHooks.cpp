/*
 * Sends each battle call either to a hook, when one holds a function, or to the scene's
 * controller, looked up through Instante() at the moment of the call. A set hook has the last
 * word: if it returns null or false, the controller is not asked. Hooks are tested one by one, so
 * some calls can be replaced while the rest still reach the scene. They live in one object shared
 * by the whole process, so a hook stays in force until it is cleared or reset.
 */
#include "battle/BattleHooks.h"

#include "battle/CircleZone.h"
#include "battle/PlayerZone.h"
#include "core/CameraController.h"
#include "core/GameController.h"
#include "core/LevelController.h"
#include "ui/UIController.h"

namespace game {

BattleHooks& GetBattleHooks() {
  // Built on the first call, so it is ready even for code that runs during static initialisation.
  static BattleHooks hooks;
  return hooks;
}

// Assigns over the same object, so references from GetBattleHooks() stay valid while every
// function in it becomes empty.
void ResetBattleHooks() { GetBattleHooks() = BattleHooks{}; }

namespace battlehooks {
namespace {
BattleHooks& H() { return GetBattleHooks(); }
GameController* Game() { return GameController::Instante(); }
LevelController* Level() { return LevelController::Instante(); }
CameraController* Camera() { return CameraController::Instante(); }
}  // namespace

bool GameResult() {
  if (H().gameResult) return H().gameResult();
  return Game() && Game()->gameResult;
}
bool IsFighting() {
  if (H().isFighting) return H().isFighting();
  return Game() && Game()->isFighting;
}
void SetIsFighting(bool fighting) {
  if (H().setIsFighting) {
    H().setIsFighting(fighting);
    return;
  }
  if (Game()) Game()->isFighting = fighting;
}
PlayerZone* Player() {
  if (H().playerZone) return H().playerZone();
  // Null can also mean that the controller exists but its playerZone is not set, so callers must
  // check the result.
  return Game() ? Game()->playerZone.get() : nullptr;
}
CircleZone* Circle() {
  if (H().circleZone) return H().circleZone();
  return Game() ? Game()->circleZone.get() : nullptr;
}
void SetBattleView(rt::Vec3 botPos) {
  if (H().setBattleView) {
    H().setBattleView(botPos);
    return;
  }
  if (Game()) Game()->SetBattleView(botPos);
}
rt::Sequence WinBattle() {
  if (H().winBattle) return H().winBattle();
  return Game() ? Game()->WinBattle() : rt::Sequence{};
}
rt::Sequence LoseBattle() {
  if (H().loseBattle) return H().loseBattle();
  return Game() ? Game()->LoseBattle() : rt::Sequence{};
}
bool HaveBotsInLevel() {
  if (H().haveBotsInLevel) return H().haveBotsInLevel();
  return Level() && Level()->HaveBotsInLevel();
}
int BotsInLevel() {
  if (H().botsInLevel) return H().botsInLevel();
  return Level() ? Level()->BotsInLevel() : 0;
}
float GetBotsSize() {
  if (H().getBotsSize) return H().getBotsSize();
  return Level() ? Level()->GetBotsSize() : 0.0f;
}
void CameraToPlayerZone() {
  if (H().cameraToPlayerZone) {
    H().cameraToPlayerZone();
    return;
  }
  if (Camera()) Camera()->SetTargets(CameraTarget::PlayerZone);
}
void SetCameraDistance(float distance) {
  if (H().setCameraDistance) {
    H().setCameraDistance(distance);
    return;
  }
  if (Camera()) Camera()->SetCameraDistance(distance);
}
EntityZoneTargetIndicator* AddTargetIndicator(EntityZone& target, bool playerIndicator) {
  if (H().addTargetIndicator) return H().addTargetIndicator(target, playerIndicator);
  UIController* ui = UIController::Instante();
  return ui ? ui->AddTargetIndicator(target, playerIndicator) : nullptr;
}

}  // namespace battlehooks
}  // namespace game
