#pragma once
// The few numbers the renderer reads from an animator to move a model's parts.
// Clips are not keyframed meshes here: each state names a curve that turns its
// time into these values.
#include <cstdint>

namespace anim {

struct Pose {
  float recoil = 0.0f;      // 0..1: barrel kick or gun shake
  float rotorSpeed = 0.0f;  // rotor turns per second
  float hoverBob = 0.0f;    // world units added to the height
  float deathSink = 0.0f;   // 0..1 of the sink depth into the ground
  float deathTilt = 0.0f;   // 0..1 of the topple angle
  float arrivalPop = 1.0f;  // scale factor of the whole model: a unit's arrival pop, the platform's shrink
  float heldLift = 0.0f;    // 0..1: the lifted pose of a unit held by the pointer
  float groundDrop = 0.0f;  // 0..1: a platform lowered into the ground
  float blink = 0.0f;       // 0..1: highlight of a blinking widget
};

// Blend of two poses, t in 0..1.
Pose Mix(const Pose& a, const Pose& b, float t);

enum class PoseCurve : uint8_t {
  Rest,
  TankIdle,
  TankMove,
  TankAttack,  // kick at curveAt
  TankDeath,
  TankBoard,
  TankShow,
  HeliIdle,
  HeliMove,
  HeliAttack,  // shake from curveAt
  HeliDeath,
  HeliBoard,
  HeliHeld,
  HeliShow,
  PlatformIdle,
  PlatformUnderground,
  PlatformScale,
  ButtonIdle,
  ButtonBlink,
};

// `time` is seconds into the clip (within one pass for looping clips), `length`
// the clip length, `at` the curve's normalised moment of interest.
Pose EvaluatePose(PoseCurve curve, float time, float length, float at);

}  // namespace anim
