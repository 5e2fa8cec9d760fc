// Sections: parts - strength - board and death - fight (the fixed step and
// its phases) - drag and drop.
#include "board/Entity.h"

#include <charconv>
#include <cmath>
#include <optional>

#include "board/BoardServices.h"
#include "board/Helicopter.h"
#include "board/MergeGrid.h"
#include "board/internal/AgentOps.h"
#include "core/Feel.h"
#include "platform/anim/Animator.h"
#include "platform/fx/ParticleEffect.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/runtime/Math.h"
#include "platform/runtime/Runtime.h"
#include "platform/view/Camera.h"

namespace game {
namespace {

constexpr float kDragHeight = 1.25f;
constexpr float kArrivalDistance = 0.1f;

bool IsZero(rt::Vec3 v) { return v == rt::Vec3(0.0f); }

void StopEffect(const rt::Ref<fx::ParticleEffect>& e) {
  if (e) e->Stop();
}

}  // namespace

// --- Parts -----------------------------------------------------------------

void Entity::Awake() {
  tr = &transform();
  anim = gameObject().GetComponent<::anim::Animator>();
  agent = gameObject().GetComponent<nav::NavAgent>();
  dragCollider = gameObject().GetComponent<phys::Collider>();
}

void Entity::OnEnable() { ResetStats(); }

void Entity::SetAgentEnabled(bool enabled) {
  agentOutForFlight_ = false;
  agentops::SetEnabled(agent.get(), enabled);
}

void Entity::SetDragColliderEnabled(bool enabled) {
  if (dragCollider) dragCollider->SetEnabled(enabled);
}

bool Entity::IsDragColliderEnabled() const { return dragCollider && dragCollider->enabled(); }

// --- Strength ----------------------------------------------------------------

int32_t Entity::ScaledStat(int32_t base, float multiplier) {
  const float product = static_cast<float>(base) * multiplier;
  // nearbyint in the default rounding mode sends exact halves to the even neighbour.
  const float rounded = std::nearbyint(product);
  if (std::isnan(rounded)) return 0;
  if (rounded >= 2147483648.0f) return INT32_MAX;
  if (rounded < -2147483648.0f) return INT32_MIN;
  return static_cast<int32_t>(rounded);
}

void Entity::ComputeStats() {
  const float m = isEnemyEntity ? statsMultiplier : 1.0f;
  currentHealth = ScaledStat(health, m);
  currentDamage = ScaledStat(damage, m);
}

void Entity::ResetStats() {
  nav::NavAgent* a = agent.get();
  SetAgentEnabled(true);
  if (agentops::OnMesh(a) && agentops::Enabled(a)) agentops::SetStopped(a, false);
  agentops::SetStoppingDistance(a, kIdleStoppingDistance);
  enemyTarget.reset();
  isDeath = false;
  ComputeStats();
  StopEffect(stepVFX);
  animationState = AnimationState::Idle;
}

void Entity::SetStatsMultiplier(float multiplier) {
  if (!isEnemyEntity) return;
  statsMultiplier = multiplier;
  ComputeStats();
}

// --- Board and death -----------------------------------------------------------

void Entity::SetMergeIdle(bool enable) {
  if (anim) anim->ResetTrigger("Die");
  if (enable) {
    animationState = AnimationState::MergeIdle;
    if (anim) anim->SetTrigger("MergeIdle");
    if (anim && dynamic_cast<Helicopter*>(this)) anim->SetFloat("IdleState", 0.0f);
  } else {
    animationState = AnimationState::Idle;
    if (anim) anim->SetTrigger("Idle");
  }
  StopEffect(stepVFX);
}

void Entity::MergeShow() {
  if (anim) anim->ResetTrigger("Die");
  animationState = AnimationState::MergeIdle;
  if (anim) anim->SetTrigger("MergeShow");
}

void Entity::Death(bool collectMoney) {
  // A unit killed once pays once: a second kill of the dead does nothing more.
  if (isDeath) return;
  StopEffect(stepVFX);
  agentOutForFlight_ = false;
  agentops::SetEnabled(agent.get(), false);
  enemyTarget.reset();
  isDeath = true;
  if (anim) {
    anim->ResetTrigger("Idle");
    anim->ResetTrigger("Move");
    anim->ResetTrigger("Attack");
    anim->SetTrigger("Die");
  }
  animationState = AnimationState::Death;
  if (isEnemyEntity && collectMoney) BoardProgress::Of(runtime()).SpawnFlyCoin(*this);
  Vibrate(runtime(), kDeathBuzz);
}

void Entity::DeathDisableEntity() {
  if (isDeath) gameObject().SetActive(false);
}

void Entity::OnAnimationEvent(std::string_view name) {
  if (name == "AttackVFX")
    AttackVFX();
  else if (name == "AttackAnimationEnd")
    AttackAnimationEnd();
  else if (name == "DeathDisableEntity")
    DeathDisableEntity();
}

// --- Fight -------------------------------------------------------------------

void Entity::ApplyHit(int32_t amount) {
  Entity* target = enemyTarget.get();
  if (!target) return;
  // The target's death is not tested: a hit on the dead still lowers its
  // health; Death itself refuses to run twice.
  target->currentHealth -= amount;
  if (target->currentHealth <= 0) {
    target->Death(true);
    enemyTarget.reset();
  }
}

void Entity::SetTargetEnemy(Entity* target) {
  if (animationState == AnimationState::Death) return;
  enemyTarget = target;
  StopEffect(stepVFX);
  animationState = AnimationState::Idle;
}

void Entity::AttackAnimationEnd() {
  if (animationState != AnimationState::Death) animationState = AnimationState::Idle;
}

void Entity::MoveToPosition(rt::Vec3 position) {
  nav::NavAgent* a = agent.get();
  if (agentops::OnMesh(a))
    agentops::SetDestination(a, position);
  else
    agentops::Warp(a, position);
}

// Squared speeds (m/s) of the agent: above the first a free unit shows its
// move animation; above the second a unit with a target is still closing in.
constexpr float kMovingSpeedSq = 1.0f;
constexpr float kClosingSpeedSq = 0.25f;
constexpr float kFlightFollowRate = 10.0f;  // share of the way to the drop point per second
constexpr float kFacingTurnRate = 2.5f;     // share of the turn towards the target per second

// Three phases a step: a flight to the drop point, then either the free unit's
// move and idle animations or the approach to and attack on its target.
void Entity::PrefetchStep() const {
  agent.Prefetch();
  const char* t = reinterpret_cast<const char*>(&transform());
  __builtin_prefetch(t);
  __builtin_prefetch(t + 64);
}

void Entity::FixedUpdate() {
  const float dt = runtime().time().deltaTime;
  if (!IsZero(dragPos)) FlyTowardsDropPoint(dt);
  if (animationState == AnimationState::MergeIdle || animationState == AnimationState::Death) return;

  nav::NavAgent* a = agent.get();
  const rt::Vec3 v = agentops::Velocity(a);
  const float v2 = glm::dot(v, v);
  if (Entity* target = enemyTarget.get())
    EngageTarget(*target, v2, dt);
  else
    AnimateFreeMovement(v2);
}

void Entity::FlyTowardsDropPoint(float dt) {
  rt::Transform& t = transform();
  // The flight is the unit's own: an agent left in the crowd would pull the
  // unit down onto the mesh and push it off another unit's spot, and the
  // board's sequences, which wait for the arrival, would never end. The
  // agent sits out the flight and is back in the crowd on arrival.
  if (agentops::Enabled(agent.get())) {
    agentops::SetEnabled(agent.get(), false);
    agentOutForFlight_ = true;
  }
  const rt::Vec3 p = t.position();
  const rt::Vec3 next = p + (dragPos - p) * rt::Clamp01(dt * kFlightFollowRate);
  if (glm::length(next - dragPos) <= kArrivalDistance) {
    t.SetPosition(dragPos);
    dragPos = rt::Vec3(0.0f);
    if (agentOutForFlight_) agentops::SetEnabled(agent.get(), true);
    agentOutForFlight_ = false;
  } else {
    t.SetPosition(next);
  }
}

void Entity::AnimateFreeMovement(float speedSq) {
  if (speedSq > kMovingSpeedSq) {
    if (animationState != AnimationState::Move) {
      if (anim) {
        anim->ResetTrigger("Idle");
        anim->SetTrigger("Move");
      }
      if (stepVFX) stepVFX->Play();
      animationState = AnimationState::Move;
    }
  } else if (animationState != AnimationState::Idle) {
    if (anim) {
      anim->ResetTrigger("Idle");
      anim->SetTrigger("Idle");
    }
    StopEffect(stepVFX);
    animationState = AnimationState::Idle;
  }
}

void Entity::EngageTarget(Entity& target, float speedSq, float dt) {
  nav::NavAgent* a = agent.get();
  rt::Transform& t = transform();
  const rt::Vec3 targetPos = target.transform().position();
  if (speedSq >= kClosingSpeedSq) {
    if (agentops::OnMesh(a))
      agentops::SetDestination(a, targetPos);
    else
      agentops::Warp(a, targetPos);
    return;
  }
  const rt::Vec3 p = t.position();
  const rt::Vec3 bearing(targetPos.x - p.x, 0.0f, targetPos.z - p.z);
  if (glm::dot(bearing, bearing) > 0.0f)
    t.SetRotation(rt::Slerp(t.rotation(), rt::LookRotation(bearing), dt * kFacingTurnRate));
  if (animationState == AnimationState::Attack) return;
  agentops::SetStopped(a, true);
  if (anim) {
    anim->ResetTrigger("Move");
    anim->ResetTrigger("Idle");
    anim->SetTrigger("Attack");
  }
  animationState = AnimationState::Attack;
}

// --- Drag and drop -------------------------------------------------------------

bool Entity::PointerGuard() const { return BoardInterface::Of(runtime()).IsUIBlockingPointer(); }

int Entity::SlotUnderRay(rt::Vec3 origin, rt::Vec3 direction, rt::Vec3* hitPoint, bool* hitAny) const {
  std::optional<phys::RaycastHit> hit = phys::Raycast(runtime(), origin, direction);
  if (hitAny) *hitAny = hit.has_value();
  if (!hit) return 0;
  if (hitPoint) *hitPoint = hit->point;
  if (!hit->gameObject || !hit->gameObject->CompareTag("MergeGrid")) return 0;
  const std::string& name = hit->gameObject->name();
  int n = 0;
  auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), n);
  if (ec != std::errc() || end != name.data() + name.size()) return 0;
  return n;
}

void Entity::OnPointerDown() {
  if (PointerGuard()) return;
  MergeGrid* grid = MergeGrid::Find(runtime());
  if (!grid) return;
  grid->isDrag = true;
  SetAgentEnabled(false);
  grid->DisableAllColliders();
  int n = 0;
  if (view::Camera* cam = view::Camera::Main(runtime())) {
    const rt::Vec3 origin = cam->transform().position();
    n = SlotUnderRay(origin, transform().position() - origin, nullptr, nullptr);
  }
  if (n > 0) startGridIndex = n;
  // A press whose ray found no slot keeps the last start slot only while it is
  // still this unit's; otherwise the board says where the unit stands.
  const bool kept = startGridIndex >= 1 && startGridIndex <= MergeGrid::kSlotCount &&
                    grid->allEntity[static_cast<size_t>(startGridIndex - 1)].get() == this;
  if (!kept) startGridIndex = grid->SlotOf(this);
  if (startGridIndex == 0) {
    // Not on the board: no drag.
    grid->isDrag = false;
    SetAgentEnabled(true);
    grid->EnableAllColliders();
    dragging_ = false;
    return;
  }
  dragging_ = true;
  if (anim && dynamic_cast<Helicopter*>(this)) anim->SetFloat("IdleState", 1.0f);
  Vibrate(runtime(), kBoardBuzz);
}

void Entity::OnPointerHeld() {
  if (PointerGuard() || !dragging_) return;
  MergeGrid* grid = MergeGrid::Find(runtime());
  if (!grid) return;
  if (animationState != AnimationState::MergeIdle) SetAgentEnabled(true);
  int target = 0;
  view::Camera* cam = view::Camera::Main(runtime());
  if (cam) {
    const view::Ray ray = cam->ScreenPointToRay(BoardInterface::Of(runtime()).PointerScreenPosition());
    rt::Vec3 point(0.0f);
    bool any = false;
    target = SlotUnderRay(ray.origin, ray.direction, &point, &any);
    dragPos = any ? rt::Vec3(point.x, kDragHeight, point.z) : rt::Vec3(0.0f, kDragHeight, 0.0f);
  } else {
    dragPos = rt::Vec3(0.0f, kDragHeight, 0.0f);
  }
  grid->ChangeGridSlotState(startGridIndex, target > 0 ? target : startGridIndex);
}

void Entity::OnPointerUp() {
  if (!dragging_) return;
  MergeGrid* grid = MergeGrid::Find(runtime());
  if (!grid) return;
  dragging_ = false;
  grid->isDrag = false;
  SetAgentEnabled(true);
  int target = 0;
  // A release over the interface is no drop, but it still ends the drag: the
  // unit goes home as from a release off the board, and the board unlocks.
  if (view::Camera* cam = view::Camera::Main(runtime()); cam && !PointerGuard()) {
    const view::Ray ray = cam->ScreenPointToRay(BoardInterface::Of(runtime()).PointerScreenPosition());
    target = SlotUnderRay(ray.origin, ray.direction, nullptr, nullptr);
  }
  grid->ReplaceGrids(startGridIndex, target > 0 ? target : startGridIndex);
  if (anim && dynamic_cast<Helicopter*>(this)) anim->SetFloat("IdleState", 0.0f);
}

}  // namespace game
