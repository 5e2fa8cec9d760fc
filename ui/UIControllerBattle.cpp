// The interface around a battle: its start from the board, the hint hand for
// an idle player, and the win and lose screens that hand over to the wheel.
#include "battle/PlayerZone.h"
#include "core/GameSounds.h"

#include "board/MergeGrid.h"
#include "board/TutorialController.h"
#include "core/GameController.h"
#include "platform/runtime/Runtime.h"
#include "platform/services/InputAxes.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/UIController.h"

namespace game {
namespace {
void Show(const rt::Ref<rt::GameObject>& o, bool shown) {
  if (o) o->SetActive(shown);
}
bool Shown(const rt::Ref<rt::GameObject>& o) { return o && o->activeInHierarchy(); }
}  // namespace

void UIController::StartBattle() {
  // Leaves before anything changes, so a refused start keeps the tutorial step, the panels and the
  // battle as they were.
  if (BoardBusy()) return;
  if (TutorialController* tutorial = TutorialController::Find(runtime()); tutorial && tutorial->currentStep == 2)
    tutorial->NextStep();
  if (flyCard) flyCard->gameObject().SetActive(false);
  // Must be active before TutorialHand starts, because that sequence ends as soon as it finds this
  // panel hidden.
  Show(inGamePanel, true);
  if (GameController* gc = GameController::Find(runtime())) gc->StartBattle();
  Show(lobbyPanel, false);
  Show(tutorialHand, false);
  StartSequence(TutorialHand());
}

// Counts idle time once per fixed step and shows the hand when it reaches timeToShowTutorial.
// Stick movement, a fighting squad or open settings put the count back to zero and hide the hand,
// so the full wait starts again.
rt::Sequence UIController::TutorialHand() {
  float time = 0.0f;
  for (;;) {
    const GameController* gc = GameController::Find(runtime());
    if (!Shown(inGamePanel) || (gc && gc->gameResult)) co_return;
    time += runtime().time().deltaTime;
    const rt::Vec2 stick = services::input::GetAxis(runtime(), "Movement");
    const PlayerZone* squad = gc ? gc->playerZone.get() : nullptr;
    if (stick.x != 0.0f || stick.y != 0.0f || (squad && squad->isFighting) || Shown(settingsPanel)) {
      time = 0.0f;
      if (Shown(tutorialHand)) Show(tutorialHand, false);
    }
    if (time >= timeToShowTutorial) Show(tutorialHand, true);
    co_await rt::NextFixedStep{};
  }
}

void UIController::WinScreen() { ResultScreen(true); }

void UIController::LoseScreen() { ResultScreen(false); }

void UIController::ResultScreen(bool won) {
  PlaySfx(runtime(), won ? Sfx::Win : Sfx::Lose);
  const GameController* gc = GameController::Find(runtime());
  if (wheelWinMoneyText) wheelWinMoneyText->text = std::to_string(gc ? gc->collectMoneyCount : 0);
  Show(resultScreenPanel, true);
  Show(resultWinTitle, won);
  Show(resultLoseTitle, !won);
  // SpinMultiplyWheel returns at once while this flag is set, so it has to be cleared before the
  // call at the end.
  wheelIsSpining = false;
  DisableAllCoinInScreen();
  if (wheelStopper) wheelStopper->transform().SetLocalRotation(rt::IdentityQuat());
  ResetWheelLook();
  // All four buttons start hidden; WheelClaimWin later shows next level or replay, depending on
  // which result title is visible.
  Show(wheelNoThanksBtn, false);
  Show(wheelClaimBtn, false);
  Show(wheelNextLevelBtn, false);
  Show(wheelReplayBtn, false);
  // Hiding this panel also ends a TutorialHand that is still running.
  Show(inGamePanel, false);
  SpinMultiplyWheel();
}

void UIController::DisableAllCoinInScreen() {
  for (auto& coin : allCoinsInScreen)
    if (coin) coin->SetActive(false);
  // Emptied after hiding, so the next call touches only coins added since.
  allCoinsInScreen.clear();
}

}  // namespace game
