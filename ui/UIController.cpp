/*
 * This part of the interface service carries values between the widgets and the game: Start
 * restores the switches from the preferences, the switch handlers write them back, and
 * UpdateTopPanelInfo redraws the level, balance and progress from the controllers. Other services
 * are looked up at the time of each call, and work that needs an absent one is skipped or falls
 * back to a default. The top panel is not polled here, so SetMoney refreshes it after changing the
 * balance.
 */
#include "ui/UIController.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>

#include "battle/EntityZone.h"
#include "battle/EntityZoneTargetIndicator.h"
#include "board/MergeGrid.h"
#include "core/AudioManager.h"
#include "core/GameController.h"
#include "core/LevelController.h"
#include "core/ObjectPooling.h"
#include "core/Prefs.h"
#include "core/SaveLoadManager.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "ui/FloatingJoystick.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/view/Camera.h"
#include "ui/CardInfoPanel.h"
#include "ui/UIHoverListener.h"

namespace game {
namespace {
// Asks about the whole hierarchy: a panel that is active itself but sits under a hidden parent
// does not count as shown.
bool Shown(const rt::Ref<rt::GameObject>& o) { return o && o->activeInHierarchy(); }

// A 32-bit decimal integer with an optional sign and blanks around it.
bool ParseInt32(const std::string& text, int32_t& out) {
  const size_t b = text.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return false;
  const size_t e = text.find_last_not_of(" \t\r\n");
  const std::string core = text.substr(b, e - b + 1);
  // Index of the first digit, past a sign if there is one. A lone "+" or "-" has nothing there and
  // is refused below.
  const size_t digits = (core[0] == '+' || core[0] == '-') ? 1 : 0;
  if (digits >= core.size() || core.find_first_not_of("0123456789", digits) != std::string::npos) return false;
  // strtoll sets errno on overflow but does not clear it on success, so an older error would
  // otherwise reject a good number. The range test then catches values that fit long long but not
  // 32 bits, such as 3000000000.
  errno = 0;
  const long long v = std::strtoll(core.c_str(), nullptr, 10);
  if (errno != 0 || v < INT32_MIN || v > INT32_MAX) return false;
  // Written only on success; after a failure the caller's value is unchanged.
  out = static_cast<int32_t>(v);
  return true;
}
}  // namespace

void UIController::Start() {
  platformState = 1;
  // A different value notifies the listeners as a press would, so the
  // switches' handles follow.
  if (soundToggle) soundToggle->SetIsOn(Prefs::Of(runtime()).GetInt(prefkey::kSound, 0) == 1);
  // Both settings read as 0 when nothing is stored, so the switches start off.
  if (vibrationToggle) vibrationToggle->SetIsOn(Prefs::Of(runtime()).GetInt(prefkey::kVibration, 0) == 1);
  if (GameController::Find(runtime()) && GameController::Of(runtime()).DebugMode)
    for (auto& p : debugPanels)
      if (p) p->SetActive(true);
  // The top panel shows the saved balance from the first frame on, whichever
  // service's first frame ran first.
  UpdateTopPanelInfo();
}

// The three Open methods ask this first, so a panel does not open over a merge or a drag in
// progress. Without a grid the board counts as idle.
bool UIController::BoardBusy() const {
  const MergeGrid* grid = MergeGrid::Find(runtime());
  return grid && (grid->isMerging || grid->isDrag);
}

bool UIController::IsBlockingBoardPointer() const {
  const UIHoverListener* hover = UIHoverListener::Find(runtime());
  return (hover && hover->isUIOverride) || Shown(settingsPanel) || Shown(gameModesPanel) ||
         Shown(collectionPanel) || (cardInfoPanel && cardInfoPanel->gameObject().activeInHierarchy());
}

void UIController::UpdateTopPanelInfo() {
  const LevelController* lc = LevelController::Find(runtime());
  const GameController* gc = GameController::Find(runtime());
  const int level = lc ? lc->currentLevel : 1;
  if (levelText) levelText->text = "LEVEL " + std::to_string(level);
  if (moneyText && gc) moneyText->text = std::to_string(gc->moneyCount);
  // Levels start at 1; the modulo is taken on a non-negative number all the same.
  const int current = ((level - 1) % 5 + 5) % 5;
  // The bar shows the current group of five levels. On level 7 `current` is 1: the first cell is
  // completed, the second current, the other three still to come. Level 6 starts the row afresh.
  for (int i = 0; i < 5 && i < static_cast<int>(progressBarLevels.size()); ++i) {
    uikit::Image* cell = progressBarLevels[static_cast<size_t>(i)].get();
    if (!cell) continue;
    cell->sprite = i < current ? progressBarCompletedLevel : (i == current ? progressBarCurrentLevel : progressBarNextLevel);
  }
  if (collectionKnob)
    collectionKnob->SetActive(Prefs::Of(runtime()).GetInt(prefkey::kNewTankCards, 0) > 0 ||
                              Prefs::Of(runtime()).GetInt(prefkey::kNewHelicopterCards, 0) > 0);
}

void UIController::ChangePlatformState() {
  if (platformStateDropdown) platformState = platformStateDropdown->value();
}

void UIController::OnSwitchSound() {
  // Stored before UpdateSettings is called, so the new value is already in the preferences by
  // then. A missing toggle is stored as off.
  Prefs::Of(runtime()).SetInt(prefkey::kSound, soundToggle && soundToggle->isOn() ? 1 : 0);
  if (AudioManager* audio = AudioManager::Find(runtime())) audio->UpdateSettings();
}

void UIController::OnSwitchVibration() {
  Prefs::Of(runtime()).SetInt(prefkey::kVibration, vibrationToggle && vibrationToggle->isOn() ? 1 : 0);
}

void UIController::SetMoney() {
  int32_t value = 0;
  // Text that does not parse leaves the balance, the panel and the save untouched.
  if (!debugMoneyInputField || !ParseInt32(debugMoneyInputField->text(), value)) return;
  GameController* gc = GameController::Find(runtime());
  if (!gc) return;
  // The balance must be set before the refresh, which reads it back from the controller.
  gc->moneyCount = value;
  UpdateTopPanelInfo();
  if (SaveLoadManager* save = SaveLoadManager::Find(runtime())) save->SaveData();
}

void UIController::OpenSettings() {
  if (!BoardBusy() && settingsPanel) settingsPanel->SetActive(true);
}

void UIController::OpenEntityCollection() {
  if (!BoardBusy() && collectionPanel) collectionPanel->SetActive(true);
}

void UIController::OpenGameModes() {
  if (!BoardBusy() && gameModesPanel) gameModesPanel->SetActive(true);
}

// Takes an indicator from the pool, under the name for the player's or the enemy's kind, and binds
// it to `target`. The result is null when there is no pool, the pool gives no object, or the
// object lacks the indicator component; callers must check.
EntityZoneTargetIndicator* UIController::AddTargetIndicator(EntityZone& target, bool playerIndicator) {
  ObjectPooling* pool = ObjectPooling::Find(runtime());
  if (!pool) return nullptr;
  rt::GameObject* o = pool->GetObject(playerIndicator ? "PlayerZoneTargetIndicator" : "EnemyZoneTargetIndicator", true);
  if (!o) return nullptr;
  if (inGamePanel) o->transform().SetParent(&inGamePanel->transform(), false);
  auto* indicator = o->GetComponent<EntityZoneTargetIndicator>();
  // The stick is handed over before InitialiseTargetIndicator, so it is already set when that
  // runs. Without a joystick the indicator is still initialised.
  if (indicator && gameJoystick)
    if (auto* stick = gameJoystick->GetComponent<FloatingJoystick>()) indicator->stick = stick->background;
  if (indicator) indicator->InitialiseTargetIndicator(&target, view::Camera::Main(runtime()), OverlayCanvas.get());
  return indicator;
}

}  // namespace game
