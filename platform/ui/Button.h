#pragma once
// A push button: a press and a release on the same button, while it is
// interactable, calls the click listeners.
#include "platform/ui/Event.h"
#include "platform/ui/Selectable.h"

namespace uikit {

class Button : public Selectable, public IPointerClickHandler {
 public:
  Event<> onClick;

  void OnPointerClick(const PointerEvent& e) override;
};

}  // namespace uikit
