#include "ui/BattleSpeedButton.h"

#include "battle/PlayerZone.h"
#include "core/GameController.h"
#include "core/Prefs.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Text.h"

namespace game {

int BattleSpeedButton::StoredSpeed() { return Prefs::Of(runtime()).GetInt(kBattleSpeedKey, 1) == 2 ? 2 : 1; }

void BattleSpeedButton::OnEnable() {
  speed_ = StoredSpeed();
  Apply();
}

// Leaving the battle panel plays the board at its own pace again.
void BattleSpeedButton::OnDisable() { runtime().time().framesPerFrame = 1; }

void BattleSpeedButton::Update() { Apply(); }

void BattleSpeedButton::Toggle() {
  speed_ = speed_ == 2 ? 1 : 2;
  Prefs::Of(runtime()).SetInt(kBattleSpeedKey, speed_);
  Apply();
}

void BattleSpeedButton::Apply() {
  // Only a battle under way runs faster: the panel also shows over the board,
  // and once the battle is decided the result plays at its own pace.
  const GameController* gc = GameController::Find(runtime());
  const PlayerZone* squad = gc ? gc->playerZone.get() : nullptr;
  const bool battle = squad && squad->circle && squad->circle->activeInHierarchy() && !gc->gameResult;
  runtime().time().framesPerFrame = battle ? speed_ : 1;
  if (uikit::Text* t = label.get()) {
    const char* text = speed_ == 2 ? "\u00d72" : "\u00d71";
    if (t->text != text) t->text = text;
  }
}

}  // namespace game
