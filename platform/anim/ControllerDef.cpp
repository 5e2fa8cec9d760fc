/*
 * Builds an animation controller's tables and turns names into indices, each index being a
 * position in the matching vector. AddState grows the states, their transition lists and their
 * Listen summaries together, so one state index serves all three. AddTransition files a transition
 * under its source and notes what it waits for, which lets the animator skip checks that cannot
 * succeed. A state must be added before the events and transitions that refer to it.
 */
#include "platform/anim/ControllerDef.h"

#include <algorithm>
#include <cassert>

namespace anim {
namespace {

int Find(const std::vector<std::string>& names, std::string_view name) {
  for (size_t i = 0; i < names.size(); ++i)
    if (names[i] == name) return static_cast<int>(i);
  return kNone;
}

}  // namespace

int ControllerDef::AddState(StateDef state) {
  assert(state.length > 0.0f && "A state's clip length must be above 0");
  // Still needed where NDEBUG removes the assert; the negated test also catches NaN.
  if (!(state.length > 0.0f)) state.length = 1.0f;
  // The first definition wins: a second state of the same name is dropped whole, events included.
  if (const int existing = StateIndex(state.name); existing != kNone) return existing;
  // An event at 1.2 s in a 1 s clip moves to 1 s, since playback within a pass stops at the clip's
  // end.
  for (EventDef& e : state.events) e.time = std::clamp(e.time, 0.0f, state.length);
  // The animator's cursor stops at the first event not yet due, so order matters; a stable sort
  // keeps equal times as listed.
  std::stable_sort(state.events.begin(), state.events.end(),
                   [](const EventDef& a, const EventDef& b) { return a.time < b.time; });
  states_.push_back(std::move(state));
  stateTransitions_.emplace_back();
  // Starts from the any-state summary, so transitions added from kAnyState earlier also count for
  // this state.
  listen_.push_back(anyListen_);
  if (defaultState_ == kNone) defaultState_ = 0;
  return static_cast<int>(states_.size()) - 1;
}

int ControllerDef::AddTrigger(std::string_view name) {
  if (const int existing = Find(triggers_, name); existing != kNone) return existing;
  triggers_.emplace_back(name);
  return static_cast<int>(triggers_.size()) - 1;
}

int ControllerDef::AddFloat(std::string_view name, float defaultValue) {
  // An existing parameter keeps its first default.
  if (const int existing = Find(floats_, name); existing != kNone) return existing;
  floats_.emplace_back(name);
  floatDefaults_.push_back(defaultValue);
  return static_cast<int>(floats_.size()) - 1;
}

void ControllerDef::AddEvent(int state, float time, std::string_view name) {
  assert(state >= 0 && state < static_cast<int>(states_.size()) && "AddEvent: add the state first");
  StateDef& s = states_[static_cast<size_t>(state)];
  EventDef e{std::clamp(time, 0.0f, s.length), std::string(name)};
  // After the events at the same time: equal times fire in the order added.
  auto at = std::upper_bound(s.events.begin(), s.events.end(), e.time,
                             [](float t, const EventDef& other) { return t < other.time; });
  s.events.insert(at, std::move(e));
}

void ControllerDef::AddTransition(TransitionDef transition) {
  const int count = static_cast<int>(states_.size());
  assert(transition.to >= 0 && transition.to < count && "AddTransition: unknown target state");
  assert((transition.from == kAnyState || (transition.from >= 0 && transition.from < count)) &&
         "AddTransition: unknown source state");
  assert((transition.trigger != kNone || !transition.floats.empty() || transition.exitTime >= 0.0f) &&
         "AddTransition: a transition needs a trigger, a float condition or an exit time");
  if (transition.to < 0 || transition.to >= count) return;
  // Trigger 3 sets bit 3 (value 8); trigger 64 or no trigger sets `other`, as the shift would not
  // fit. Must run before the transition is moved away.
  auto note = [&transition](Listen& l) {
    if (transition.trigger >= 0 && transition.trigger < 64)
      l.triggers |= uint64_t{1} << transition.trigger;
    else
      l.other = true;
  };
  if (transition.from == kAnyState) {
    note(anyListen_);
    for (Listen& l : listen_) note(l);
    anyTransitions_.push_back(std::move(transition));
  } else if (transition.from >= 0 && transition.from < count) {
    note(listen_[static_cast<size_t>(transition.from)]);
    stateTransitions_[static_cast<size_t>(transition.from)].push_back(std::move(transition));
  }
}

void ControllerDef::SetDefaultState(int state) {
  assert(state >= 0 && state < static_cast<int>(states_.size()) && "SetDefaultState: unknown state");
  defaultState_ = state;
}

void ControllerDef::AddTriggerTransition(int from, int to, std::string_view trigger, ToSelf toSelf, float blend) {
  TransitionDef t;
  t.from = from;
  t.to = to;
  // Registers the trigger if it is new.
  t.trigger = AddTrigger(trigger);
  t.toSelf = toSelf;
  t.blend = blend;
  AddTransition(std::move(t));
}

void ControllerDef::AddExitTransition(int from, int to, float blend) {
  TransitionDef t;
  t.from = from;
  t.to = to;
  // Having no trigger, this sets `other` for the source state, so its transitions are examined at
  // every check.
  t.exitTime = 1.0f;
  t.blend = blend;
  AddTransition(std::move(t));
}

int ControllerDef::StateIndex(std::string_view name) const {
  for (size_t i = 0; i < states_.size(); ++i)
    if (states_[i].name == name) return static_cast<int>(i);
  return kNone;
}

int ControllerDef::TriggerIndex(std::string_view name) const { return Find(triggers_, name); }
int ControllerDef::FloatIndex(std::string_view name) const { return Find(floats_, name); }

}  // namespace anim
