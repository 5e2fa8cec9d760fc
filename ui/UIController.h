#pragma once
// The interface service: every reference into the 2D interface, and the
// operations its buttons, toggles and drop-down call.
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "platform/runtime/GameObject.h"

namespace uikit {
class Canvas;
class Dropdown;
class Image;
class InputField;
class RectTransform;
class Text;
class Toggle;
}  // namespace uikit
namespace view {
class Camera;
}

namespace game {

class CardInfoPanel;
class CollectionEntityCard;
class EntityZone;
class EntityZoneTargetIndicator;

class UIController : public Singleton<UIController> {
 public:
  rt::Ref<uikit::Canvas> OverlayCanvas;
  rt::Ref<view::Camera> UICamera;
  rt::Ref<rt::GameObject> gameJoystick;
  std::string progressBarNextLevel = "bar_cell_next";
  std::string progressBarCurrentLevel = "bar_cell_current";
  std::string progressBarCompletedLevel = "bar_cell_done";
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
  int GetWheelMultiplier();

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

 protected:
  void Start() override;

 private:
  bool BoardBusy() const;
  int wheelWinMoney = 0;
  bool wheelIsSpining = false;
};

}  // namespace game
