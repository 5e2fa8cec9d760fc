#pragma once
// One card of the collection: the unit's damage and health once a unit of its
// name has stood on the board, question marks and a lock before.
#include <memory>
#include <string>

#include "board/Fwd.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Object.h"
#include "platform/ui/Fwd.h"

namespace game {

class CollectionEntityCard : public rt::Component {
 public:
  // Configuration.
  std::shared_ptr<const UnitCatalog> units;  // where the shown values come from
  std::string entityName;
  std::string infoSprite;  // picture of the pop-up
  rt::Ref<rt::GameObject> lockedPanel;
  rt::Ref<uikit::Text> damageText;
  rt::Ref<uikit::Text> healthText;
  std::string cardSprite;  // picture of the card that flies after a new card

  void UpdateState();
  void OnClick();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  rt::Ref<uikit::Button> button_;
  int clickListener_ = 0;
};

}  // namespace game
