#include "app/Player.h"

#include "app/Autopilot.h"
#include "app/GameHost.h"
#include "board/Entity.h"
#include "board/MergeGrid.h"
#include "board/TutorialController.h"
#include "board/TutorialMergeHand.h"
#include "core/GameController.h"
#include "core/LevelController.h"
#include "platform/runtime/Runtime.h"
#include "platform/services/InputAxes.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/view/Camera.h"
#include "ui/CardInfoPanel.h"
#include "ui/Motion.h"
#include "ui/FloatingJoystick.h"
#include "ui/InterfaceBuild.h"
#include "ui/UIController.h"

namespace app {
namespace {

rt::Vec2 ScreenOf(rt::Runtime& runtime, rt::Vec3 world) {
  view::Camera* cam = view::Camera::Main(runtime);
  return cam ? rt::Vec2(cam->WorldToScreenPoint(world)) : rt::Vec2(0.0f);
}

bool IsShown(const rt::Ref<rt::GameObject>& o) { return o && o->activeInHierarchy(); }

// A little past full deflection, so the stick reads exactly 1.
constexpr float kFullDeflection = 1.05f;

// A unit is there to be picked up once it has landed: a unit on its way to a
// slot (a move, a swap) is not where the board shows it yet.
bool Landing(const game::MergeGrid& grid) {
  for (const auto& e : grid.allEntity)
    if (e && e->dragPos != rt::Vec3(0.0f)) return true;
  return false;
}

}  // namespace

rt::GameObject* Player::Shown(const std::string& name) {
  rt::GameObject* o = host_.runtime().Find(name);
  return o && o->activeInHierarchy() ? o : nullptr;
}

bool Player::TapElement(const rt::GameObject* element) {
  if (!element || !element->activeInHierarchy()) return false;
  const uikit::RectTransform* rect = uikit::RectOf(*element);
  if (!rect) return false;
  const rt::Vec2 p = rect->screenCenter();
  host_.Tap(p.x, p.y);
  return true;
}

bool Player::TapButton(const uikit::Button* button, const char* name) {
  if (button) return TapElement(&button->gameObject());
  return TapElement(Shown(name));
}

void Player::WaitBoardIdle() {
  const game::MergeGrid& grid = *host_.scene().mergeGrid;
  for (int i = 0; i < 600 && (grid.isMerging || grid.isDrag || Landing(grid)); ++i) host_.Step(1);
  DismissCardInfo();
}

void Player::WaitCameraStill() {
  // Back from a battle the view glides to the board; units are picked up
  // where they are seen once it rests.
  const view::Camera* cam = view::Camera::Main(host_.runtime());
  if (!cam) return;
  rt::Vec3 last = cam->transform().position();
  rt::Quat lastTurn = cam->transform().rotation();
  for (int i = 0, still = 0; i < 300 && still < 2; ++i) {
    host_.Step(1);
    const rt::Vec3 p = cam->transform().position();
    const rt::Quat q = cam->transform().rotation();
    still = (glm::length(p - last) < 1e-4f && glm::dot(q, lastTurn) > 1.0f - 1e-7f) ? still + 1 : 0;
    last = p;
    lastTurn = q;
  }
}

void Player::DismissCardInfo() {
  const game::GameScene& scene = host_.scene();
  const game::CardInfoPanel* panel = scene.ui->cardInfoPanel.get();
  if (!panel || !panel->gameObject().activeInHierarchy()) return;
  // A new unit name greets the player with its card once the merge has been
  // seen; "OK" closes it.
  if (const auto* reveal = panel->gameObject().GetComponent<game::Reveal>())
    for (int i = 0; i < 120 && reveal->isRevealing(); ++i) host_.Step(1);
  TapButton(scene.interface ? scene.interface->cardInfoButton : nullptr, "CardInfoButton");
  if (!panel->gameObject().activeInHierarchy()) return;
  ++misses_;
  scene.ui->CloseCardInfo();
}

void Player::DragScreen(rt::Vec2 from, rt::Vec2 to) {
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

void Player::Drag(int fromSlot, int toSlot) {
  game::MergeGrid& grid = *host_.scene().mergeGrid;
  const game::Entity* unit = grid.allEntity[static_cast<size_t>(fromSlot - 1)].get();
  if (!unit) return;
  rt::Runtime& rt = host_.runtime();
  DragScreen(ScreenOf(rt, unit->transform().position()), ScreenOf(rt, grid.Slot(toSlot)->transform().position()));
}

bool Player::MergeOnePair() {
  const game::MergeGrid& grid = *host_.scene().mergeGrid;
  for (int a = 1; a <= game::MergeGrid::kSlotCount; ++a) {
    const game::Entity* ea = grid.allEntity[a - 1].get();
    if (!ea || ea->nextLevelEntityName.empty()) continue;
    for (int b = a + 1; b <= game::MergeGrid::kSlotCount; ++b) {
      const game::Entity* eb = grid.allEntity[b - 1].get();
      if (eb && eb->entityName == ea->entityName) {
        const int before = grid.GetEntityCount();
        Drag(b, a);
        if (grid.GetEntityCount() < before) return true;
        ++misses_;  // the drag did not merge: counted, and this round of merging ends
        return false;
      }
    }
  }
  return false;
}

bool Player::BuyOne() {
  const game::GameScene& scene = host_.scene();
  if (scene.gameController->moneyCount < game::UIController::kUnitPrice || !scene.mergeGrid->HaveEmptySlots())
    return false;
  const int before = scene.mergeGrid->GetEntityCount();
  // Tanks and helicopters in turn keep the squad mixed.
  const bool tank = (buys_++ % 2) == 0;
  const game::BuiltInterface* ui = scene.interface.get();
  const uikit::Button* button = ui ? (tank ? ui->buyTankButton : ui->buyHelicopterButton) : nullptr;
  TapButton(button, tank ? "BuyTankButton" : "BuyHelicopterButton");
  host_.Step(1);
  WaitBoardIdle();
  if (scene.mergeGrid->GetEntityCount() == before) {
    ++misses_;
    tank ? scene.ui->BuyDragon() : scene.ui->BuyArcher();
    host_.Step(1);
    WaitBoardIdle();
  }
  return scene.mergeGrid->GetEntityCount() > before;
}

bool Player::PlayTutorialIfRunning() {
  game::TutorialController* tutorial = game::TutorialController::Find(host_.runtime());
  if (!tutorial || tutorial->GetCurrentStep() < 0 || tutorial->GetCurrentStep() > 1) return true;
  if (tutorial->currentStep == 0) {
    // Buy: the hand's fingertip is on the tank's buy button.
    TapElement(tutorial->buyDragonHand.get());
    host_.Step(1);
    WaitBoardIdle();
  }
  if (tutorial->currentStep != 1) return false;
  // Merge: the hand glides from the first unit to the second.
  const game::TutorialMergeHand* hand = tutorial->mergeHand.get();
  if (!hand || !hand->firstEntity || !hand->secondEntity) return false;
  const game::MergeGrid& grid = *host_.scene().mergeGrid;
  Drag(grid.SlotOf(hand->firstEntity.get()), grid.SlotOf(hand->secondEntity.get()));
  return tutorial->currentStep == 2;
}

void Player::PrepareBoard() {
  WaitCameraStill();
  // Bounded: a refused drag or purchase must not keep the player here.
  for (int guard = 0; guard < 64; ++guard) {
    for (int m = 0; m < 16 && MergeOnePair(); ++m) {
    }
    if (!BuyOne()) break;
  }
  for (int m = 0; m < 16 && MergeOnePair(); ++m) {
  }
}

bool Player::StartBattle() {
  const game::GameScene& scene = host_.scene();
  const game::TutorialController* tutorial = game::TutorialController::Find(host_.runtime());
  if (tutorial && tutorial->currentStep == 2 && IsShown(tutorial->startFightHand)) {
    TapElement(tutorial->startFightHand.get());  // the fight hand points at the fight button
  } else {
    TapButton(scene.interface ? scene.interface->fightButton : nullptr, "FightButton");
  }
  host_.Step(1);
  if (IsShown(scene.ui->inGamePanel)) return true;
  ++misses_;
  scene.ui->StartBattle();
  host_.Step(1);
  return IsShown(scene.ui->inGamePanel);
}

void Player::SteerWithAxis(rt::Vec2 direction) {
  services::input::SetAxis(host_.runtime(), "Movement", services::input::Source::Script, direction);
}

void Player::Steer(rt::Vec2 direction) {
  const game::BuiltInterface* ui = host_.scene().interface.get();
  game::FloatingJoystick* stick = ui ? ui->joystick : nullptr;
  if (!stick || stickRefused_ || !stick->gameObject().activeInHierarchy() || !stick->background) {
    SteerWithAxis(direction);
    return;
  }
  if (!stickHeld_) {
    const rt::Vec2 rest = stick->background->screenCenter();
    host_.PointerDown(rest.x, rest.y);
    if (!stick->isHeld()) {
      // The stick did not take the press: steer without it from now on.
      host_.PointerUp(rest.x, rest.y);
      stickRefused_ = true;
      ++misses_;
      SteerWithAxis(direction);
      return;
    }
    stickHeld_ = true;
    stickBase_ = stick->background->screenCenter();  // the ring moves under the finger
  }
  const float reach = stick->radius * (ui->canvas ? ui->canvas->scaleFactor() : 1.0f);
  const rt::Vec2 p = stickBase_ + direction * (reach * kFullDeflection);
  host_.PointerMove(p.x, p.y);
}

void Player::ReleaseStick() {
  if (stickHeld_) host_.PointerUp(stickBase_.x, stickBase_.y);
  stickHeld_ = false;
  SteerWithAxis(rt::Vec2(0.0f));
}

BattleReport Player::PlayOneBattle(float maxSeconds, bool stayOnLevel) {
  const game::GameScene& scene = host_.scene();
  game::GameController& gc = *scene.gameController;
  BattleReport r;
  r.level = scene.levelController->currentLevel;
  const int32_t balanceBefore = gc.moneyCount;
  DismissCardInfo();
  StartBattle();
  const double start = host_.runtime().time().fixedTime;
  const int maxFrames = static_cast<int>(maxSeconds * 60.0f);
  for (int i = 0; i < maxFrames && !gc.gameResult; ++i) {
    Steer(AutopilotSteer(scene));
    host_.Step(1);
  }
  ReleaseStick();
  r.seconds = static_cast<float>(host_.runtime().time().fixedTime - start);
  r.decided = gc.gameResult;
  if (!r.decided) return r;
  r.won = !scene.levelController->HaveBotsInLevel();
  r.collected = gc.collectMoneyCount;

  // The result screen opens 2.5 s after the deciding fight; the wheel then
  // stops by itself within 3 s and shows the way back.
  const game::UIController& ui = *scene.ui;
  for (int i = 0; i < 60 * 15 && !IsShown(ui.wheelNextLevelBtn) && !IsShown(ui.wheelReplayBtn); ++i) host_.Step(1);
  r.multiplier = ui.GetWheelMultiplier();
  if (r.won && stayOnLevel) {
    scene.ui->WheelReplayLevel();  // no button offers this after a win
  } else {
    TapElement((r.won ? ui.wheelNextLevelBtn : ui.wheelReplayBtn).get());
  }
  host_.Step(1);
  if (gc.gameResult) {
    ++misses_;
    r.won ? scene.ui->WheelNextLevel() : scene.ui->WheelReplayLevel();
  }
  host_.Step(1);
  r.coins = gc.moneyCount - balanceBefore;
  return r;
}

}  // namespace app
