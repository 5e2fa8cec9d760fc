#pragma once
// The interface service: every reference into the 2D interface, and the
// operations its buttons, toggles and drop-down call.
//
// Sources: UIController.cpp (top panel, panels, settings, debug controls,
// squad indicators), UIControllerWheel.cpp (reward wheel),
// UIControllerShop.cpp (shop, card pop-up), UIControllerBattle.cpp (battle
// start, hint hand, result screens), UIControllerLook.cpp (bursts and pulses).
#include <cstdint>
#include <string>
#include <vector>

#include "battle/Fwd.h"
#include "board/Fwd.h"
#include "core/Singleton.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Sequence.h"
#include "platform/ui/Fwd.h"
#include "platform/view/Fwd.h"
#include "ui/Fwd.h"

namespace game {

class UIController : public Singleton<UIController> {
 public:
  // The price of a unit, whichever family: the shop's price, the buy buttons'
  // affordability threshold and the fight button's blink threshold.
  static constexpr int32_t kUnitPrice = 200;

  // Configuration.
  rt::Ref<uikit::Canvas> OverlayCanvas;
  rt::Ref<view::Camera> UICamera;
  rt::Ref<rt::GameObject> gameJoystick;
  std::string progressBarNextLevel;
  std::string progressBarCurrentLevel;
  std::string progressBarCompletedLevel;
  std::vector<rt::Ref<CollectionEntityCard>> collectionCards;
  std::vector<rt::Ref<rt::GameObject>> debugPanels;
  rt::Ref<uikit::Dropdown> platformStateDropdown;
  std::vector<rt::Ref<uikit::Image>> progressBarLevels;
  rt::Ref<uikit::Image> flyCard;
  rt::Ref<rt::GameObject> tutorialHand;
  rt::Ref<rt::GameObject> wheelClaimBtn;
  rt::Ref<rt::GameObject> wheelNextLevelBtn;
  rt::Ref<rt::GameObject> wheelNoThanksBtn;
  rt::Ref<rt::GameObject> wheelReplayBtn;
  rt::Ref<rt::GameObject> wheelParticle;
  rt::Ref<rt::GameObject> resultWinTitle;
  rt::Ref<rt::GameObject> resultLoseTitle;
  rt::Ref<rt::GameObject> cardInfoParticle;
  rt::Ref<rt::GameObject> collectionKnob;
  rt::Ref<uikit::RectTransform> wheelStopper;
  rt::Ref<uikit::RectTransform> balanceCoin;
  rt::Ref<uikit::Toggle> soundToggle;
  rt::Ref<uikit::Toggle> vibrationToggle;
  rt::Ref<uikit::Text> levelText;
  rt::Ref<uikit::Text> moneyText;
  rt::Ref<uikit::Text> wheelClaimBtnText;
  rt::Ref<uikit::Text> wheelWinMoneyText;
  rt::Ref<uikit::InputField> debugMoneyInputField;
  float timeToShowTutorial = 6.0f;
  rt::Ref<rt::GameObject> lobbyPanel;
  rt::Ref<rt::GameObject> inGamePanel;
  rt::Ref<rt::GameObject> settingsPanel;
  rt::Ref<rt::GameObject> resultScreenPanel;
  rt::Ref<rt::GameObject> collectionPanel;
  rt::Ref<rt::GameObject> gameModesPanel;
  rt::Ref<CardInfoPanel> cardInfoPanel;

  int platformState = 0;
  std::vector<rt::Ref<rt::GameObject>> allCoinsInScreen;

  // The look around the rules (UIControllerLook.cpp): nothing here changes
  // what the game does, only what the player sees of it.
  rt::Ref<PopBurst> boardBurst;    // a merge's or a purchase's flash and sparks
  rt::Ref<Pulse> balancePulse;     // the coin pill swelling as coins come in
  // A unit placed with its arrival effect: a burst over it, and for a
  // purchase the coin pill's pulse.
  void CelebrateUnit(Entity& ent, bool merged);
  // The wheel's labels in sector order, and what shows its win: the winning
  // sector's light, a badge with the multiplier over it, sparks, the
  // winnings' pulse and the balance counting up.
  std::vector<rt::Ref<uikit::Text>> wheelSectorLabels;
  rt::Ref<uikit::RectTransform> wheelWinGlow;
  rt::Ref<rt::GameObject> wheelWinBadge;
  rt::Ref<uikit::Text> wheelWinBadgeText;
  rt::Ref<PopBurst> wheelBurst;
  rt::Ref<Pulse> winningsPulse;
  rt::Ref<RollingNumber> balanceRoll;
  void CelebrateWheel(int32_t balanceBefore);
  void ResetWheelLook();

  // Top panel, panels, settings, debug controls, squad indicators.
  void UpdateTopPanelInfo();
  void ChangePlatformState();
  void OnSwitchSound();
  void OnSwitchVibration();
  void SetMoney();
  void OpenSettings();
  void OpenEntityCollection();
  void OpenGameModes();
  EntityZoneTargetIndicator* AddTargetIndicator(EntityZone& target, bool playerIndicator);

  // Reward wheel.
  void SpinMultiplyWheel();
  void WheelClaimWin();
  void WheelDontClaimWin();
  void WheelNextLevel();
  void WheelReplayLevel();
  // The multiplier under the pointer's current angle.
  int GetWheelMultiplier() const;
  // The multiplier of a pointer angle in degrees (0 to 360): 1, 2 or 3.
  static int WheelMultiplierAt(float degrees);

  // Shop.
  void BuyArcher();
  void BuyDragon();
  void BuyEntityByName(const std::string& _name);

  // Collection and card pop-up.
  void ShowCardInfo(const std::string& _name, bool isNewCard);
  void CloseCardInfo();

  // Result screens and the fight button.
  void WinScreen();
  void LoseScreen();
  void StartBattle();

  // True while the interface has the pointer for the board's drag handling:
  // the pointer is over an element, or a panel that covers the board is open.
  bool IsBlockingBoardPointer() const;

 protected:
  void Start() override;

 private:
  bool BoardBusy() const;
  void Buy(const std::string& entityName, bool tutorialStep);
  void ResultScreen(bool won);
  void DisableAllCoinInScreen();
  void BackToBoard(bool nextLevel);
  rt::Sequence WheelSpin();
  rt::Sequence TutorialHand();

  int32_t wheelWinMoney = 0;
  bool wheelIsSpining = false;
};

}  // namespace game
