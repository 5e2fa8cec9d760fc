#include "ui/SteerHint.h"

#include "battle/PlayerZone.h"
#include "core/GameController.h"
#include "core/LevelController.h"
#include "platform/runtime/Runtime.h"
#include "platform/services/InputAxes.h"
#include "platform/ui/Text.h"
#include "ui/internal/Widgets.h"

namespace game {
namespace {
void SetShown(const rt::Ref<rt::GameObject>& o, bool shown) {
  if (o && o->activeSelf() != shown) o->SetActive(shown);
}
}  // namespace

// The battle panel is shown at each battle start, which wakes this object.
void SteerHint::OnEnable() {
  const LevelController* lc = LevelController::Find(runtime());
  // A lost first battle is played again on level 1: the lesson comes back with it.
  phase_ = lc && lc->globalCurrentLevel <= 1 ? Phase::Steer : Phase::Done;
  seconds_ = 0.0f;
  Update();
}

void SteerHint::OnDisable() { Show(false, nullptr); }

void SteerHint::Update() {
  const GameController* gc = GameController::Find(runtime());
  const PlayerZone* squad = gc ? gc->playerZone.get() : nullptr;
  const bool fighting = squad && squad->isFighting;
  const float dt = runtime().time().deltaTime;
  if ((gc && gc->gameResult) || (fighting && phase_ == Phase::Hunt)) phase_ = Phase::Done;
  if (phase_ == Phase::Steer && !fighting) {
    const rt::Vec2 stick = services::input::GetAxis(runtime(), "Movement");
    if (stick.x != 0.0f || stick.y != 0.0f) seconds_ += dt;
    if (seconds_ >= kLessonSeconds) phase_ = Phase::Hunt, seconds_ = 0.0f;
  } else if (phase_ == Phase::Hunt && (seconds_ += dt) >= kHuntSeconds) {
    phase_ = Phase::Done;
  }
  const bool idleHandUp = idleHand && idleHand->activeInHierarchy();
  if (idleHandUp)
    Show(false, kSteerLine);
  else if (fighting || phase_ == Phase::Done)
    Show(false, nullptr);
  else
    Show(phase_ == Phase::Steer, phase_ == Phase::Steer ? kSteerLine : kHuntLine);
}

void SteerHint::Show(bool handShown, const char* line) {
  SetShown(hand, handShown);
  uikit::Text* text = label.get();
  if (!text) return;
  rt::Transform* pill = text->transform().parent();
  if (pill && pill->gameObject().activeSelf() != (line != nullptr)) pill->gameObject().SetActive(line != nullptr);
  // Only on a change: fitting the pill measures the text.
  if (line && line != shownLine_) ui::FitCaption(*text, line);
  shownLine_ = line ? line : shownLine_;
}

}  // namespace game
