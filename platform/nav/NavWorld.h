#pragma once
// The navigation of one runtime: the location's mesh, its one crowd of
// agents, and queries on the mesh.
//
// The navigation update runs in the runtime's AfterFixedUpdate phase, once per
// fixed step:
//   1. An enabled agent whose object the game has moved since the last update
//      is placed again where the object now is (a warp); when no mesh point is
//      near there, the agent leaves the mesh and the object stays put.
//   2. Each agent's steering is set: its speed, braking toward the end of its
//      path, or rest when it is stopped, has no destination or is within its
//      stopping distance.
//   3. The crowd moves the agents (paths, avoidance, collisions).
//   4. Each object follows its agent; a moving agent turns its object toward
//      its velocity.
// Nothing on the heap is allocated per update: Detour sizes the crowd at Build.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/nav/Fwd.h"
#include "platform/nav/NavGeometry.h"
#include "platform/nav/NavSettings.h"
#include "platform/runtime/Fwd.h"
#include "platform/runtime/Math.h"

class dtCrowd;
class dtNavMesh;
class dtNavMeshQuery;

namespace nav {

struct NavRaycastHit {
  rt::Vec3 point{0.0f};
  rt::Vec3 normal{0.0f};  // of the mesh edge that stopped the ray, horizontal
  float distance = 0.0f;  // from the ray's start to `point`
};

class NavWorld {
 public:
  // The world of `runtime`, created on first use without a mesh. It lives as
  // long as the runtime (its navigation hook owns it).
  static NavWorld& Of(rt::Runtime& runtime);
  ~NavWorld();
  NavWorld(const NavWorld&) = delete;
  NavWorld& operator=(const NavWorld&) = delete;

  rt::Runtime& runtime() const { return *runtime_; }

  // Builds the mesh from the location's geometry and a fresh crowd, replacing
  // any earlier one; every enabled agent is then placed where its object
  // stands, without a destination. On failure (logged, with the reason) the world has no mesh and no
  // agent is on it.
  bool Build(const NavGeometry& geometry, const NavSettings& settings = {});
  // Drops the mesh and the crowd: every agent leaves the mesh and forgets its destination.
  void Clear();
  bool hasMesh() const;
  const NavSettings& settings() const { return settings_; }

  // The nearest point on the mesh, wherever it is; empty without a mesh.
  std::optional<rt::Vec3> FindNearestPoint(rt::Vec3 point) const;
  // The nearest point on the mesh within `maxDistance`, or empty.
  std::optional<rt::Vec3> SamplePosition(rt::Vec3 point, float maxDistance) const;
  // Walks the mesh surface from `from` toward `to`. Empty when the way is
  // clear; otherwise where it is blocked by the mesh's edge. A start off the
  // mesh is blocked at once, at `from`.
  std::optional<NavRaycastHit> Raycast(rt::Vec3 from, rt::Vec3 to) const;

  // The whole navigation update (the runtime's hook calls it each fixed step).
  void Step(float dt);
  // Only the crowd's own update: for benchmarks.
  void UpdateCrowd(float dt);

  // Agents on the mesh now, and how many the crowd can hold.
  int agentCount() const;
  int maxAgents() const { return settings_.maxAgents; }

 private:
  friend class NavAgent;
  struct Spot {
    uint64_t poly;  // dtPolyRef
    rt::Vec3 point;
  };
  explicit NavWorld(rt::Runtime& runtime);
  // Enabled agents are registered; those the mesh takes are also in the crowd.
  void Register(NavAgent& agent);
  void Unregister(NavAgent& agent);
  std::optional<Spot> Nearest(rt::Vec3 point, rt::Vec3 reach) const;
  // Nearest within `reach`, trying the small placement box first. `hint` is a
  // polygon the point is likely over (the last destination's): when it is, no
  // search is needed.
  std::optional<Spot> NearestDestination(rt::Vec3 point, uint64_t hint = 0) const;
  std::optional<Spot> OverPolygon(rt::Vec3 point, uint64_t poly) const;
  // Crowd slot for the agent at `point`, or -1 when the crowd is full.
  int AddToCrowd(NavAgent& agent, rt::Vec3 point);
  void RemoveFromCrowd(NavAgent& agent);
  dtCrowd* crowd() const;

  struct Detour;
  rt::Runtime* runtime_;
  std::unique_ptr<Detour> dt_;
  NavSettings settings_;
  std::vector<NavAgent*> agents_;
  bool warnedFull_ = false;
};

}  // namespace nav
