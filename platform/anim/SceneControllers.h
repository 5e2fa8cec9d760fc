#pragma once
// Controllers of the scene's other animated objects.
#include "platform/anim/ControllerDef.h"

namespace anim {

// A location's platform: triggers "Idle" (standing), "Underground" (lowered
// into the ground) and "Scale" (shrunk away). It eases between the looks.
ControllerPtr PlatformController();

// The camera rig: one state per view, "MergeGrid" (default), "PlayerZone",
// "Battle" and "EntityMiddle", chosen with Animator::Play. The framing comes
// from the virtual cameras; the states only name the view.
ControllerPtr CameraRigController();

// The fight button: triggers "Blink" (pulsing highlight) and "Idle". The
// button fires one of them every fixed step; a request for the look already
// shown is consumed without restarting the pulse.
ControllerPtr FightButtonController();

}  // namespace anim
