#pragma once
// An on/off switch. A click flips it; setting a different value, by a click
// or by code, notifies the listeners with the new value; setting the value it
// already has notifies nobody.
#include "platform/runtime/Object.h"
#include "platform/ui/Event.h"
#include "platform/ui/Fwd.h"
#include "platform/ui/Selectable.h"

namespace uikit {

class Toggle : public Selectable, public IPointerClickHandler {
 public:
  Event<bool> onValueChanged;
  // Optional mark shown only while on (enabled or disabled with the value).
  rt::Ref<Graphic> graphic;

  bool isOn() const { return isOn_; }
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);

  void OnPointerClick(const PointerEvent& e) override;

 private:
  void ShowGraphic();
  bool isOn_ = false;
};

}  // namespace uikit
