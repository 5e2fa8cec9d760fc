// Wheel, shop, cards and result screens: a first working version so that the
// game cycle runs end to end; the interface work completes these.
#include "board/MergeGrid.h"
#include "core/GameController.h"
#include "core/LevelController.h"
#include "core/SaveLoadManager.h"
#include "ui/UIController.h"

namespace game {

namespace {
// Coins for one unit, the same for tank and helicopter: a balance of 200 buys one and leaves 0,
// while 199 buys nothing.
constexpr int kUnitPrice = 200;
}

void UIController::SpinMultiplyWheel() {}
void UIController::WheelClaimWin() { SaveLoadManager::Instante()->SaveData(); }
void UIController::WheelDontClaimWin() {}
int UIController::GetWheelMultiplier() { return 1; }

void UIController::WheelNextLevel() {
  GameController::Instante()->gameResult = false;
  GameController::Instante()->LoadMergeGrid();
  // The bots of the level just played are cleared before NextLevel moves on.
  LevelController::Instante()->RemoveAllBots();
  LevelController::Instante()->NextLevel();
  if (resultScreenPanel) resultScreenPanel->SetActive(false);
  if (lobbyPanel) lobbyPanel->SetActive(true);
}

// Takes the same way back to the lobby as WheelNextLevel but leaves out NextLevel, so the current
// level stays.
void UIController::WheelReplayLevel() {
  GameController::Instante()->gameResult = false;
  GameController::Instante()->LoadMergeGrid();
  LevelController::Instante()->RemoveAllBots();
  if (resultScreenPanel) resultScreenPanel->SetActive(false);
  if (lobbyPanel) lobbyPanel->SetActive(true);
}

// Places a unit without checking or charging the balance.
void UIController::BuyEntityByName(const std::string& name) {
  if (BoardBusy()) return;
  MergeGrid::Instante()->AddEntity(name, -1, true);
  SaveLoadManager::Instante()->SaveData();
}

void UIController::BuyDragon() {
  GameController& gc = *GameController::Instante();
  // Every refusal comes before the coins are taken, so a full board or a short balance costs
  // nothing. A GameController must exist, as it is used unchecked.
  if (BoardBusy() || gc.moneyCount < kUnitPrice || !MergeGrid::Instante()->HaveEmptySlots()) return;
  gc.moneyCount -= kUnitPrice;
  MergeGrid::Instante()->AddEntity("TankLVL1", -1, true);
  UpdateTopPanelInfo();
  // Saved last, so that the lower balance and the new unit go into the same save: 450 coins become
  // 250 together with the tank.
  SaveLoadManager::Instante()->SaveData();
}

void UIController::BuyArcher() {
  GameController& gc = *GameController::Instante();
  if (BoardBusy() || gc.moneyCount < kUnitPrice || !MergeGrid::Instante()->HaveEmptySlots()) return;
  gc.moneyCount -= kUnitPrice;
  MergeGrid::Instante()->AddEntity("HelicopterLVL1", -1, true);
  UpdateTopPanelInfo();
  SaveLoadManager::Instante()->SaveData();
}

void UIController::ShowCardInfo(const std::string&, bool) {}
void UIController::CloseCardInfo() {}

void UIController::WinScreen() {
  if (resultScreenPanel) resultScreenPanel->SetActive(true);
  if (inGamePanel) inGamePanel->SetActive(false);
}

// Opens the same panel as a win; nothing here tells the two apart.
void UIController::LoseScreen() { WinScreen(); }

void UIController::StartBattle() {
  if (BoardBusy()) return;
  if (lobbyPanel) lobbyPanel->SetActive(false);
  if (inGamePanel) inGamePanel->SetActive(true);
  GameController::Instante()->StartBattle();
}

}  // namespace game
