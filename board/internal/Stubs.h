#pragma once
// Stand-ins for layers not yet in the tree, so the board builds and its tests
// run meanwhile. Each goes as soon as the real header exists.
#if !__has_include("platform/nav/NavAgent.h")
#include "platform/runtime/Component.h"
#include "platform/runtime/Math.h"
#include "platform/runtime/Transform.h"

namespace nav {
// TODO(lead): replaced by platform/nav/NavAgent.h when it lands.
class NavAgent : public rt::Component {
 public:
  float stoppingDistance = 0.0f;
  float speed = 3.5f;
  float radius = 0.5f;
  float acceleration = 8.0f;
  float angularSpeed = 120.0f;
  bool isStopped = false;
  rt::Vec3 stubVelocity{0.0f};
  rt::Vec3 velocity() const { return stubVelocity; }
  bool isOnNavMesh() const { return false; }
  void SetDestination(rt::Vec3 p) { destination = p; }
  void Warp(rt::Vec3 p) { transform().SetPosition(p); }
  rt::Vec3 destination{0.0f};
};
}  // namespace nav
#define ROTORTREAD_NAV_STUB 1
#endif
