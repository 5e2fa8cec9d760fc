#pragma once
// Services reach each other through T::Of(runtime) (or T::Find(runtime) where
// none may be there), registered with their runtime at creation: each runtime
// has its own, so nothing of one game reaches the next.
#include <memory>
#include <string>
#include <string_view>

#include "platform/runtime/Check.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Runtime.h"

namespace game {

namespace internal {
// "GameController" out of the compiler's name of the accessor for T.
std::string ServiceName(std::string_view prettyFunction);
}  // namespace internal

template <class T>
class Singleton : public rt::Component {
 public:
  // The runtime's registered instance, or nullptr before any was created. An
  // instance whose object was destroyed reads as none, so the next one takes its place.
  static T* Find(rt::Runtime& runtime) {
    const Slot* slot = runtime.Find<Slot>();
    return slot ? slot->instance.get() : nullptr;
  }
  // The same where the caller cannot do without it: none stops the game with
  // a message naming the missing service.
  static T& Of(rt::Runtime& runtime) {
    T* found = Find(runtime);
    if (!found) FailMissing();
    return *found;
  }

 protected:
  // A service with creation work of its own overrides this and calls it first.
  void Awake() override {
    Slot& slot = runtime().template FindOrMake<Slot>([] { return std::make_shared<Slot>(); });
    if (slot.instance) return;  // a second object is not registered; the first stays
    // A class deriving from Singleton<T> for another T stores nothing.
    if (T* self = dynamic_cast<T*>(this)) slot.instance = rt::Ref<T>(self);
  }

 private:
  struct Slot {
    rt::Ref<T> instance;
  };
  [[noreturn]] static void FailMissing() {
    const std::string name = internal::ServiceName(__PRETTY_FUNCTION__);
    rt::Fail("No " + name + " in this runtime: add the component to an active object first (the game scene's \"Services\" object holds one, see BuildGameScene), or use " + name + "::Find and handle none.");
  }
};

}  // namespace game
