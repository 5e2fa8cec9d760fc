#pragma once
// The look of a buy button: bright while the purchase is affordable, grey
// otherwise. It never changes whether the button can be pressed.
#include "platform/runtime/Component.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Object.h"
#include "platform/ui/Fwd.h"

namespace game {

class BuyEntityButton : public rt::Component {
 public:
  // Configuration.
  rt::Ref<uikit::Text> priceText;
  rt::Ref<rt::GameObject> activePanel;
  rt::Ref<rt::GameObject> unactivePanel;

 protected:
  void FixedUpdate() override;
};

}  // namespace game
