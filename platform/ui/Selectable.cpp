/*
 * Tracks whether the control is held and picks its tint from that; being not interactable outranks
 * being held.
 */
#include "platform/ui/Selectable.h"

namespace uikit {

Color Selectable::tint() const {
  if (!interactable) return disabledTint;
  return pressed_ ? pressedTint : normalTint;
}

// A press that begins while not interactable never counts as held, even if the control becomes
// interactable before the release.
void Selectable::OnPointerPress(const PointerEvent&) { pressed_ = interactable; }
void Selectable::OnPointerRelease(const PointerEvent&) { pressed_ = false; }
void Selectable::OnDisable() { pressed_ = false; }

}  // namespace uikit
