#pragma once
// The component of every combat unit: its strength, its board and battle
// states, its fixed-step movement and fight behaviour, and the drag and drop
// of a unit on the merge board. The kinds (Tank, Helicopter, Mage) supply the
// attack.
#include <cstdint>
#include <string>
#include <string_view>

#include "board/EntityTypes.h"
// The unit's parts: users of a unit reach them through its fields.
#include "platform/anim/Animator.h"
#include "platform/anim/EventReceiver.h"
#include "platform/fx/ParticleEffect.h"
#include "platform/nav/NavAgent.h"
#include "platform/physics/Collider.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Math.h"
#include "platform/runtime/Object.h"

namespace game {

class Entity : public rt::Component, public ::anim::EventReceiver {
 public:
  // Properties. First in the object, next to the component's own fields: a
  // battle step reads these of every unit, and in a big battle each read
  // waits on memory.
  rt::Ref<nav::NavAgent> agent;
  rt::Ref<Entity> enemyTarget;
  rt::Vec3 dragPos{0.0f};
  EntityType entityType = EntityType::Tank;
  AnimationState animationState = AnimationState::Idle;
  bool isDeath = false;
  bool isEnemyEntity = false;
  int32_t currentHealth = 0;
  int32_t currentDamage = 0;
  rt::Ref<::anim::Animator> anim;
  rt::Ref<rt::Transform> tr;
  rt::Ref<phys::Collider> dragCollider;

  // Configuration (from the unit's template).
  std::string infoName;
  std::string infoDescription;
  std::string entityName;
  std::string family;  // the merge chain ("Tank", "Helicopter", ...)
  int32_t level = 1;
  int32_t health = 0;
  int32_t damage = 0;
  rt::Ref<fx::ParticleEffect> stepVFX;
  std::string nextLevelEntityName;
  // The navigation agent's radius, from the model's size: squads keep it in
  // and out of fights, so that units of one squad never pass through each other.
  float crowdRadius = 0.8f;

  // The work every fixed step: the pending move, then the fight state machine.
  void FixedUpdate() override;
  // The hit, called by the attack clip. Empty here; every kind has its own.
  virtual void AttackVFX() {}

  void ResetStats();
  void SetStatsMultiplier(float multiplier);
  void SetMergeIdle(bool enable);
  void MergeShow();
  void Death(bool collectMoney);
  void DeathDisableEntity();
  void SetTargetEnemy(Entity* target);
  void AttackAnimationEnd();
  void MoveToPosition(rt::Vec3 position);

  // Clip events: "AttackVFX", "AttackAnimationEnd", "DeathDisableEntity"; the
  // kinds add their own names.
  void OnAnimationEvent(std::string_view name) override;

  // Drag and drop on the board.
  void OnPointerDown() override;
  void OnPointerHeld() override;
  void OnPointerUp() override;

  // The board switches these parts directly (their types stay out of this header).
  void SetAgentEnabled(bool enabled);
  void SetDragColliderEnabled(bool enabled);
  bool IsDragColliderEnabled() const;


  // health (or damage) times the multiplier, in single precision, to the
  // nearest integer with exact halves to the even neighbour.
  static int32_t ScaledStat(int32_t base, float multiplier);

 protected:
  void Awake() override;
  void OnEnable() override;
  void PrefetchStep() const override;

  // The hit rule of tanks and helicopters: the target loses `amount`; at 0 or
  // below it dies (and pays, if it is an enemy) and this unit drops it.
  void ApplyHit(int32_t amount);

 private:
  // The phases of FixedUpdate.
  void FlyTowardsDropPoint(float dt);
  void AnimateFreeMovement(float speedSq);
  void EngageTarget(Entity& target, float speedSq, float dt);
  // True while the interface has the pointer; the pointer handlers then do nothing.
  bool PointerGuard() const;
  // Slot number under the ray, or 0 when its first hit is no slot.
  int SlotUnderRay(rt::Vec3 origin, rt::Vec3 direction, rt::Vec3* hitPoint, bool* hitAny) const;
  void ComputeStats();

  float statsMultiplier = 1.0f;
  int32_t startGridIndex = 0;
  bool dragging_ = false;            // from an accepted press to its release
  bool agentOutForFlight_ = false;   // the agent was taken out for a pending move
};

}  // namespace game
