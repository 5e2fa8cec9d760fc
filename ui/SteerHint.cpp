#include "ui/SteerHint.h"

#include "battle/PlayerZone.h"
#include "core/GameController.h"
#include "core/LevelController.h"
#include "platform/runtime/Runtime.h"
#include "platform/services/InputAxes.h"

namespace game {
namespace {
void SetShown(const rt::Ref<rt::GameObject>& o, bool shown) {
  if (o && o->activeSelf() != shown) o->SetActive(shown);
}
}  // namespace

// The battle panel is shown at each battle start, which wakes this object.
void SteerHint::OnEnable() {
  const LevelController* lc = LevelController::Instante();
  // A lost first battle is played again on level 1: the lesson comes back with it.
  teaching_ = lc && lc->globalCurrentLevel <= 1;
  steered_ = 0.0f;
  Update();
}

void SteerHint::OnDisable() { Show(false, false); }

void SteerHint::Update() {
  const GameController* gc = GameController::Instante();
  const PlayerZone* squad = gc ? gc->playerZone.get() : nullptr;
  const bool fighting = squad && squad->isFighting;
  if (gc && gc->gameResult) teaching_ = false;
  if (teaching_ && !fighting) {
    const rt::Vec2 stick = services::input::GetAxis("Movement");
    if (stick.x != 0.0f || stick.y != 0.0f) steered_ += runtime().time().deltaTime;
    if (steered_ >= kLessonSeconds) teaching_ = false;
  }
  const bool idleHandUp = idleHand && idleHand->activeInHierarchy();
  const bool lesson = teaching_ && !fighting;
  Show(lesson && !idleHandUp, lesson || idleHandUp);
}

void SteerHint::Show(bool handShown, bool captionShown) {
  SetShown(hand, handShown);
  SetShown(caption, captionShown);
}

}  // namespace game
