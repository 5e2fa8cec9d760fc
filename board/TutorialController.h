#pragma once
// The first-launch tutorial: buy a tank, merge the two tanks, start a fight.
// It shows a hand for the current action and lets only that action's button
// be pressed. It ends for good with the merge: "first_tutorial" is stored then.
#include "board/Fwd.h"
#include "core/Singleton.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Object.h"
#include "platform/ui/Fwd.h"

namespace game {

class TutorialController : public Singleton<TutorialController> {
 public:
  // Configuration.
  rt::Ref<rt::GameObject> buyDragonHand;
  rt::Ref<rt::GameObject> startFightHand;
  rt::Ref<TutorialMergeHand> mergeHand;

  int currentStep = 0;

  // The five buttons the steps lock and unlock (scene configuration).
  void SetButtons(uikit::Button* startFight, uikit::Button* collection, uikit::Button* settings,
                  uikit::Button* buyArcher, uikit::Button* buyDragon);

  void NextStep();
  // -1 once the tutorial is done ("first_tutorial" exists), else currentStep.
  int GetCurrentStep() const;

 protected:
  void Start() override;

 private:
  void FirstTutorial();
  void SetInteractable(bool startFight, bool collection, bool settings, bool buyArcher, bool buyDragon);

  rt::Ref<uikit::Button> startFightBtn;
  rt::Ref<uikit::Button> collectionBtn;
  rt::Ref<uikit::Button> settingsBtn;
  rt::Ref<uikit::Button> buyArcherBtn;
  rt::Ref<uikit::Button> buyDragonBtn;
};

}  // namespace game
