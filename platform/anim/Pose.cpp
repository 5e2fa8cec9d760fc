#include "platform/anim/Pose.h"
#include "platform/runtime/DetMath.h"

#include <algorithm>
#include <cmath>

namespace anim {
namespace {

constexpr float kTwoPi = 6.28318530718f;
constexpr float kHeliRotor = 5.0f;  // turns per second in flight
constexpr float kHeliBoardRotor = 1.5f;

float Lerp(float a, float b, float t) { return a + (b - a) * t; }

float Smooth(float e0, float e1, float x) {
  const float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}

// Overshoots and settles on 1: the pop of something arriving. The default
// swells by about a tenth; a unit arriving on the board swells by about a
// third, so that a merge reads at a glance.
float EaseOutBack(float t, float c1 = 1.70158f) {
  t = std::clamp(t, 0.0f, 1.0f);
  const float c3 = c1 + 1.0f;
  const float u = t - 1.0f;
  return 1.0f + c3 * u * u * u + c1 * u * u;
}
constexpr float kUnitPopBack = 3.5f;

// Whole periods per clip pass so that a looping clip joins without a jump.
float Wave(float n, float periods) { return rt::det::Sin(kTwoPi * n * periods); }

// 1 at the kick, decaying over about a fifth of a second.
float Kick(float time, float at) { return time < at ? 0.0f : rt::det::Exp(-(time - at) * 12.0f); }

}  // namespace

Pose Mix(const Pose& a, const Pose& b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  Pose p;
  p.recoil = Lerp(a.recoil, b.recoil, t);
  p.rotorSpeed = Lerp(a.rotorSpeed, b.rotorSpeed, t);
  p.hoverBob = Lerp(a.hoverBob, b.hoverBob, t);
  p.deathSink = Lerp(a.deathSink, b.deathSink, t);
  p.deathTilt = Lerp(a.deathTilt, b.deathTilt, t);
  p.arrivalPop = Lerp(a.arrivalPop, b.arrivalPop, t);
  p.heldLift = Lerp(a.heldLift, b.heldLift, t);
  p.groundDrop = Lerp(a.groundDrop, b.groundDrop, t);
  p.blink = Lerp(a.blink, b.blink, t);
  return p;
}

Pose EvaluatePose(PoseCurve curve, float time, float length, float at) {
  const float len = length > 0.0f ? length : 1.0f;
  const float n = std::clamp(time / len, 0.0f, 1.0f);
  const float atTime = at * len;
  Pose p;
  switch (curve) {
    case PoseCurve::Rest:
    case PoseCurve::TankIdle:
    case PoseCurve::TankBoard:
    case PoseCurve::PlatformIdle:
    case PoseCurve::ButtonIdle:
      break;
    case PoseCurve::TankMove:
      p.hoverBob = 0.03f * std::fabs(Wave(n, 6.0f));  // tread bumps
      break;
    case PoseCurve::TankAttack:
      p.recoil = Kick(time, atTime);
      break;
    case PoseCurve::TankDeath:
      p.deathTilt = Smooth(0.0f, 0.4f, n);
      p.deathSink = Smooth(0.35f, 1.0f, n);
      break;
    case PoseCurve::TankShow:
      p.arrivalPop = EaseOutBack(n, kUnitPopBack);
      break;
    case PoseCurve::HeliIdle:
      p.rotorSpeed = kHeliRotor;
      p.hoverBob = 0.15f * Wave(n, 1.0f);
      break;
    case PoseCurve::HeliMove:
      p.rotorSpeed = kHeliRotor * 1.2f;
      p.hoverBob = 0.08f * Wave(n, 2.0f);
      break;
    case PoseCurve::HeliAttack:
      p.rotorSpeed = kHeliRotor;
      p.recoil = Kick(time, atTime) * (0.6f + 0.4f * std::fabs(Wave(n, 8.0f)));
      break;
    case PoseCurve::HeliDeath:
      p.rotorSpeed = kHeliRotor * (1.0f - n);
      p.deathTilt = Smooth(0.0f, 0.5f, n);
      p.deathSink = Smooth(0.2f, 1.0f, n);
      break;
    case PoseCurve::HeliBoard:
      p.rotorSpeed = kHeliBoardRotor;
      p.hoverBob = 0.04f * Wave(n, 1.0f);
      break;
    case PoseCurve::HeliHeld:
      p.rotorSpeed = kHeliRotor;
      p.heldLift = 1.0f;
      p.hoverBob = 0.06f * Wave(n, 1.0f);
      break;
    case PoseCurve::HeliShow:
      p.arrivalPop = EaseOutBack(n, kUnitPopBack);
      p.rotorSpeed = Lerp(kHeliRotor, kHeliBoardRotor, n);
      break;
    case PoseCurve::PlatformUnderground:
      p.groundDrop = Smooth(0.0f, 1.0f, n);
      break;
    case PoseCurve::PlatformScale:
      p.arrivalPop = 1.0f - Smooth(0.0f, 1.0f, n);
      break;
    case PoseCurve::ButtonBlink:
      p.blink = 0.5f - 0.5f * rt::det::Cos(kTwoPi * n);
      break;
  }
  return p;
}

}  // namespace anim
