/*
 * Runs the tutorial as a counter: Start opens step 0 unless the stored key exists, and each
 * NextStep call leaves the current step, swapping hands and button locks for the next. SetButtons
 * has to come before Start, because the first locks are set there and a button not yet given is
 * skipped. The key is stored when step 1 ends, so closing the game before the merge begins the
 * tutorial again.
 */
#include "board/TutorialController.h"

#include "board/TutorialMergeHand.h"
#include "core/Prefs.h"
#include "platform/ui/Button.h"

namespace game {
namespace {
void Show(const rt::Ref<rt::GameObject>& o, bool shown) {
  if (o) o->SetActive(shown);
}
}  // namespace

void TutorialController::SetButtons(uikit::Button* startFight, uikit::Button* collection, uikit::Button* settings,
                                    uikit::Button* buyArcher, uikit::Button* buyDragon) {
  startFightBtn = startFight;
  collectionBtn = collection;
  settingsBtn = settings;
  buyArcherBtn = buyArcher;
  buyDragonBtn = buyDragon;
}

void TutorialController::Start() {
  if (!Prefs::Of(runtime()).HasKey(prefkey::kFirstTutorial)) FirstTutorial();
}

// The key outranks the counter: leaving step 1 makes currentStep 2, yet this returns -1 from then
// on.
int TutorialController::GetCurrentStep() const { return Prefs::Of(runtime()).HasKey(prefkey::kFirstTutorial) ? -1 : currentStep; }

void TutorialController::FirstTutorial() {
  currentStep = 0;
  Show(buyDragonHand, true);
  SetInteractable(false, false, false, false, true);
}

void TutorialController::NextStep() {
  const int left = currentStep++;
  switch (left) {
    case 0:  // the first tank is being bought
      Show(buyDragonHand, false);
      if (mergeHand) mergeHand->gameObject().SetActive(true);
      // The other four buttons are still locked from step 0, so this leaves all five locked during
      // the merge step.
      if (buyDragonBtn) buyDragonBtn->interactable = false;
      break;
    case 1:  // the first merge has finished
      Show(startFightHand, true);
      if (mergeHand) mergeHand->gameObject().SetActive(false);
      SetInteractable(true, true, true, true, true);
      Prefs::Of(runtime()).SetInt(prefkey::kFirstTutorial, 1);
      break;
    case 2:  // the fight button
      Show(startFightHand, false);
      break;
    default:
      break;
  }
}

void TutorialController::SetInteractable(bool startFight, bool collection, bool settings, bool buyArcher,
                                         bool buyDragon) {
  if (startFightBtn) startFightBtn->interactable = startFight;
  if (collectionBtn) collectionBtn->interactable = collection;
  if (settingsBtn) settingsBtn->interactable = settings;
  if (buyArcherBtn) buyArcherBtn->interactable = buyArcher;
  if (buyDragonBtn) buyDragonBtn->interactable = buyDragon;
}

}  // namespace game
