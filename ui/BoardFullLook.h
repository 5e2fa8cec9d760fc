#pragma once
// The buy buttons' look while the board has no free slot: the same grey as
// when coins are short, laid over the button above whatever BuyEntityButton
// shows (that component keeps its own rule and never looks at the board).
// A tap on a full board's button gives the only sign of the refusal there is:
// a light shake of the view.
#include "platform/runtime/Component.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Object.h"
#include "ui/Fwd.h"

namespace game {

class BoardFullLook : public rt::Component {
 public:
  rt::Ref<rt::GameObject> fullPanel;  // shown while the board is full
  rt::Ref<ViewShake> shake;

  // The button's click: shakes when the board is full and the board is not busy.
  void OnPressed();

 protected:
  void FixedUpdate() override;
};

}  // namespace game
