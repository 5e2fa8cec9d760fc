#pragma once
// The base of the controls a player presses: the interactable flag and the
// looks that follow it. The draw list multiplies the whole element (its
// picture, label and icons) by `tint()`: dimmed while not interactable,
// darker while held.
#include "platform/runtime/Component.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/Types.h"

namespace uikit {

class Selectable : public rt::Component, public IPointerDownHandler, public IPointerUpHandler {
 public:
  // A control that is not interactable still takes presses (they do not reach
  // the scene) but does nothing with them.
  bool interactable = true;
  Color normalTint = kWhite;
  Color pressedTint{0.78f, 0.78f, 0.78f, 1.0f};
  Color disabledTint{0.6f, 0.6f, 0.6f, 0.7f};

  bool isPressed() const { return pressed_ && interactable; }
  Color tint() const;

  // Called by the event system when it selects this control (a press on it)
  // and when the selection moves elsewhere.
  virtual void OnSelect() {}
  virtual void OnDeselect() {}

  void OnPointerPress(const PointerEvent& e) override;
  void OnPointerRelease(const PointerEvent& e) override;

 protected:
  void OnDisable() override;

 private:
  bool pressed_ = false;
};

}  // namespace uikit
