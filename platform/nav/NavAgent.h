#pragma once
// An object that walks the navigation mesh. While enabled (and active in the
// scene) the agent is placed on the mesh at its object's position and the
// object follows it; disabling it takes it out of the crowd and forgets its
// destination. Settings may be changed at any time and apply from the next
// navigation update.
//
// Steering: toward the destination at `speed`, braking (at three quarters of
// its acceleration) so as to come to rest at the edge of the stopping
// distance. Within the stopping distance the agent stops steering and slows to
// rest at its acceleration; if pushed back out it steers again. With the stop
// flag set the agent keeps its destination and path but slows to rest the
// same way.
#include <cstdint>

#include "platform/nav/Fwd.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Math.h"

struct dtCrowdAgentParams;

namespace nav {

class NavAgent : public rt::Component {
 public:
  // Below this speed the agent leaves its object's rotation to the game.
  static constexpr float kTurnMinSpeed = 0.5f;

  NavAgent() = default;
  ~NavAgent() override;

  float speed() const { return speed_; }
  void SetSpeed(float unitsPerSecond) { speed_ = unitsPerSecond < 0.0f ? 0.0f : unitsPerSecond; }
  float acceleration() const { return acceleration_; }
  void SetAcceleration(float a) { acceleration_ = a < 0.0f ? 0.0f : a; }
  float angularSpeed() const { return angularSpeed_; }  // degrees per second
  void SetAngularSpeed(float degreesPerSecond) { angularSpeed_ = degreesPerSecond; }
  float radius() const { return radius_; }
  void SetRadius(float r) { radius_ = r < 0.0f ? 0.0f : r; }
  float height() const { return height_; }
  float stoppingDistance() const { return stoppingDistance_; }
  void SetStoppingDistance(float d) { stoppingDistance_ = d < 0.0f ? 0.0f : d; }
  void SetUpdateRotation(bool on) { updateRotation_ = on; }

  // The stop flag: the agent keeps its destination and does not move.
  bool isStopped() const { return stopped_; }
  void SetStopped(bool stopped) { stopped_ = stopped; }

  // Sends the agent toward `target` (the nearest mesh point to it, within the
  // world's destination reach). False, with nothing changed, when the agent is
  // not on the mesh or no mesh point is near `target`.
  bool SetDestination(rt::Vec3 target);
  rt::Vec3 destination() const { return destination_; }
  // Places the agent at the nearest mesh point to `position` (within the
  // world's placement reach) and moves its object there; the destination is
  // kept and a new path planned. False, with nothing changed, when the agent
  // is disabled or no mesh point is near.
  bool Warp(rt::Vec3 position);

  bool isOnNavMesh() const { return crowdIndex_ >= 0; }
  // Zero off the mesh.
  rt::Vec3 velocity() const;
  // Along the path to its end; zero without a destination. While the end of
  // the path is beyond the next few corners, a lower bound.
  float remainingDistance() const { return hasDestination_ ? remaining_ : 0.0f; }
  bool hasPath() const;
  // A destination is set and its path is still being searched.
  bool pathPending() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class NavWorld;
  void Detach();
  // Puts the agent at the mesh point nearest `position`. Without one the agent
  // leaves the mesh unless `keepOnFail`.
  bool Place(rt::Vec3 position, bool keepOnFail);
  void LeaveMesh();
  bool RequestPath();
  void Request(uint64_t poly, rt::Vec3 point);
  void WriteTransform(rt::Vec3 position);
  // The three moments of the navigation update.
  void FollowTransform();
  void Steer();
  void Apply(float dt);
  void UpdateRemaining();
  void FillParams(dtCrowdAgentParams& params, float maxSpeed) const;

  NavWorld* world_ = nullptr;
  int crowdIndex_ = -1;

  float speed_ = 3.5f;
  float acceleration_ = 8.0f;
  float angularSpeed_ = 120.0f;
  float radius_ = 0.5f;
  float height_ = 2.0f;
  float stoppingDistance_ = 0.0f;
  bool updateRotation_ = true;
  bool stopped_ = false;

  rt::Vec3 destination_{0.0f};
  bool hasDestination_ = false;
  bool endInSight_ = false;  // the path's end is among the corners the crowd steers by
  bool freshRequest_ = false;  // a path was requested since the last update
  rt::Vec3 requestedEnd_{0.0f};
  float remaining_ = 0.0f;

  // The object's placement as the navigation last wrote or saw it, to tell
  // the game's moves from its own.
  rt::Vec3 writtenPosition_{0.0f};
  uint32_t seenVersion_ = 0;
};

}  // namespace nav
