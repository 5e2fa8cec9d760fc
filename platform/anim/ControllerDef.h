#pragma once
// An animation controller as data: states (clip length, loop, events, pose
// curve), named triggers and float parameters, transitions, a default state.
// One def is shared by every animator of a template; animators keep only their
// own time and parameter values.
//
// Names are interned when the def is built: states, triggers, floats and
// transitions refer to each other by index, and the animator looks a name up
// once per call with no allocation.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/Pose.h"

namespace anim {

inline constexpr int kNone = -1;
inline constexpr int kAnyState = -2;  // transition source: checked from every state

// A named operation called on the object's components when the clip passes `time`.
struct EventDef {
  float time = 0.0f;  // seconds from the clip's start, within [0, length]
  std::string name;
};

struct StateDef {
  std::string name;
  float length = 1.0f;  // seconds; must be above 0
  bool loop = false;    // a looping state fires its events on every pass
  PoseCurve curve = PoseCurve::Rest;
  float curveAt = 0.5f;  // the curve's moment of interest, normalised (the hit of an attack)
  std::vector<EventDef> events;  // kept sorted by time
};

// What a transition does when its target is already the current state.
enum class ToSelf : uint8_t {
  Never,     // it does not fire; its trigger stays set
  Restart,   // it fires and the state starts over
  Continue,  // its trigger is consumed, the state runs on, and later transitions are still checked
};

enum class Compare : uint8_t { Greater, Less };

struct FloatCondition {
  int param = kNone;  // float index
  Compare compare = Compare::Greater;
  float threshold = 0.0f;
};

// Fires when every condition it has holds: its trigger is set, its float
// conditions hold, and (with an exit time) the state has run that far.
struct TransitionDef {
  int from = kAnyState;  // state index or kAnyState
  int to = kNone;
  int trigger = kNone;                 // consumed when the transition fires
  std::vector<FloatCondition> floats;  // all must hold
  float exitTime = -1.0f;              // normalised time since entering (1 = one clip length); below 0: none
  float blend = 0.0f;                  // seconds over which the pose moves from the old state's
  ToSelf toSelf = ToSelf::Never;
};

class ControllerDef {
 public:
  explicit ControllerDef(std::string name) : name_(std::move(name)) {}

  const std::string& name() const { return name_; }

  // --- Building. Adding a name that exists returns the existing index. ---
  int AddState(StateDef state);  // the first state added is the default until SetDefaultState
  int AddTrigger(std::string_view name);
  int AddFloat(std::string_view name, float defaultValue = 0.0f);
  void AddEvent(int state, float time, std::string_view name);
  void AddTransition(TransitionDef transition);
  void SetDefaultState(int state);

  // Convenience: a trigger-driven transition from `from` (or kAnyState) to `to`.
  void AddTriggerTransition(int from, int to, std::string_view trigger, ToSelf toSelf = ToSelf::Never,
                            float blend = 0.0f);
  // Convenience: leave `from` for `to` once the clip has played through.
  void AddExitTransition(int from, int to, float blend = 0.0f);

  // --- Lookup: kNone for an unknown name. ---
  int StateIndex(std::string_view name) const;
  int TriggerIndex(std::string_view name) const;
  int FloatIndex(std::string_view name) const;

  int defaultState() const { return defaultState_; }
  const std::vector<StateDef>& states() const { return states_; }
  const StateDef& state(int index) const { return states_[static_cast<size_t>(index)]; }
  const std::vector<std::string>& triggers() const { return triggers_; }
  const std::vector<std::string>& floats() const { return floats_; }
  const std::vector<float>& floatDefaults() const { return floatDefaults_; }
  // Any-state transitions first, in the order added, then each state's own.
  const std::vector<TransitionDef>& anyStateTransitions() const { return anyTransitions_; }
  const std::vector<TransitionDef>& transitionsFrom(int state) const {
    return stateTransitions_[static_cast<size_t>(state)];
  }

  // What the transitions checked in a state (any-state ones included) wait
  // for: the triggers below 64 as bits, and whether any waits for something
  // else (no trigger, or one past 63). A unit checks its transitions twice a
  // frame and nearly always has no trigger set that its state listens to.
  struct Listen {
    uint64_t triggers = 0;
    bool other = false;
  };
  const Listen& listen(int state) const { return listen_[static_cast<size_t>(state)]; }

 private:
  std::string name_;
  std::vector<StateDef> states_;
  std::vector<std::string> triggers_;
  std::vector<std::string> floats_;
  std::vector<float> floatDefaults_;
  std::vector<TransitionDef> anyTransitions_;
  std::vector<std::vector<TransitionDef>> stateTransitions_;
  Listen anyListen_;
  std::vector<Listen> listen_;
  int defaultState_ = kNone;
};

using ControllerPtr = std::shared_ptr<const ControllerDef>;

}  // namespace anim
