#pragma once
// Services reach each other through T::Instante(), registered at creation.
#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"

namespace game {

template <class T>
class Singleton : public rt::Component {
 public:
  // The registered instance, or nullptr before any was created. An instance
  // whose object was destroyed reads as none, so the next one takes its place.
  static T* Instante() { return slot_.get(); }

 protected:
  // A service with creation work of its own overrides this and calls it first.
  void Awake() override {
    if (slot_) return;  // a second object is not registered; the first stays
    // A class deriving from Singleton<T> for another T stores nothing.
    if (T* self = dynamic_cast<T*>(this)) slot_ = rt::Ref<T>(self);
  }

 private:
  static inline rt::Ref<T> slot_;
};

}  // namespace game
