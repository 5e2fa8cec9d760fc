#include "ui/CardInfoPanel.h"

#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/Motion.h"
#include "ui/UnitStats.h"

namespace game {

void CardInfoPanel::ShowInfo(const std::string& name, const std::string& infoSprite, bool isNewCard) {
  _name = name;
  UnitStats stats;
  // A name the catalogue does not hold has nothing true to show: question
  // marks and no picture rather than another unit's values.
  KeepSpareForCard(runtime(), name);
  const bool known = ReadUnitStats(units.get(), name, stats);
  if (damageText) damageText->text = known ? std::to_string(stats.damage) : "???";
  if (healthText) healthText->text = known ? std::to_string(stats.health) : "???";
  if (nameText) nameText->text = known ? stats.infoName : "???";
  if (descriptionText) descriptionText->text = known ? stats.infoDescription : "???";
  if (infoImg) {
    infoImg->sprite = known ? infoSprite : std::string();
    infoImg->SetEnabled(known);
  }
  if (buttonText) buttonText->text = isNewCard ? "Get it!" : "OK";
  if (newCardTitle) newCardTitle->SetActive(isNewCard);
  // A new card waits a moment so that the merge that made it is seen first.
  if (Reveal* reveal = gameObject().GetComponent<Reveal>()) reveal->Play(isNewCard ? kNewCardDelay : 0.0f);
}

}  // namespace game
