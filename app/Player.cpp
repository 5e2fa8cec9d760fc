#include "app/Player.h"

#include "app/Autopilot.h"
#include "app/GameHost.h"
#include "battle/PlayerZone.h"
#include "board/Entity.h"
#include "board/MergeGrid.h"
#include "core/GameController.h"
#include "core/LevelController.h"
#include "platform/runtime/Runtime.h"
#include "platform/services/InputAxes.h"
#include "platform/ui/RectTransform.h"
#include "platform/view/Camera.h"
#include "ui/UIController.h"

namespace app {
namespace {
constexpr int kPrice = 200;

rt::Vec2 ScreenOf(rt::Runtime& runtime, rt::Vec3 world) {
  view::Camera* cam = view::Camera::Main(runtime);
  return cam ? rt::Vec2(cam->WorldToScreenPoint(world)) : rt::Vec2(0.0f);
}
}  // namespace

rt::GameObject* Player::FindByName(const std::string& name) {
  rt::GameObject* o = host_.runtime().Find(name);
  return o && o->activeInHierarchy() ? o : nullptr;
}

bool Player::Tap(rt::GameObject* element) {
  if (!element || !element->activeInHierarchy()) return false;
  const uikit::RectTransform* rect = uikit::RectOf(*element);
  if (!rect) return false;
  const rt::Vec2 p = rect->screenCenter();
  host_.Tap(p.x, p.y);
  return true;
}

void Player::WaitBoardIdle() {
  const game::MergeGrid& grid = *host_.scene().mergeGrid;
  for (int i = 0; i < 600 && (grid.isMerging || grid.isDrag); ++i) host_.Step(1);
}

void Player::Drag(int fromSlot, int toSlot) {
  game::MergeGrid& grid = *host_.scene().mergeGrid;
  const game::Entity* unit = grid.allEntity[static_cast<size_t>(fromSlot - 1)].get();
  if (!unit) return;
  rt::Runtime& rt = host_.runtime();
  const rt::Vec2 from = ScreenOf(rt, unit->transform().position());
  const rt::Vec2 to = ScreenOf(rt, grid.Slot(toSlot)->transform().position());
  host_.PointerDown(from.x, from.y);
  host_.Step(1);
  constexpr int kSteps = 12;
  for (int i = 1; i <= kSteps; ++i) {
    const rt::Vec2 p = from + (to - from) * (static_cast<float>(i) / kSteps);
    host_.PointerMove(p.x, p.y);
    host_.Step(1);
  }
  host_.PointerUp(to.x, to.y);
  host_.Step(1);
  WaitBoardIdle();
}

bool Player::MergeOnePair() {
  const game::MergeGrid& grid = *host_.scene().mergeGrid;
  for (int a = 1; a <= 16; ++a) {
    const game::Entity* ea = grid.allEntity[a - 1].get();
    if (!ea || ea->nextLevelEntityName.empty()) continue;
    for (int b = a + 1; b <= 16; ++b) {
      const game::Entity* eb = grid.allEntity[b - 1].get();
      if (eb && eb->entityName == ea->entityName) {
        Drag(b, a);
        return true;
      }
    }
  }
  return false;
}

bool Player::BuyOne() {
  const game::GameScene& scene = host_.scene();
  if (scene.gameController->moneyCount < kPrice || !scene.mergeGrid->HaveEmptySlots()) return false;
  const int before = scene.mergeGrid->GetEntityCount();
  // Tanks and helicopters in turn keep the squad mixed.
  const bool tank = (buys_++ % 2) == 0;
  if (!Tap(FindByName(tank ? "BuyTankButton" : "BuyHelicopterButton"))) {
    tank ? scene.ui->BuyDragon() : scene.ui->BuyArcher();
  }
  host_.Step(2);
  WaitBoardIdle();
  return scene.mergeGrid->GetEntityCount() > before;
}

void Player::PlayTutorialIfRunning() {
  // Without a tutorial on screen there is nothing to follow.
  PrepareBoard();
}

void Player::PrepareBoard() {
  // Bounded: a refused drag or purchase must not keep the player here.
  for (int guard = 0; guard < 64; ++guard) {
    for (int m = 0; m < 16 && MergeOnePair(); ++m) {
    }
    if (!BuyOne()) break;
  }
  for (int m = 0; m < 16 && MergeOnePair(); ++m) {
  }
}

BattleReport Player::PlayOneBattle() {
  const game::GameScene& scene = host_.scene();
  BattleReport r;
  r.level = scene.levelController->currentLevel;
  if (!Tap(FindByName("StartFightButton"))) scene.ui->StartBattle();
  host_.Step(1);
  const double start = host_.runtime().time().fixedTime;
  for (int i = 0; i < 60 * 600 && !scene.gameController->gameResult; ++i) {
    services::input::SetAxis("Movement", services::input::Source::Script, AutopilotSteer(scene));
    host_.Step(1);
  }
  services::input::SetAxis("Movement", services::input::Source::Script, rt::Vec2(0.0f));
  r.seconds = static_cast<float>(host_.runtime().time().fixedTime - start);
  r.won = scene.gameController->gameResult && !scene.levelController->HaveBotsInLevel();
  r.coins = scene.gameController->collectMoneyCount;
  // The result screen comes 2.5 s after the deciding fight; the wheel stops by itself.
  host_.StepSeconds(3.0f);
  for (int i = 0; i < 60 * 10 && !scene.ui->wheelNextLevelBtn && !scene.ui->wheelReplayBtn; ++i) host_.Step(1);
  r.multiplier = scene.ui->GetWheelMultiplier();
  auto shown = [](const rt::Ref<rt::GameObject>& o) { return o && o->activeInHierarchy(); };
  for (int i = 0; i < 60 * 10 && !shown(scene.ui->wheelNextLevelBtn) && !shown(scene.ui->wheelReplayBtn); ++i) {
    if (shown(scene.ui->wheelClaimBtn)) Tap(scene.ui->wheelClaimBtn.get());
    host_.Step(1);
  }
  if (r.won) {
    if (!Tap(scene.ui->wheelNextLevelBtn.get())) scene.ui->WheelNextLevel();
  } else {
    if (!Tap(scene.ui->wheelReplayBtn.get())) scene.ui->WheelReplayLevel();
  }
  host_.Step(2);
  return r;
}

}  // namespace app
