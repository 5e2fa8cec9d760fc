#include "platform/nav/NavWorld.h"

#include <DetourCommon.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <string>

#include "platform/nav/NavAgent.h"
#include "platform/nav/NavMeshCache.h"
#include "platform/nav/internal/MeshBuild.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"

namespace nav {
namespace {

static_assert(sizeof(dtPolyRef) <= sizeof(uint64_t));

constexpr int kQueryNodes = 2048;

bool Finite(rt::Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// The agents lie scattered over the heap, and after the crowd's update in a
// big battle each call starts with a cache miss on its agent and then on its
// object's placement: ask for the agent a few places ahead and, once its
// bytes are there, for the placement (finding it reads the agent's owner,
// by then in the cache). The hints themselves change nothing.
constexpr size_t kAgentAhead = 4;
constexpr size_t kPlacementAhead = 2;
template <class Call>
void EachAgent(const std::vector<NavAgent*>& agents, Call&& call) {
  const size_t n = agents.size();
  for (size_t i = 0; i < n; ++i) {
    if (i + kAgentAhead < n) {
      const char* a = reinterpret_cast<const char*>(agents[i + kAgentAhead]);
      __builtin_prefetch(a);
      __builtin_prefetch(a + 64);
    }
    if (i + kPlacementAhead < n) {
      const char* t = reinterpret_cast<const char*>(&agents[i + kPlacementAhead]->transform());
      __builtin_prefetch(t);
      __builtin_prefetch(t + 64);
    }
    call(agents[i]);
  }
}

}  // namespace

struct NavWorld::Detour {
  internal::MeshPtr mesh;
  internal::QueryPtr query;
  internal::CrowdPtr crowd;
  dtQueryFilter filter;
  rt::Vec3 bmin{0.0f};
  rt::Vec3 bmax{0.0f};
};

NavWorld& NavWorld::Of(rt::Runtime& runtime) {
  if (NavWorld* existing = runtime.Find<NavWorld>()) return *existing;
  // The runtime owns the world and frees it after the objects; it runs no hook
  // once it is going, so the hook's reference holds.
  NavWorld& world = runtime.FindOrMake<NavWorld>([&] { return std::shared_ptr<NavWorld>(new NavWorld(runtime)); });
  runtime.AddHook(rt::Phase::AfterFixedUpdate, [&world](rt::Runtime& r) { world.Step(r.time().deltaTime); });
  return world;
}

NavWorld::NavWorld(rt::Runtime& runtime) : runtime_(&runtime), dt_(std::make_unique<Detour>()) {
  dt_->filter.setIncludeFlags(internal::kWalkableFlag);
  agents_.reserve(static_cast<size_t>(settings_.maxAgents));
}

NavWorld::~NavWorld() {
  for (NavAgent* a : agents_) {
    a->crowdIndex_ = -1;
    a->world_ = nullptr;
  }
}

bool NavWorld::Build(const NavGeometry& geometry, const NavSettings& settings) {
  Clear();
  settings_ = settings;
  settings_.maxAgents = std::max(settings_.maxAgents, 1);
  settings_.maxAgentRadius = std::max(settings_.maxAgentRadius, settings_.agentRadius);
  agents_.reserve(static_cast<size_t>(settings_.maxAgents));

  std::string error;
  const std::span<const unsigned char> data = CachedNavMeshData(geometry, settings_, error);
  internal::MeshPtr mesh = data.empty() ? nullptr : internal::MeshFromData(data, error);
  if (!mesh) {
    rt::log::Error("Navigation mesh not built: " + error);
    return false;
  }
  internal::QueryPtr query(dtAllocNavMeshQuery());
  internal::CrowdPtr crowd(dtAllocCrowd());
  if (!query || !crowd || dtStatusFailed(query->init(mesh.get(), kQueryNodes)) ||
      !crowd->init(settings_.maxAgents, settings_.maxAgentRadius, mesh.get())) {
    rt::log::Error("Navigation crowd not created: out of memory");
    return false;
  }
  // Avoidance: 7 directions, 2 rings, 1 refinement, 15 samples per agent and
  // step; finer grades cost more than the rest of the crowd and look no
  // better at this game's distances. The number of directions must stay odd:
  // with an even number the library leaves one sample of its pattern
  // unwritten, and battles stop replaying the same.
  dtObstacleAvoidanceParams avoidance = *crowd->getObstacleAvoidanceParams(0);
  avoidance.velBias = 0.5f;
  avoidance.adaptiveDivs = 7;
  avoidance.adaptiveRings = 2;
  avoidance.adaptiveDepth = 1;
  crowd->setObstacleAvoidanceParams(0, &avoidance);
  crowd->getEditableFilter(0)->setIncludeFlags(internal::kWalkableFlag);

  const dtMeshTile* tile = static_cast<const dtNavMesh*>(mesh.get())->getTile(0);
  dt_->bmin = rt::Vec3(tile->header->bmin[0], tile->header->bmin[1], tile->header->bmin[2]);
  dt_->bmax = rt::Vec3(tile->header->bmax[0], tile->header->bmax[1], tile->header->bmax[2]);
  dt_->mesh = std::move(mesh);
  dt_->query = std::move(query);
  dt_->crowd = std::move(crowd);
  warnedFull_ = false;
  for (NavAgent* a : agents_) a->Place(a->transform().position(), false);
  return true;
}

void NavWorld::Clear() {
  for (NavAgent* a : agents_)
    if (a->crowdIndex_ >= 0) a->LeaveMesh();
  dt_->crowd.reset();
  dt_->query.reset();
  dt_->mesh.reset();
}

bool NavWorld::hasMesh() const { return dt_->mesh != nullptr; }

dtCrowd* NavWorld::crowd() const { return dt_->crowd.get(); }

void NavWorld::Register(NavAgent& agent) {
  if (std::find(agents_.begin(), agents_.end(), &agent) == agents_.end()) agents_.push_back(&agent);
}

void NavWorld::Unregister(NavAgent& agent) {
  if (agent.crowdIndex_ >= 0) RemoveFromCrowd(agent);
  auto it = std::find(agents_.begin(), agents_.end(), &agent);
  if (it == agents_.end()) return;
  *it = agents_.back();
  agents_.pop_back();
}

int NavWorld::AddToCrowd(NavAgent& agent, rt::Vec3 point) {
  if (!dt_->crowd) return -1;
  dtCrowdAgentParams params;
  agent.FillParams(params, 0.0f);
  const int index = dt_->crowd->addAgent(&point.x, &params);
  if (index < 0 && !warnedFull_) {
    warnedFull_ = true;
    rt::log::Warn("Navigation crowd is full (" + std::to_string(settings_.maxAgents) +
                  " agents): an agent stays off the mesh");
  }
  return index;
}

void NavWorld::RemoveFromCrowd(NavAgent& agent) {
  if (dt_->crowd && agent.crowdIndex_ >= 0) dt_->crowd->removeAgent(agent.crowdIndex_);
  agent.crowdIndex_ = -1;
}

std::optional<NavWorld::Spot> NavWorld::Nearest(rt::Vec3 point, rt::Vec3 reach) const {
  if (!dt_->query || !Finite(point)) return std::nullopt;
  dtPolyRef ref = 0;
  rt::Vec3 nearest(0.0f);
  if (dtStatusFailed(dt_->query->findNearestPoly(&point.x, &reach.x, &dt_->filter, &ref, &nearest.x)) || ref == 0)
    return std::nullopt;
  // Detour picks among polygons whose bounds meet the box; the point it finds
  // on one of them may still lie outside the box.
  const rt::Vec3 off = glm::abs(nearest - point);
  if (off.x > reach.x || off.y > reach.y || off.z > reach.z) return std::nullopt;
  return Spot{static_cast<uint64_t>(ref), nearest};
}

std::optional<NavWorld::Spot> NavWorld::OverPolygon(rt::Vec3 point, uint64_t poly) const {
  if (!dt_->query || poly == 0 || !Finite(point)) return std::nullopt;
  const dtPolyRef ref = static_cast<dtPolyRef>(poly);
  const dtMeshTile* tile = nullptr;
  const dtPoly* p = nullptr;
  if (dtStatusFailed(dt_->mesh->getTileAndPolyByRef(ref, &tile, &p))) return std::nullopt;
  // The filter's own test is not exported by the library; it is just these flags.
  if ((p->flags & dt_->filter.getIncludeFlags()) == 0 || (p->flags & dt_->filter.getExcludeFlags()) != 0)
    return std::nullopt;
  float height = 0.0f;
  if (dtStatusFailed(dt_->query->getPolyHeight(ref, &point.x, &height))) return std::nullopt;
  // The nearest-polygon search counts a point over a polygon and within climb
  // of it as at distance zero, which nothing beats.
  if (std::fabs(point.y - height) > tile->header->walkableClimb) return std::nullopt;
  return Spot{poly, rt::Vec3(point.x, height, point.z)};
}

std::optional<NavWorld::Spot> NavWorld::NearestDestination(rt::Vec3 point, uint64_t hint) const {
  if (auto over = OverPolygon(point, hint)) return over;
  // Most destinations lie on the mesh or next to it: a search of the small
  // placement box is much cheaper, and a point it finds closer than that box's
  // smallest half-size cannot be beaten by a polygon outside the box.
  const rt::Vec3 small = settings_.placementReach;
  const float sure = std::min(small.x, std::min(small.y, small.z));
  if (auto near = Nearest(point, small); near && glm::distance(near->point, point) < sure) return near;
  return Nearest(point, settings_.destinationReach);
}

std::optional<rt::Vec3> NavWorld::FindNearestPoint(rt::Vec3 point) const {
  if (!hasMesh() || !Finite(point)) return std::nullopt;
  // A box around the point that holds the whole mesh.
  const rt::Vec3 reach = glm::max(glm::abs(point - dt_->bmin), glm::abs(point - dt_->bmax)) + rt::Vec3(1.0f);
  const auto spot = Nearest(point, reach);
  if (!spot) return std::nullopt;
  return spot->point;
}

std::optional<rt::Vec3> NavWorld::SamplePosition(rt::Vec3 point, float maxDistance) const {
  if (!(maxDistance >= 0.0f) || !std::isfinite(maxDistance)) return std::nullopt;
  const auto spot = Nearest(point, rt::Vec3(maxDistance));
  if (!spot || glm::distance(spot->point, point) > maxDistance) return std::nullopt;
  return spot->point;
}

std::optional<NavRaycastHit> NavWorld::Raycast(rt::Vec3 from, rt::Vec3 to) const {
  const auto start = Nearest(from, settings_.placementReach);
  if (!start || !Finite(to)) return NavRaycastHit{from, rt::Vec3(0.0f), 0.0f};
  float t = 0.0f;
  rt::Vec3 normal(0.0f);
  // The polygons crossed are not needed; Detour still walks past a full buffer.
  dtPolyRef path[16];
  int pathCount = 0;
  const dtStatus status = dt_->query->raycast(static_cast<dtPolyRef>(start->poly), &start->point.x, &to.x,
                                              &dt_->filter, &t, &normal.x, path, &pathCount, 16);
  if (dtStatusFailed(status)) return NavRaycastHit{from, rt::Vec3(0.0f), 0.0f};
  if (t > 1.0f) return std::nullopt;  // FLT_MAX: reached `to`
  NavRaycastHit hit;
  hit.point = start->point + (to - start->point) * t;
  hit.normal = normal;
  hit.distance = glm::distance(start->point, hit.point);
  return hit;
}

void NavWorld::Step(float dt) {
  if (!dt_->crowd || !(dt > 0.0f)) return;
  EachAgent(agents_, [](NavAgent* a) { a->FollowTransform(); });
  EachAgent(agents_, [](NavAgent* a) { a->Steer(); });
  dt_->crowd->update(dt, nullptr);
  EachAgent(agents_, [dt](NavAgent* a) { a->Apply(dt); });
}

void NavWorld::UpdateCrowd(float dt) {
  if (dt_->crowd && dt > 0.0f) dt_->crowd->update(dt, nullptr);
}

int NavWorld::agentCount() const {
  int n = 0;
  for (const NavAgent* a : agents_) n += a->crowdIndex_ >= 0 ? 1 : 0;
  return n;
}

}  // namespace nav
