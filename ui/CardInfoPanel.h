#pragma once
// The card pop-up: a unit's picture, name, description and stats, greeting a
// new card with its title or answering a press on a collection card.
#include <memory>
#include <string>

#include "board/Fwd.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Object.h"
#include "platform/ui/Fwd.h"

namespace game {

class CardInfoPanel : public rt::Component {
 public:
  // Configuration.
  std::shared_ptr<const UnitCatalog> units;  // where the shown values come from
  rt::Ref<rt::GameObject> newCardTitle;
  rt::Ref<uikit::Image> infoImg;
  rt::Ref<uikit::Text> buttonText;
  rt::Ref<uikit::Text> damageText;
  rt::Ref<uikit::Text> healthText;
  rt::Ref<uikit::Text> nameText;
  rt::Ref<uikit::Text> descriptionText;

  std::string _name;  // the unit name shown

  // Seconds a new card's pop-up holds back (a Reveal on the same object), so
  // the merged unit's pop is seen before it.
  static constexpr float kNewCardDelay = 0.6f;

  void ShowInfo(const std::string& name, const std::string& infoSprite, bool isNewCard);
};

}  // namespace game
