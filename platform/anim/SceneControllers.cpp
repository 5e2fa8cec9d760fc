/*
 * Builds three small animation controllers, for the platform, the camera rig and the fight button.
 * Each function makes a fresh ControllerDef and adds its states through the local State helper;
 * where there are transitions, the returned indices wire them. The platform and the button change
 * state by trigger from any state, while the rig has no transitions.
 */
#include "platform/anim/SceneControllers.h"

#include <memory>
#include <string>

namespace anim {
namespace {

StateDef State(std::string name, float length, bool loop, PoseCurve curve) {
  StateDef s;
  s.name = std::move(name);
  s.length = length;
  s.loop = loop;
  s.curve = curve;
  return s;
}

}  // namespace

ControllerPtr PlatformController() {
  auto d = std::make_shared<ControllerDef>("Platform");
  const int idle = d->AddState(State("Idle", 2.0f, true, PoseCurve::PlatformIdle));
  const int underground = d->AddState(State("Underground", 1.0f, false, PoseCurve::PlatformUnderground));
  const int scale = d->AddState(State("Scale", 0.8f, false, PoseCurve::PlatformScale));
  // Coming back to "Idle" eases up from wherever the platform went.
  d->AddTriggerTransition(kAnyState, idle, "Idle", ToSelf::Continue, 0.6f);
  // With any state as the source, the platform can go from Underground straight to Scale, without
  // Idle between.
  d->AddTriggerTransition(kAnyState, underground, "Underground", ToSelf::Continue, 0.2f);
  d->AddTriggerTransition(kAnyState, scale, "Scale", ToSelf::Continue, 0.2f);
  return d;
}

ControllerPtr CameraRigController() {
  auto d = std::make_shared<ControllerDef>("CameraRig");
  // These names must match what callers pass to Play, as no trigger leads to these states.
  for (const char* view : {"MergeGrid", "PlayerZone", "Battle", "EntityMiddle"})
    d->AddState(State(view, 1.0f, true, PoseCurve::Rest));
  return d;
}

ControllerPtr FightButtonController() {
  auto d = std::make_shared<ControllerDef>("FightButton");
  const int idle = d->AddState(State("Idle", 1.0f, true, PoseCurve::ButtonIdle));
  const int blink = d->AddState(State("Blink", 0.8f, true, PoseCurve::ButtonBlink));
  d->AddTriggerTransition(kAnyState, blink, "Blink", ToSelf::Continue, 0.1f);
  d->AddTriggerTransition(kAnyState, idle, "Idle", ToSelf::Continue, 0.15f);
  return d;
}

}  // namespace anim
