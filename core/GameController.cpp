#include "core/GameController.h"

#include "core/Saturate.h"

#include <cstdio>

#include "battle/CircleZone.h"
#include "battle/PlayerZone.h"
#include "board/Entity.h"
#include "board/MergeGrid.h"
#include "board/UnitCatalog.h"
#include "core/CameraController.h"
#include "core/LevelController.h"
#include "core/ObjectPooling.h"
#include "core/SaveLoadManager.h"
#include "platform/nav/NavAgent.h"
#include "platform/physics/Collider.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/services/Analytics.h"
#include "platform/store/SaveRecord.h"
#include "platform/view/Camera.h"
#include "ui/UIController.h"

namespace game {

void GameController::Start() {
  moneyCount = SaveLoadManager::Of(runtime()).saveData.money;
  if (moneyCount < 0) {
    // Nothing the game does makes the balance negative: a hand-edited file.
    rt::log::Warn("Saved money " + std::to_string(moneyCount) + " is negative; using 0");
    moneyCount = 0;
  }
  ShowBoard();
  runtime().time().targetFrameRate = 60;
  StartSequence(KeepBoardPlayableOnceFilled());
}

rt::Sequence GameController::KeepBoardPlayableOnceFilled() {
  // The board (and the level) fill themselves from the save on their own
  // first frames, which may come after this one.
  co_await rt::EndOfFrame{};
  KeepBoardPlayable();
}

// With no unit on the board and fewer coins than one unit costs, nothing can
// be merged, bought or won (a battle without units is lost at once and pays
// nothing). The way out is the one a new game gives: the balance is raised to
// a new game's 600 coins, and the player buys units through the shop as
// usual. One unit's price would not do: a lone level-1 unit kills nothing on
// the first level, so it would earn nothing and be stuck again. The board,
// the level and the settings are left as they are, and the raise is saved at
// once so that it does not wait for the next write.
void GameController::KeepBoardPlayable() {
  if (!mergeGrid || mergeGrid->GetEntityCount() > 0 || moneyCount >= UIController::kUnitPrice) return;
  const int32_t restart = store::NewSaveDefaults().money;
  rt::log::Info("Empty board without the price of a unit: balance raised to " + std::to_string(restart));
  moneyCount = restart;
  UIController::Of(runtime()).UpdateTopPanelInfo();
  SaveLoadManager::Of(runtime()).SaveData();
}

void GameController::LoadMergeGrid() {
  ShowBoard();
  KeepBoardPlayable();
}

void GameController::ShowBoard() {
  SetEntityActive(false);
  playerZone->allEntity = {};
  mergeGrid->SetEntityToGrid();
  mergeGrid->allGrid->SetActive(true);
  playerZone->DisableCircle();
  circleZone->SetSettings(false, 0, 0);
  UIController::Of(runtime()).gameJoystick->SetActive(false);
  CameraController::Of(runtime()).SetTargets(CameraTarget::MergeGrid);
}

void GameController::SetEntityActive(bool active) {
  for (auto& ref : mergeGrid->allEntity) {
    Entity* e = ref.get();
    if (!e) continue;
    if (e->agent) e->agent->SetEnabled(active);
    if (e->dragCollider) e->dragCollider->SetEnabled(!active);
  }
}

void GameController::StartBattle() {
  gameResult = false;
  std::vector<rt::Ref<Entity>> list;
  for (auto& ref : mergeGrid->allEntity)
    if (ref) list.push_back(ref);
  collectMoneyCount = 0;
  SetEntityActive(true);
  playerZone->SetEntity(list);
  playerZone->EnableCircle();
  mergeGrid->allGrid->SetActive(false);
  circleZone->SetSettings(true, 75, 1);
  LevelController::Of(runtime()).LoadLevel(-1);
  UIController::Of(runtime()).gameJoystick->SetActive(true);
  CameraController::Of(runtime()).SetTargets(CameraTarget::PlayerZone);
  LevelStartAnalytics();
  // A squad without units has lost before any fight: otherwise the first enemy
  // squad to come near would end its own fight sequence at once and leave the
  // player's side of the pair fighting for good.
  if (list.empty()) playerZone->LoseFight();
}

void GameController::SetBattleView(rt::Vec3 botPos) {
  battleAnchor->SetPosition(glm::mix(playerZone->transform().position(), botPos, 0.5f));
  CameraController::Of(runtime()).SetTargets(CameraTarget::Battle);
}

void GameController::SetMiddleEntityView(const std::vector<rt::Ref<Entity>>& allEntity) {
  // Called with the squad that has just won. A battle lost without units has
  // no winners to frame: the view then rests on the player's squad.
  float sx = 0.0f, sz = 0.0f;
  int n = 0;
  for (auto& ref : allEntity) {
    if (!ref) continue;
    const rt::Vec3 p = ref->transform().position();
    sx += p.x;
    sz += p.z;
    ++n;
  }
  if (n > 0)
    entityMiddleAnchor->SetPosition(rt::Vec3(sx / n, 0.0f, sz / n));
  else
    entityMiddleAnchor->SetPosition(playerZone->transform().position());
  CameraController::Of(runtime()).SetTargets(CameraTarget::EntityMiddle);
}

rt::Sequence GameController::WinBattle() {
  gameResult = true;
  SetMiddleEntityView(playerZone->allEntity);
  co_await rt::WaitSeconds{2.5f};
  UIController::Of(runtime()).WinScreen();
  UIController::Of(runtime()).gameJoystick->SetActive(false);
  LevelFinishAnalytics("win");
}

rt::Sequence GameController::LoseBattle() {
  gameResult = true;
  std::vector<rt::Ref<Entity>> winners;
  if (playerZone->enemyTargetZone) winners = playerZone->enemyTargetZone->allEntity;
  SetMiddleEntityView(winners);
  co_await rt::WaitSeconds{2.5f};
  UIController::Of(runtime()).LoseScreen();
  UIController::Of(runtime()).gameJoystick->SetActive(false);
  LevelFinishAnalytics("lose");
}

void GameController::SpawnFlyCoin(Entity& ent) {
  rt::Random& random = runtime().random();
  const int coins = random.Range(1, 5);
  // A unit the catalogue does not know pays nothing.
  const UnitTemplate* unit = units ? units->Find(ent.entityName) : nullptr;
  const CoinRange range = unit ? unit->coins : CoinRange{};
  const int amount = random.Range(range.min, range.max + 1);
  UIController* ui = UIController::Find(runtime());
  for (int i = 0; i < coins; ++i) {
    rt::GameObject* coin = ObjectPooling::Of(runtime()).GetObject("FlyCoin", true);
    const float factor = random.Range(0.9f, 1.1f);
    const int share = amount / coins;
    if (coin) {
      coin->transform().SetParent(&ui->inGamePanel->transform(), true);
      const rt::Vec3 world = ent.transform().position() * factor;
      // The interface's world space is screen space.
      if (view::Camera* cam = view::Camera::Main(runtime())) coin->transform().SetPosition(cam->WorldToScreenPoint(world));
    }
    CollectMoney(share);
    collectMoneyCount += share;
    if (coin) ui->allCoinsInScreen.emplace_back(coin);
  }
}

void GameController::CollectMoney(int count) {
  moneyCount = SaturatingAdd(moneyCount, count);
  UIController::Of(runtime()).UpdateTopPanelInfo();
}

namespace {
services::AnalyticsParams LevelParams(rt::Runtime& runtime) {
  LevelController& lc = LevelController::Of(runtime);
  char digits[16];
  std::snprintf(digits, sizeof digits, "%02d", lc.currentLevel);
  std::string locationName;
  if (lc.currentLevel >= 1 && lc.currentLevel <= static_cast<int>(lc.allLevels.size())) {
    if (auto& loc = lc.allLevels[lc.currentLevel - 1].location) locationName = loc->name();
  }
  return {
      {"level_number", lc.globalCurrentLevel},
      {"level_name", std::string(digits) + "_" + locationName},
      {"level_count", lc.tempCurrentLevel},
      {"level_loop", lc.levelLoop},
      {"level_random", 0},
      {"level_type", std::string("normal")},
      {"game_mode", std::string("Absorption")},
  };
}
}  // namespace

void GameController::LevelStartAnalytics() {
  services::Analytics& a = services::Analytics::Of(runtime());
  a.ReportEvent("level_start", LevelParams(runtime()));
  a.Send();
}

void GameController::LevelFinishAnalytics(const std::string& result) {
  services::AnalyticsParams params = LevelParams(runtime());
  params.emplace_back("result", result);
  params.emplace_back("time", static_cast<int32_t>(LevelController::Of(runtime()).timeInLevel));
  services::Analytics& a = services::Analytics::Of(runtime());
  a.ReportEvent("level_finish", params);
  a.Send();
}

}  // namespace game
