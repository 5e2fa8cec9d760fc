#include "core/SceneWiring.h"

#include "battle/BattleHooks.h"
#include "battle/CircleZone.h"
#include "battle/PlayerZone.h"
#include "board/BoardHooks.h"
#include "core/CameraController.h"
#include "core/GameController.h"
#include "core/GameScene.h"
#include "core/LevelController.h"
#include "core/SaveLoadManager.h"
#include "core/ScenePointer.h"
#include "platform/runtime/Runtime.h"
#include "ui/UIController.h"

namespace game {

void WireScene(const GameScene& scene) {
  rt::Runtime* runtime = &scene.gameController->runtime();
  BoardHooks& b = Hooks();
  b.showCardInfo = [](const std::string& name, bool isNew) { UIController::Instante()->ShowCardInfo(name, isNew); };
  b.updateTopPanelInfo = [] { UIController::Instante()->UpdateTopPanelInfo(); };
  b.isUIBlockingPointer = [] {
    const UIController* ui = UIController::Instante();
    auto shown = [](const rt::Ref<rt::GameObject>& o) { return o && o->activeInHierarchy(); };
    return shown(ui->settingsPanel) || shown(ui->gameModesPanel) || shown(ui->collectionPanel);
  };
  b.saveData = [] { SaveLoadManager::Instante()->SaveData(); };
  b.spawnFlyCoin = [](Entity& e) { GameController::Instante()->SpawnFlyCoin(e); };
  b.savedEntities = [] {
    std::vector<std::pair<std::string, int>> out;
    for (const auto& e : SaveLoadManager::Instante()->saveData.allEntity) out.emplace_back(e.entityName, e.indexInMerge);
    return out;
  };
  b.pointerScreenPosition = [runtime] { return ScenePointer::Of(*runtime).position(); };

  BattleHooks& h = GetBattleHooks();
  h.gameResult = [] { return GameController::Instante()->gameResult; };
  h.isFighting = [] { return GameController::Instante()->isFighting; };
  h.setIsFighting = [](bool f) { GameController::Instante()->isFighting = f; };
  h.playerZone = [] { return GameController::Instante()->playerZone.get(); };
  h.circleZone = [] { return GameController::Instante()->circleZone.get(); };
  h.setBattleView = [](rt::Vec3 p) { GameController::Instante()->SetBattleView(p); };
  h.winBattle = [] { return GameController::Instante()->WinBattle(); };
  h.loseBattle = [] { return GameController::Instante()->LoseBattle(); };
  h.haveBotsInLevel = [] { return LevelController::Instante()->HaveBotsInLevel(); };
  h.botsInLevel = [] { return LevelController::Instante()->BotsInLevel(); };
  h.getBotsSize = [] { return LevelController::Instante()->GetBotsSize(); };
  h.cameraToPlayerZone = [] { CameraController::Instante()->SetTargets(CameraTarget::PlayerZone); };
  h.setCameraDistance = [](float d) { CameraController::Instante()->SetCameraDistance(d); };
  h.addTargetIndicator = [](EntityZone& target, bool player) {
    return UIController::Instante()->AddTargetIndicator(target, player);
  };
}

}  // namespace game
