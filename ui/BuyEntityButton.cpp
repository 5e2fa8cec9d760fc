/*
 * Compares the player's money with the unit price on every fixed step and switches the two panels
 * and the price colour to match; debug mode counts as affordable at any balance.
 */
#include "ui/BuyEntityButton.h"

#include "core/GameController.h"
#include "platform/ui/Text.h"
#include "ui/UIController.h"

namespace game {

void BuyEntityButton::FixedUpdate() {
  const GameController* gc = GameController::Find(runtime());
  if (!gc) return;
  const bool affordable = gc->moneyCount >= UIController::kUnitPrice || gc->DebugMode;
  if (activePanel) activePanel->SetActive(affordable);
  if (unactivePanel) unactivePanel->SetActive(!affordable);
  if (priceText) priceText->color = affordable ? rt::Vec4(1.0f, 1.0f, 1.0f, 1.0f) : rt::Vec4(0.5f, 0.5f, 0.5f, 1.0f);
}

}  // namespace game
