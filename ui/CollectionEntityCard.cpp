/*
 * Shows a unit's stats or a locked look, decided by a stored flag under the unit's name and
 * refreshed whenever the card is enabled. A press asks the UI controller for the pop-up, whether
 * or not the card is unlocked.
 */
#include "ui/CollectionEntityCard.h"

#include "core/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "ui/UIController.h"
#include "ui/UnitStats.h"

namespace game {

void CollectionEntityCard::Awake() {
  button_ = gameObject().GetComponentInChildren<uikit::Button>(true);
  if (button_) clickListener_ = button_->onClick.AddListener([this] { OnClick(); });
}

void CollectionEntityCard::OnEnable() { UpdateState(); }

void CollectionEntityCard::OnDestroy() {
  // The listener captures this card, so it must be removed before the card goes away; 0 means none
  // was added.
  if (button_ && clickListener_ != 0) button_->onClick.RemoveListener(clickListener_);
  clickListener_ = 0;
}

void CollectionEntityCard::UpdateState() {
  UnitStats stats;
  // Only a stored value of exactly 1 unlocks; a missing entry reads as 0.
  bool unlocked = Prefs::Of(runtime()).GetInt(entityName, 0) == 1;
  if (unlocked) {
    KeepSpareForCard(runtime(), entityName);
    // A name the catalogue does not hold shows like a locked card: nothing to show.
    unlocked = ReadUnitStats(units.get(), entityName, stats);
  }
  if (damageText) damageText->text = unlocked ? std::to_string(stats.damage) : "???";
  if (healthText) healthText->text = unlocked ? std::to_string(stats.health) : "???";
  if (lockedPanel) lockedPanel->SetActive(!unlocked);
}

void CollectionEntityCard::OnClick() {
  if (UIController* ui = UIController::Find(runtime())) ui->ShowCardInfo(entityName, false);
}

}  // namespace game
