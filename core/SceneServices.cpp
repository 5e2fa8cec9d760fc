/*
 * Answers what the board and the battle ask of the rest of the game through one adapter object.
 * ProvideSceneServices builds it from a finished scene and registers it on the runtime under five
 * interfaces. Calls are forwarded to the game, level, save, camera, interface and tutorial objects
 * through references taken at construction. When the object behind a call is gone, commands do
 * nothing and queries return a fixed fallback. The pointer position is the exception: it is asked
 * of the runtime's ScenePointer, which is made on demand.
 */
#include "core/SceneServices.h"

#include <memory>

#include "battle/BattleServices.h"
#include "battle/CircleZone.h"
#include "battle/PlayerZone.h"
#include "board/BoardServices.h"
#include "board/Entity.h"
#include "board/TutorialController.h"
#include "board/TutorialMergeHand.h"
#include "core/CameraController.h"
#include "core/GameController.h"
#include "core/GameScene.h"
#include "core/LevelController.h"
#include "core/SaveLoadManager.h"
#include "core/ScenePointer.h"
#include "platform/runtime/Runtime.h"
#include "ui/InterfaceBuild.h"
#include "ui/UIController.h"

namespace game {
namespace {

// Holds the services by reference that reads empty once one is destroyed, so
// a call then gets the interface's "nothing there" answer.
class SceneServices final : public BoardInterface,
                            public BoardTutorial,
                            public BoardProgress,
                            public BattleFlow,
                            public BattleView {
 public:
  // The references are copied out of the scene here and not looked up again, so a service put into
  // the scene later stays unknown to this object. A scene without an interface gives an empty
  // tutorial reference.
  SceneServices(rt::Runtime& runtime, const GameScene& scene)
      : runtime_(&runtime),
        game_(scene.gameController),
        level_(scene.levelController),
        save_(scene.saveLoadManager),
        camera_(scene.cameraController),
        ui_(scene.ui),
        tutorial_(scene.interface ? scene.interface->tutorial : nullptr) {}

  // --- BoardInterface
  void ShowCardInfo(const std::string& name, bool isNewCard) override {
    if (UIController* ui = ui_.get()) ui->ShowCardInfo(name, isNewCard);
  }
  void UpdateTopPanelInfo() override {
    if (UIController* ui = ui_.get()) ui->UpdateTopPanelInfo();
  }
  bool IsUIBlockingPointer() const override {
    const UIController* ui = ui_.get();
    // Without an interface nothing blocks, so the board keeps getting the pointer.
    return ui && ui->IsBlockingBoardPointer();
  }
  void UnitArrived(Entity& ent, bool merged) override {
    if (UIController* ui = ui_.get()) ui->CelebrateUnit(ent, merged);
  }
  rt::Vec2 PointerScreenPosition() const override { return ScenePointer::Of(*runtime_).position(); }

  // --- BoardTutorial
  int CurrentStep() const override {
    const TutorialController* t = tutorial_.get();
    return t ? t->currentStep : 0;
  }
  // The fallback differs from CurrentStep: with no tutorial this gives -1 while CurrentStep gives
  // 0, so the two can't be swapped in a comparison.
  int GetCurrentStep() const override {
    const TutorialController* t = tutorial_.get();
    return t ? t->GetCurrentStep() : -1;
  }
  void NextStep() override {
    if (TutorialController* t = tutorial_.get()) t->NextStep();
  }
  // Needs both the tutorial and its hand; with either missing the call is dropped.
  void MergeHandSetFirst(Entity* ent) override {
    if (TutorialController* t = tutorial_.get(); t && t->mergeHand) t->mergeHand->firstEntity = ent;
  }
  void MergeHandSetSecondTarget(Entity* ent) override {
    if (TutorialController* t = tutorial_.get(); t && t->mergeHand) t->mergeHand->SetSecondTarget(ent);
  }

  // --- BoardProgress
  void SaveData() override {
    if (SaveLoadManager* s = save_.get()) s->SaveData();
  }
  // Pairs of unit name and slot number, counted from 1 because SaveLoadManager::SaveData writes
  // index + 1: the unit in allEntity[0] comes out with 1. The list is read from saveData, which
  // LoadData fills; SaveData writes a separate record and leaves saveData alone, so a save does
  // not change this answer.
  std::vector<std::pair<std::string, int>> SavedEntities() const override {
    std::vector<std::pair<std::string, int>> out;
    if (const SaveLoadManager* s = save_.get())
      for (const auto& e : s->saveData.allEntity) out.emplace_back(e.entityName, e.indexInMerge);
    return out;
  }
  void SpawnFlyCoin(Entity& ent) override {
    if (GameController* g = game_.get()) g->SpawnFlyCoin(ent);
  }

  // --- BattleFlow
  bool GameResult() const override { return game_ && game_->gameResult; }
  bool IsFighting() const override { return game_ && game_->isFighting; }
  void SetIsFighting(bool fighting) override {
    if (GameController* g = game_.get()) g->isFighting = fighting;
  }
  // Null in two cases: the game controller is gone, or it is there but its zone is not.
  PlayerZone* Player() const override { return game_ ? game_->playerZone.get() : nullptr; }
  CircleZone* Circle() const override { return game_ ? game_->circleZone.get() : nullptr; }
  void SetBattleView(rt::Vec3 botPos) override {
    if (GameController* g = game_.get()) g->SetBattleView(botPos);
  }
  rt::Sequence WinBattle() override { return game_ ? game_->WinBattle() : rt::Sequence{}; }
  rt::Sequence LoseBattle() override { return game_ ? game_->LoseBattle() : rt::Sequence{}; }
  // Without a level controller this and BotsInLevel agree: no bots, and a count of 0.
  bool HaveBotsInLevel() const override { return level_ && level_->HaveBotsInLevel(); }
  int BotsInLevel() const override { return level_ ? level_->BotsInLevel() : 0; }
  float GetBotsSize() const override { return level_ ? level_->GetBotsSize() : 0.0f; }

  // --- BattleView
  void CameraToPlayerZone() override {
    if (CameraController* c = camera_.get()) c->SetTargets(CameraTarget::PlayerZone);
  }
  void SetCameraDistance(float distance) override {
    if (CameraController* c = camera_.get()) c->SetCameraDistance(distance);
  }
  // Null without an interface, so the caller has to check the result before using it.
  EntityZoneTargetIndicator* AddTargetIndicator(EntityZone& target, bool playerIndicator) override {
    UIController* ui = ui_.get();
    return ui ? ui->AddTargetIndicator(target, playerIndicator) : nullptr;
  }

 private:
  // A plain pointer, unlike the references below: it does not read empty, so this object must not
  // be asked for the pointer position after the runtime is gone.
  rt::Runtime* runtime_;
  rt::Ref<GameController> game_;
  rt::Ref<LevelController> level_;
  rt::Ref<SaveLoadManager> save_;
  rt::Ref<CameraController> camera_;
  rt::Ref<UIController> ui_;
  rt::Ref<TutorialController> tutorial_;
};

}  // namespace

// The same object goes in under each interface, so a caller holding two of them reaches the same
// set of references.
void ProvideSceneServices(rt::Runtime& runtime, const GameScene& scene) {
  auto services = std::make_shared<SceneServices>(runtime, scene);
  runtime.Provide<BoardInterface>(services);
  runtime.Provide<BoardTutorial>(services);
  runtime.Provide<BoardProgress>(services);
  runtime.Provide<BattleFlow>(services);
  runtime.Provide<BattleView>(services);
}

}  // namespace game
