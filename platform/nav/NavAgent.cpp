#include "platform/nav/NavAgent.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>

#include <algorithm>
#include <cmath>

#include "platform/nav/NavWorld.h"
#include "platform/runtime/Runtime.h"

namespace nav {
namespace {

// A zero stopping distance still ends somewhere.
constexpr float kArriveDistance = 0.01f;
// Braking uses less than the full acceleration so that the speed, which may
// change by at most the acceleration, can follow the braking curve.
constexpr float kBrakeShare = 0.75f;
// Bound on the speed handed to the crowd to undo its own slowdown (see Steer).
constexpr float kMaxBoost = 10.0f;
constexpr unsigned char kSteerFlags =
    DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_OPTIMIZE_TOPO;
// Added to the braking speed so that the agent crosses into its stopping
// distance in finite time rather than creeping up to its edge.
constexpr float kCreepSpeed = 0.2f;
// Closer than this to where the navigation last put the object counts as not moved.
constexpr float kMovedEpsilon = 1e-4f;

rt::Vec3 ToVec(const float* v) { return rt::Vec3(v[0], v[1], v[2]); }

bool Pending(unsigned char state) {
  return state == DT_CROWDAGENT_TARGET_REQUESTING || state == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
         state == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

}  // namespace

NavAgent::~NavAgent() { Detach(); }

void NavAgent::OnEnable() {
  world_ = &NavWorld::Of(runtime());
  world_->Register(*this);
  seenVersion_ = transform().version();
  writtenPosition_ = transform().position();
  if (world_->hasMesh()) Place(writtenPosition_, false);
}

void NavAgent::OnDisable() { Detach(); }

void NavAgent::OnDestroy() { Detach(); }

void NavAgent::Detach() {
  if (world_) world_->Unregister(*this);
  world_ = nullptr;
  hasDestination_ = false;
  remaining_ = 0.0f;
}

rt::Vec3 NavAgent::velocity() const {
  if (crowdIndex_ < 0) return rt::Vec3(0.0f);
  return ToVec(world_->crowd()->getAgent(crowdIndex_)->vel);
}

bool NavAgent::hasPath() const {
  if (crowdIndex_ < 0 || !hasDestination_) return false;
  const unsigned char state = world_->crowd()->getAgent(crowdIndex_)->targetState;
  return state == DT_CROWDAGENT_TARGET_VALID || state == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
         state == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

bool NavAgent::pathPending() const {
  if (crowdIndex_ < 0 || !hasDestination_) return false;
  return Pending(world_->crowd()->getAgent(crowdIndex_)->targetState);
}

bool NavAgent::SetDestination(rt::Vec3 target) {
  if (crowdIndex_ < 0) return false;
  const dtCrowdAgent* ag = world_->crowd()->getAgent(crowdIndex_);
  // Game code sets the same destination every step; keep the path it has.
  if (hasDestination_ && rt::NearlyEqual(target, destination_) && ag->targetState != DT_CROWDAGENT_TARGET_FAILED)
    return true;
  const auto spot = world_->NearestDestination(target, hasDestination_ ? ag->targetRef : 0);
  if (!spot) return false;
  destination_ = target;
  hasDestination_ = true;
  Request(spot->poly, spot->point);
  return true;
}

void NavAgent::Request(uint64_t poly, rt::Vec3 point) {
  const dtCrowdAgent* ag = world_->crowd()->getAgent(crowdIndex_);
  // Until the crowd has the path, the straight line is the estimate.
  remaining_ = glm::distance(ToVec(ag->npos), point);
  freshRequest_ = true;
  requestedEnd_ = point;
  world_->crowd()->requestMoveTarget(crowdIndex_, static_cast<dtPolyRef>(poly), &point.x);
}

bool NavAgent::RequestPath() {
  const auto spot = world_->NearestDestination(destination_);
  if (!spot) {
    hasDestination_ = false;
    return false;
  }
  Request(spot->poly, spot->point);
  return true;
}

bool NavAgent::Warp(rt::Vec3 position) {
  if (!world_ || !world_->hasMesh()) return false;
  return Place(position, true);
}

bool NavAgent::Place(rt::Vec3 position, bool keepOnFail) {
  if (!world_ || !world_->hasMesh()) return false;
  const auto spot = world_->Nearest(position, world_->settings().placementReach);
  if (!spot) {
    if (!keepOnFail) LeaveMesh();
    return false;
  }
  // Detour has no teleport: the agent gets a fresh slot (usually its old one).
  if (crowdIndex_ >= 0) world_->RemoveFromCrowd(*this);
  crowdIndex_ = world_->AddToCrowd(*this, spot->point);
  if (crowdIndex_ < 0) {
    hasDestination_ = false;
    return false;
  }
  WriteTransform(spot->point);
  if (hasDestination_) RequestPath();
  return true;
}

void NavAgent::LeaveMesh() {
  if (world_) world_->RemoveFromCrowd(*this);
  crowdIndex_ = -1;
  hasDestination_ = false;
  remaining_ = 0.0f;
}

void NavAgent::WriteTransform(rt::Vec3 position) {
  rt::Transform& t = transform();
  if (glm::distance(t.position(), position) > 1e-6f) t.SetPosition(position);
  writtenPosition_ = t.position();
  seenVersion_ = t.version();
}

void NavAgent::FollowTransform() {
  const rt::Transform& t = transform();
  if (t.version() == seenVersion_) return;  // counts the parents' moves too
  seenVersion_ = t.version();
  const rt::Vec3 p = t.position();
  if (glm::distance(p, writtenPosition_) <= kMovedEpsilon) return;  // only the rotation changed
  writtenPosition_ = p;
  Place(p, false);
}

void NavAgent::FillParams(dtCrowdAgentParams& p, float maxSpeed) const {
  p = dtCrowdAgentParams{};
  p.radius = radius_;
  p.height = height_;
  p.maxAcceleration = acceleration_;
  p.maxSpeed = maxSpeed;
  // Wide enough to see any neighbour it can touch, however big.
  p.collisionQueryRange = std::max(radius_ * 6.0f, radius_ + world_->settings().maxAgentRadius);
  p.pathOptimizationRange = std::max(radius_ * 30.0f, 10.0f);
  p.separationWeight = 0.0f;
  p.updateFlags = kSteerFlags;
  p.obstacleAvoidanceType = 0;
  p.queryFilterType = 0;
  p.userData = const_cast<NavAgent*>(this);
}

void NavAgent::Steer() {
  if (crowdIndex_ < 0) return;
  dtCrowd* crowd = world_->crowd();
  const dtCrowdAgent* ag = crowd->getAgent(crowdIndex_);
  float maxSpeed = 0.0f;
  bool avoid = true;
  if (hasDestination_ && !stopped_ && ag->targetState != DT_CROWDAGENT_TARGET_FAILED &&
      ag->targetState != DT_CROWDAGENT_TARGET_NONE) {
    const float edge = std::max(stoppingDistance_, kArriveDistance);
    const float ahead = remaining_ - edge;
    if (ahead > 0.0f)
      maxSpeed = std::min(speed_, std::sqrt(2.0f * kBrakeShare * acceleration_ * ahead) + kCreepSpeed);
    // The crowd scales the speed down by (straight distance to the end) /
    // (2 radius) over the last two radii, which would make big agents crawl
    // in. Undo it there; the avoidance's velocity samples are spread by that
    // speed, so it is off for this last stretch (collisions still keep agents
    // apart). A path requested since the last update ends at the requested
    // point; within two radii of it the crowd's quick search reaches it.
    const float slowRadius = 2.0f * radius_;
    if (maxSpeed > 0.0f && slowRadius > 0.0f && (endInSight_ || freshRequest_)) {
      const float toEnd = freshRequest_ ? dtVdist2D(ag->npos, &requestedEnd_.x)
                                        : dtVdist2D(ag->npos, ag->corridor.getTarget());
      if (toEnd < slowRadius) {
        maxSpeed = std::min(maxSpeed * slowRadius / std::max(toEnd, 1e-4f), kMaxBoost * speed_);
        avoid = false;
      }
    }
  }
  // At rest the avoidance's samples all lie at zero speed: the same velocity
  // the crowd takes without sampling.
  if (maxSpeed == 0.0f) avoid = false;
  dtCrowdAgentParams params;
  FillParams(params, maxSpeed);
  if (!avoid) params.updateFlags &= static_cast<unsigned char>(~DT_CROWD_OBSTACLE_AVOIDANCE);
  crowd->updateAgentParameters(crowdIndex_, &params);
}

void NavAgent::Apply(float dt) {
  if (crowdIndex_ < 0) return;
  const dtCrowdAgent* ag = world_->crowd()->getAgent(crowdIndex_);
  freshRequest_ = false;
  const rt::Vec3 position = ToVec(ag->npos);
  UpdateRemaining();
  const rt::Vec3 flat(ag->vel[0], 0.0f, ag->vel[2]);
  const float speed = glm::length(flat);
  if (!updateRotation_ || speed < kTurnMinSpeed) {
    WriteTransform(position);
    return;
  }
  rt::Transform& t = transform();
  const rt::Quat turned = rt::RotateTowards(t.rotation(), rt::LookRotation(flat / speed), angularSpeed_ * dt);
  if (glm::distance(t.position(), position) > 1e-6f)
    t.SetPositionAndRotation(position, turned);
  else
    t.SetRotation(turned);
  writtenPosition_ = t.position();
  seenVersion_ = t.version();
}

void NavAgent::UpdateRemaining() {
  if (!hasDestination_) {
    remaining_ = 0.0f;
    return;
  }
  const dtCrowdAgent* ag = world_->crowd()->getAgent(crowdIndex_);
  const rt::Vec3 pos = ToVec(ag->npos);
  const rt::Vec3 target = ToVec(ag->targetPos);
  endInSight_ = false;
  if (ag->ncorners == 0) {
    remaining_ = glm::distance(pos, target);
    return;
  }
  // The corners were found before this update's move; the agent is now a
  // step along toward the first.
  float sum = glm::distance(pos, ToVec(ag->cornerVerts));
  for (int i = 1; i < ag->ncorners; ++i)
    sum += glm::distance(ToVec(ag->cornerVerts + (i - 1) * 3), ToVec(ag->cornerVerts + i * 3));
  const int last = ag->ncorners - 1;
  // A path still being searched ends where the search got to, not at the target.
  const bool atEnd = (ag->cornerFlags[last] & DT_STRAIGHTPATH_END) != 0 && !Pending(ag->targetState);
  if (!atEnd) sum += glm::distance(ToVec(ag->cornerVerts + last * 3), target);
  remaining_ = sum;
  endInSight_ = atEnd;
}

}  // namespace nav
