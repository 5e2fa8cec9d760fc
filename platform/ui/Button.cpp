/*
 * Invokes onClick, judging interactable when the click arrives, not at the press.
 */
#include "platform/ui/Button.h"

namespace uikit {

void Button::OnPointerClick(const PointerEvent&) {
  if (interactable && isActiveAndEnabled()) onClick.Invoke();
}

}  // namespace uikit
