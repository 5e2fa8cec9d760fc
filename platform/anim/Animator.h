#pragma once
// The animation controller of one object: current state, clip time, triggers,
// float parameters, and the pose the renderer reads.
//
// It advances every frame by the frame's scaled time (times `speed`), in its
// own Update: triggers set in the fixed steps of a frame are acted upon in the
// same frame. One advance:
//   1. the first transition whose conditions hold fires (any-state ones first);
//   2. the clip time moves on and the events passed fire, in clip order, also
//      when the frame skips over several of them; a looping clip fires its
//      events again on every pass;
//   3. if no transition fired in 1, transitions are checked once more (a clip
//      that has just ended leaves through its exit transition in the same
//      frame); so at most one transition fires per frame;
//   4. the pose is evaluated.
// Events call EventReceiver::OnAnimationEvent on every component of the object
// that implements it, in component order.
//
// Deactivating the object resets the animator: on activation it starts over in
// the default state with no trigger set and every float at its default, so an
// object taken again from a pool looks fresh.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/anim/ControllerDef.h"
#include "platform/anim/Pose.h"
#include "platform/runtime/Component.h"

namespace anim {

class Animator : public rt::Component {
 public:
  Animator() = default;
  explicit Animator(ControllerPtr controller) : def_(std::move(controller)) {}

  // Sizes the parameters and starts in the default state. Not for every frame.
  void SetController(ControllerPtr controller);
  const ControllerDef* controller() const { return def_.get(); }

  // Names unknown to the controller are logged and ignored; an animator without
  // a controller ignores every call.
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  bool IsTriggerSet(std::string_view name) const;
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;  // 0 for an unknown name
  // Plays the named state from its start, at once, whatever transitions say.
  // False for an unknown name.
  bool Play(std::string_view stateName);

  // The same by interned index (ControllerDef::TriggerIndex and friends).
  void SetTrigger(int trigger);
  void ResetTrigger(int trigger);
  void SetFloat(int param, float value);
  float GetFloat(int param) const;
  void Play(int state);

  int currentState() const { return state_; }
  std::string_view currentStateName() const;
  float stateTime() const { return passTime_; }  // seconds into the current pass of the clip
  float normalizedTime() const;                  // 0..1 within the current pass
  int loopCount() const { return loops_; }       // passes completed by a looping state

  float speed() const { return speed_; }
  void SetSpeed(float speed) { speed_ = speed > 0.0f ? speed : 0.0f; }

  // Evaluated when read: without a window nothing reads most units' poses.
  const Pose& pose() const {
    if (poseDue_) EvaluateDuePose();
    return pose_;
  }

  // One advance by `seconds` of clip time before `speed`; Update does this with
  // the frame's scaled time. Public for tools that drive an animator directly.
  void Advance(float seconds);

 protected:
  void OnEnable() override;
  void Update() override;
  void PrefetchStep() const override;

 private:
  void ResetToDefault();
  void Enter(int state, float blend);
  bool CheckTransitions();
  bool TryTransition(const TransitionDef& t);
  // Fires the current pass's events up to `time`; false when an event changed
  // the state or stopped the animator.
  bool FireUpTo(float time, uint64_t serial, bool wasActive);
  void Deliver(std::string_view eventName);
  bool Interrupted(uint64_t serial, bool wasActive) const;
  // Notes the clip time the pose is due at; EvaluateDuePose computes it.
  void UpdatePose();
  void EvaluateDuePose() const;
  void WarnUnknown(const char* what, std::string_view name) const;

  // Sets or clears a trigger in both forms below.
  void MarkTrigger(size_t trigger, bool set);

  ControllerPtr def_;
  std::vector<uint8_t> triggers_;
  uint64_t setTriggers_ = 0;  // triggers_ below 64 as bits, for CheckTransitions
  std::vector<float> floats_;
  int state_ = kNone;
  float passTime_ = 0.0f;  // within the current pass
  float elapsed_ = 0.0f;   // since entering the state, for exit times
  int loops_ = 0;
  size_t cursor_ = 0;      // next event of the current pass
  uint64_t serial_ = 0;    // bumped on every entry into a state
  float speed_ = 1.0f;
  mutable Pose pose_;
  Pose blendFrom_;
  float blendTime_ = 0.0f;
  float blendElapsed_ = 0.0f;
  // What the pose is due at since the last UpdatePose; blendFrom_ changes only
  // on entering a state, which evaluates the due pose first.
  struct DuePose {
    int state = kNone;
    float passTime = 0.0f;
    float blendTime = 0.0f;
    float blendElapsed = 0.0f;
  };
  DuePose due_;
  mutable bool poseDue_ = false;
};

}  // namespace anim
