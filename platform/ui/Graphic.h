#pragma once
// Something drawn on the interface: a colour, whether it takes presses, and
// what it adds to the draw list. Drawn only while active and enabled; a
// disabled graphic also stops taking presses.
#include "platform/runtime/Component.h"
#include "platform/runtime/Math.h"
#include "platform/runtime/Transform.h"
#include "platform/ui/Fwd.h"
#include "platform/ui/Types.h"

namespace uikit {

// A flag the hover cast reads: a write that changes it counts as a change of
// the interface (see rt::Transform::interfaceChanges). Reads and writes as a bool.
class InterfaceFlag {
 public:
  InterfaceFlag(bool value) : value_(value) {}  // NOLINT: a bool in all but its writes
  InterfaceFlag& operator=(bool value) {
    if (value != value_) rt::Transform::InterfaceChanged();
    value_ = value;
    return *this;
  }
  operator bool() const { return value_; }

 private:
  bool value_;
};

class Graphic : public rt::Component {
 public:
  Color color = kWhite;
  // Presses that land on it stop here (an invisible, fully transparent
  // graphic still catches them: that is how hit areas are made).
  InterfaceFlag raycastTarget = true;

  // The RectTransform on the same object; nullptr when it has none.
  RectTransform* rectTransform() const;

  // Adds the graphic's quads; `toScreen` is its object's local-to-screen
  // matrix, `tint` multiplies its colour.
  virtual void Populate(DrawList& out, const rt::Mat4& toScreen, Color tint) const = 0;
};

}  // namespace uikit
