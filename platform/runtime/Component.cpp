#include "platform/runtime/Component.h"

#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"

namespace rt {

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  RefreshActive();
}

void Component::RefreshActive() {
  if (!owner_->activeInHierarchy_ || owner_->destroyed_) {
    if (!active_) return;
    active_ = false;
    if (transform().isInterface()) Transform::InterfaceChanged();
    runtime().StepListChanged();
    // Sequences and delayed calls end before the component hears of it, so a
    // sequence's remainder never runs on an inactive host.
    runtime().StopSequences(*this);
    runtime().CancelCalls(*this);
    OnDisable();
    return;
  }
  if (!awoken_) {
    awoken_ = true;
    Awake();
    if (!owner_->activeInHierarchy_) return;  // Awake deactivated its own object
  }
  const bool want = enabled_;
  if (want == active_) return;
  active_ = want;
  if (transform().isInterface()) Transform::InterfaceChanged();
  if (want) {
    resting_ = false;
    runtime().AddStepping(*this);
    if (!started_ && !startQueued_) {
      startQueued_ = true;
      runtime().QueueStart(*this);
    }
    OnEnable();
  } else {
    runtime().StepListChanged();
    runtime().StopSequences(*this);
    runtime().CancelCalls(*this);
    OnDisable();
  }
}

// Only the base runs these: the class defines no such call, so the runtime
// stops making it.
void Component::FixedUpdate() {
  noFixedUpdate_ = true;
  runtime().StepListChanged();
}

void Component::Update() {
  noUpdate_ = true;
  runtime().StepListChanged();
}

void Component::Rest() {
  if (resting_) return;
  resting_ = true;
  runtime().StepListChanged();
}

void Component::Wake() {
  if (!resting_) return;
  resting_ = false;
  if (active_) runtime().AddStepping(*this);  // still listed when it rested in this frame
}

SequenceId Component::StartSequence(Sequence sequence) { return runtime().StartSequence(*this, std::move(sequence)); }
void Component::StopSequence(SequenceId id) { runtime().StopSequence(id); }
void Component::StopAllSequences() { runtime().StopSequences(*this); }
size_t Component::RunningSequenceCount() const { return runtime().SequenceCount(*this); }
void Component::ScheduleCall(float seconds, CallThunk thunk) { runtime().ScheduleCall(*this, seconds, thunk); }

}  // namespace rt
