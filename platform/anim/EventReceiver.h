#pragma once
// Clip events call named operations of the components on the animator's object.
// A component that has such operations implements this and dispatches on the name.
#include <string_view>

namespace anim {

class EventReceiver {
 public:
  virtual ~EventReceiver() = default;
  // Called in the animator's frame update, once per event passed, in clip order.
  // The receiver may set triggers, play a state or deactivate the object; the
  // animator stops delivering the rest of the frame's events when the state
  // changes or it stops being active.
  virtual void OnAnimationEvent(std::string_view name) = 0;
};

}  // namespace anim
