#pragma once
// Builds the game's whole interface on one overlay canvas (1080 x 1920
// reference, portrait) and fills the interface service's references: the
// lobby, the battle panel with its stick, the result screen with the reward
// wheel, settings, the collection, the card pop-up, the game modes, the
// tutorial hands and the debug controls. Also registers the interface's
// pooled template ("FlyCoin").
//
// The canvas takes the screen size given, which must be the main camera's,
// so that screen points of the scene (flying coins, squad markers, the merge
// hand) and of the interface agree.
#include <memory>
#include <string>
#include <vector>

#include "board/Fwd.h"
#include "core/Fwd.h"
#include "platform/runtime/Fwd.h"
#include "platform/runtime/Math.h"
#include "platform/ui/Fwd.h"
#include "ui/Fwd.h"

namespace game {

inline constexpr const char* kFlyCoinTemplate = "FlyCoin";

struct BuiltInterface {
  uikit::Canvas* canvas = nullptr;
  UIController* ui = nullptr;
  TutorialController* tutorial = nullptr;
  TutorialMergeHand* mergeHand = nullptr;
  UIHoverListener* hover = nullptr;
  FloatingJoystick* joystick = nullptr;  // on the object "Movement", UIController.gameJoystick
  // Pool entries the scene must add (template name = entry name).
  std::vector<std::string> pooledTemplates;

  // The controls, for the scene's wiring and for tests that press them.
  uikit::Button* fightButton = nullptr;
  uikit::Button* buyTankButton = nullptr;
  uikit::Button* buyHelicopterButton = nullptr;
  uikit::Button* settingsButton = nullptr;
  uikit::Button* collectionButton = nullptr;
  uikit::Button* gameModesButton = nullptr;
  uikit::Button* settingsCloseButton = nullptr;
  uikit::Button* collectionCloseButton = nullptr;
  uikit::Button* gameModesCloseButton = nullptr;
  uikit::Button* tankTabButton = nullptr;
  uikit::Button* helicopterTabButton = nullptr;
  uikit::Button* cardInfoButton = nullptr;
  uikit::Button* claimButton = nullptr;
  uikit::Button* noThanksButton = nullptr;
  uikit::Button* nextLevelButton = nullptr;
  uikit::Button* replayButton = nullptr;
  uikit::Button* battleSpeedButton = nullptr;  // x1 / x2, on the battle panel
  uikit::Toggle* soundToggle = nullptr;
  uikit::Toggle* vibrationToggle = nullptr;
  // Debug controls (shown only in debug mode).
  uikit::InputField* debugMoneyField = nullptr;
  uikit::Button* debugSetMoneyButton = nullptr;
  uikit::Dropdown* debugPlatformDropdown = nullptr;
  uikit::Button* debugNextLevelButton = nullptr;
  uikit::Button* debugPrevLevelButton = nullptr;
  uikit::Button* debugClearBoardButton = nullptr;
};

struct InterfaceOptions {
  rt::Transform* parent = nullptr;  // the scene's root; the interface wakes with it
  rt::Vec2 screenSize{1080.0f, 1920.0f};
  // The units: the collection has a card for each unit of the player's two
  // families, and the cards and the card pop-up show their values.
  std::shared_ptr<const UnitCatalog> units;
};

BuiltInterface BuildInterface(rt::Runtime& runtime, const SceneTuning& tuning, const InterfaceOptions& options = {});

// The "FlyCoin" template alone (BuildInterface registers it too).
void RegisterInterfaceTemplates(rt::Runtime& runtime, const SceneTuning& tuning);

}  // namespace game
