#include "ui/StartFightButton.h"

#include "core/GameController.h"
#include "platform/anim/Animator.h"
#include "ui/UIController.h"

namespace game {

void StartFightButton::Awake() { anim = gameObject().GetComponent<anim::Animator>(); }

void StartFightButton::FixedUpdate() {
  const GameController* gc = GameController::Find(runtime());
  if (!anim || !gc) return;
  // Fired every step on purpose: the controller ignores a request for the look it shows.
  anim->SetTrigger(gc->moneyCount < UIController::kUnitPrice ? "Blink" : "Idle");
}

}  // namespace game
