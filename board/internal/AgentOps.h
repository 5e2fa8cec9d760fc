/*
 * Forwards each call to the agent after a null check: with no agent the setters do nothing, and
 * the queries answer false or a zero velocity, so callers need no check of their own.
 */
#pragma once
// The few navigation-agent operations the unit uses, in one place, each safe
// on a unit without an agent.
#include "platform/nav/NavAgent.h"
#include "platform/runtime/Math.h"

namespace game::agentops {

inline bool Enabled(const nav::NavAgent* a) { return a && a->enabled(); }
inline void SetEnabled(nav::NavAgent* a, bool on) {
  if (a) a->SetEnabled(on);
}
inline bool OnMesh(const nav::NavAgent* a) { return a && a->isOnNavMesh(); }
inline rt::Vec3 Velocity(const nav::NavAgent* a) { return a ? a->velocity() : rt::Vec3(0.0f); }
inline void SetStopped(nav::NavAgent* a, bool stopped) {
  if (a) a->SetStopped(stopped);
}
inline void SetStoppingDistance(nav::NavAgent* a, float d) {
  if (a) a->SetStoppingDistance(d);
}
inline void SetDestination(nav::NavAgent* a, rt::Vec3 p) {
  if (a) a->SetDestination(p);
}
inline void Warp(nav::NavAgent* a, rt::Vec3 p) {
  if (a) a->Warp(p);
}
// With no agent the four values are dropped, not kept for later, so a unit that gains an agent
// afterwards has to be configured again.
inline void Configure(nav::NavAgent* a, float speed, float radius, float acceleration, float angularSpeed) {
  if (!a) return;
  a->SetSpeed(speed);
  a->SetRadius(radius);
  a->SetAcceleration(acceleration);
  a->SetAngularSpeed(angularSpeed);
}

}  // namespace game::agentops
