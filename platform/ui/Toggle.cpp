/*
 * Stores the switch's value and matches the mark to it before any listener is called, so a
 * listener that reads isOn() sees the new state.
 */
#include "platform/ui/Toggle.h"

#include "platform/ui/Graphic.h"

namespace uikit {

void Toggle::SetIsOn(bool on) {
  if (on == isOn_) return;
  isOn_ = on;
  ShowGraphic();
  onValueChanged.Invoke(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
  isOn_ = on;
  ShowGraphic();
}

void Toggle::ShowGraphic() {
  if (Graphic* g = graphic.get()) g->SetEnabled(isOn_);
}

void Toggle::OnPointerClick(const PointerEvent&) {
  if (interactable && isActiveAndEnabled()) SetIsOn(!isOn_);
}

}  // namespace uikit
