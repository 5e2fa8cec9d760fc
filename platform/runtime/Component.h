#pragma once
// Behaviour attached to a scene object. Override only the moments you use.
//
// Life cycle (the runtime guarantees this order):
//   Awake        once, when the object is first active in the scene
//   OnEnable     each time the component becomes active in the scene (after Awake)
//   Start        once, on the first frame it is active, before any FixedUpdate/Update
//   FixedUpdate  every fixed step while active
//   Update       every frame while active
//   OnDisable    each time it becomes inactive in the scene
//   OnDestroy    when it is destroyed (after OnDisable if it was active)
#include <cstdint>

#include "platform/runtime/Fwd.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Sequence.h"

namespace rt {

class Component : public Object {
 public:
  Component() = default;
  ~Component() override = default;

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const { return owner_->transform(); }
  Runtime& runtime() const { return owner_->runtime(); }

  // A disabled component gets no calls; its object stays as it is.
  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const { return active_; }

  // Sequences hosted by this component. Starting runs the sequence up to its
  // first wait before returning. They end at once, without running their
  // remainder, on StopAllSequences or when the object is deactivated.
  SequenceId StartSequence(Sequence sequence);
  void StopSequence(SequenceId id);
  void StopAllSequences();
  size_t RunningSequenceCount() const;

  // Delayed call of a member function after `seconds` of scaled time; cancelled
  // when the object is deactivated. Usage: Invoke<&MyComponent::Method>(2.0f).
  template <auto Method>
  void Invoke(float seconds) {
    using C = typename MemberClass<decltype(Method)>::type;
    ScheduleCall(seconds, [](Component& c) { (static_cast<C&>(c).*Method)(); });
  }

  // Pointer handlers, called on the component whose object's collider is under
  // the pointer (press, every frame while held, release).
  virtual void OnPointerDown() {}
  virtual void OnPointerHeld() {}
  virtual void OnPointerUp() {}
  // Trigger contacts, delivered after the fixed step's physics.
  virtual void OnContactBegin(GameObject& /*other*/) {}
  virtual void OnContactStay(GameObject& /*other*/) {}

 protected:
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void Start() {}
  // A class that defines neither is not called again (see Runtime).
  virtual void FixedUpdate();
  virtual void Update();
  virtual void OnDestroy() {}
  // Called by the step walks a couple of places ahead of this component's
  // call, so that a class can ask the cache for what that call will read (its
  // particles, its parts). Only cache hints: it must change nothing.
  virtual void PrefetchStep() const {}

  // For a component whose every-step calls would do nothing until something
  // wakes it (a particle effect with nothing to emit or move): Rest() takes it
  // off the runtime's step list at the end of the frame, Wake() puts it back
  // in its creation-order place, so the calls it gets are exactly those it
  // would have had. Activation wakes it as well.
  void Rest();
  void Wake();

 private:
  friend class GameObject;
  friend class Runtime;
  template <class T>
  struct MemberClass;
  template <class C>
  struct MemberClass<void (C::*)()> {
    using type = C;
  };
  using CallThunk = void (*)(Component&);
  void ScheduleCall(float seconds, CallThunk thunk);
  // Applies the object's activity and the enabled flag, running the calls due.
  void RefreshActive();

  GameObject* owner_ = nullptr;
  uint64_t serial_ = 0;  // creation order: the order of every-step calls
  bool enabled_ = true;
  bool active_ = false;
  bool awoken_ = false;
  bool started_ = false;
  bool startQueued_ = false;
  bool inFixedList_ = false;  // in the runtime's lists of active components
  bool inFrameList_ = false;
  bool noFixedUpdate_ = false;  // the class does not define the call
  bool noUpdate_ = false;
  bool resting_ = false;     // leaves (or stays off) that list while active
};

}  // namespace rt
