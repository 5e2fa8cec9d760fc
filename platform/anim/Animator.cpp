#include "platform/anim/Animator.h"

#include <cmath>
#include <string>

#include "platform/anim/EventReceiver.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"

namespace anim {
namespace {

// A frame is capped at 0.1 s, so only a very short looping clip could pass this
// many times in one advance; beyond it the remaining passes are skipped silently
// rather than firing hundreds of events in one frame.
constexpr int kMaxPassesPerAdvance = 64;
// Clip time adds up frame by frame in floats; an event, a clip end or an exit
// time this close ahead counts as reached, so that 18 frames of 1/60 s do reach 0.3 s.
constexpr float kTimeSlack = 1e-4f;

}  // namespace

void Animator::SetController(ControllerPtr controller) {
  if (poseDue_) EvaluateDuePose();  // the due pose names a state of the old controller
  def_ = std::move(controller);
  ResetToDefault();
}

void Animator::OnEnable() { ResetToDefault(); }

void Animator::Update() { Advance(runtime().time().deltaTime); }

void Animator::PrefetchStep() const {
  __builtin_prefetch(triggers_.data());
  __builtin_prefetch(floats_.data());
}

void Animator::ResetToDefault() {
  ++serial_;
  if (!def_) {
    triggers_.clear();
    setTriggers_ = 0;
    floats_.clear();
    state_ = kNone;
    return;
  }
  triggers_.assign(def_->triggers().size(), 0);
  setTriggers_ = 0;
  floats_ = def_->floatDefaults();
  blendTime_ = 0.0f;
  pose_ = Pose{};
  poseDue_ = false;
  if (def_->defaultState() != kNone) {
    Enter(def_->defaultState(), 0.0f);
    UpdatePose();
  } else {
    state_ = kNone;
  }
}

void Animator::Enter(int state, float blend) {
  state_ = state;
  passTime_ = 0.0f;
  elapsed_ = 0.0f;
  loops_ = 0;
  cursor_ = 0;
  ++serial_;
  blendFrom_ = pose();
  blendTime_ = blend > 0.0f ? blend : 0.0f;
  blendElapsed_ = 0.0f;
}

// --- Parameters -------------------------------------------------------------

void Animator::WarnUnknown(const char* what, std::string_view name) const {
  rt::log::Warn(std::string("Animator: no ") + what + " \"" + std::string(name) + "\" in controller \"" +
                def_->name() + "\"");
}

void Animator::SetTrigger(std::string_view name) {
  if (!def_) return;
  const int i = def_->TriggerIndex(name);
  if (i == kNone) return WarnUnknown("trigger", name);
  SetTrigger(i);
}

void Animator::ResetTrigger(std::string_view name) {
  if (!def_) return;
  const int i = def_->TriggerIndex(name);
  if (i == kNone) return WarnUnknown("trigger", name);
  ResetTrigger(i);
}

bool Animator::IsTriggerSet(std::string_view name) const {
  if (!def_) return false;
  const int i = def_->TriggerIndex(name);
  return i != kNone && triggers_[static_cast<size_t>(i)] != 0;
}

void Animator::SetFloat(std::string_view name, float value) {
  if (!def_) return;
  const int i = def_->FloatIndex(name);
  if (i == kNone) return WarnUnknown("float", name);
  SetFloat(i, value);
}

float Animator::GetFloat(std::string_view name) const {
  if (!def_) return 0.0f;
  const int i = def_->FloatIndex(name);
  if (i == kNone) {
    WarnUnknown("float", name);
    return 0.0f;
  }
  return GetFloat(i);
}

bool Animator::Play(std::string_view stateName) {
  if (!def_) return false;
  const int i = def_->StateIndex(stateName);
  if (i == kNone) {
    WarnUnknown("state", stateName);
    return false;
  }
  Play(i);
  return true;
}

void Animator::MarkTrigger(size_t trigger, bool set) {
  triggers_[trigger] = set ? 1 : 0;
  if (trigger < 64) {
    const uint64_t bit = uint64_t{1} << trigger;
    setTriggers_ = set ? setTriggers_ | bit : setTriggers_ & ~bit;
  }
}

void Animator::SetTrigger(int trigger) {
  if (trigger >= 0 && static_cast<size_t>(trigger) < triggers_.size()) MarkTrigger(static_cast<size_t>(trigger), true);
}

void Animator::ResetTrigger(int trigger) {
  if (trigger >= 0 && static_cast<size_t>(trigger) < triggers_.size()) MarkTrigger(static_cast<size_t>(trigger), false);
}

void Animator::SetFloat(int param, float value) {
  if (param >= 0 && static_cast<size_t>(param) < floats_.size()) floats_[static_cast<size_t>(param)] = value;
}

float Animator::GetFloat(int param) const {
  if (param >= 0 && static_cast<size_t>(param) < floats_.size()) return floats_[static_cast<size_t>(param)];
  return 0.0f;
}

void Animator::Play(int state) {
  if (!def_ || state < 0 || static_cast<size_t>(state) >= def_->states().size()) return;
  Enter(state, 0.0f);
  UpdatePose();
}

std::string_view Animator::currentStateName() const {
  if (!def_ || state_ == kNone) return {};
  return def_->state(state_).name;
}

float Animator::normalizedTime() const {
  if (!def_ || state_ == kNone) return 0.0f;
  return passTime_ / def_->state(state_).length;
}

// --- Advancing --------------------------------------------------------------

void Animator::Advance(float seconds) {
  if (!def_ || state_ == kNone) return;
  const bool wasActive = isActiveAndEnabled();
  const float dt = (seconds > 0.0f ? seconds : 0.0f) * speed_;

  const bool moved = CheckTransitions();

  const uint64_t serial = serial_;
  const StateDef& s = def_->state(state_);
  elapsed_ += dt;
  blendElapsed_ += dt;
  bool running = true;
  if (!s.loop) {
    float t = passTime_ + dt;
    if (t >= s.length - kTimeSlack) t = s.length;
    running = FireUpTo(t, serial, wasActive);
  } else {
    float t = passTime_ + dt;
    int passes = 0;
    while (t >= s.length - kTimeSlack && running) {
      if (passes++ == kMaxPassesPerAdvance) {
        t = std::fmod(t, s.length);
        break;
      }
      running = FireUpTo(s.length, serial, wasActive);
      if (!running) break;
      t = std::fmax(t - s.length, 0.0f);
      passTime_ = 0.0f;
      cursor_ = 0;
      ++loops_;
    }
    if (running) running = FireUpTo(t, serial, wasActive);
  }

  if (running && !moved) CheckTransitions();
  if (def_) UpdatePose();
}

bool Animator::Interrupted(uint64_t serial, bool wasActive) const {
  return !IsAlive() || serial != serial_ || !def_ || (wasActive && !isActiveAndEnabled());
}

bool Animator::FireUpTo(float time, uint64_t serial, bool wasActive) {
  const std::vector<EventDef>& events = def_->state(state_).events;
  if (cursor_ >= events.size() || events[cursor_].time > time + kTimeSlack) {
    passTime_ = time;
    return true;
  }
  // Keeps the def (and the event names handed out) alive should a receiver
  // swap controllers; taken only when an event is due, since every animator
  // shares its controller's count and most advances fire nothing.
  const ControllerPtr hold = def_;
  while (cursor_ < events.size() && events[cursor_].time <= time + kTimeSlack) {
    const EventDef& e = events[cursor_++];
    passTime_ = e.time;  // receivers see the clip at the event's moment
    Deliver(e.name);
    if (Interrupted(serial, wasActive)) return false;
  }
  passTime_ = time;
  return true;
}

void Animator::Deliver(std::string_view eventName) {
  rt::GameObject& owner = gameObject();
  // By index: a receiver may add components while we go.
  for (size_t i = 0; i < owner.components().size(); ++i) {
    if (auto* receiver = dynamic_cast<EventReceiver*>(owner.components()[i].get()))
      receiver->OnAnimationEvent(eventName);
    if (!IsAlive()) return;
  }
}

// A transition whose trigger is not set cannot fire and changes nothing, so
// it is passed over here; with none of the state's triggers set and nothing
// else to wait for, no transition is looked at.
bool Animator::CheckTransitions() {
  const ControllerDef::Listen& listen = def_->listen(state_);
  if (!listen.other && (listen.triggers & setTriggers_) == 0) return false;
  auto armed = [this](const TransitionDef& t) {
    return t.trigger == kNone || triggers_[static_cast<size_t>(t.trigger)] != 0;
  };
  for (const TransitionDef& t : def_->anyStateTransitions())
    if (armed(t) && TryTransition(t)) return true;
  for (const TransitionDef& t : def_->transitionsFrom(state_))
    if (armed(t) && TryTransition(t)) return true;
  return false;
}

bool Animator::TryTransition(const TransitionDef& t) {
  const bool toSelf = t.to == state_;
  if (toSelf && t.toSelf == ToSelf::Never) return false;
  if (t.trigger != kNone && !triggers_[static_cast<size_t>(t.trigger)]) return false;
  for (const FloatCondition& c : t.floats) {
    const float v = GetFloat(c.param);
    if (c.compare == Compare::Greater ? !(v > c.threshold) : !(v < c.threshold)) return false;
  }
  if (t.exitTime >= 0.0f && elapsed_ + kTimeSlack < t.exitTime * def_->state(state_).length) return false;
  if (t.trigger != kNone) MarkTrigger(static_cast<size_t>(t.trigger), false);
  // A request for the state already playing is used up; the search goes on.
  if (toSelf && t.toSelf == ToSelf::Continue) return false;
  Enter(t.to, t.blend);
  return true;
}

void Animator::UpdatePose() {
  if (state_ == kNone) return;
  due_ = DuePose{state_, passTime_, blendTime_, blendElapsed_};
  poseDue_ = true;
}

void Animator::EvaluateDuePose() const {
  poseDue_ = false;
  const StateDef& s = def_->state(due_.state);
  const Pose target = anim::EvaluatePose(s.curve, due_.passTime, s.length, s.curveAt);
  pose_ = (due_.blendTime > 0.0f && due_.blendElapsed < due_.blendTime)
              ? Mix(blendFrom_, target, due_.blendElapsed / due_.blendTime)
              : target;
}

}  // namespace anim
