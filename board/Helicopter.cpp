/*
 * Runs the common fight step, then turns the gun mount toward the target; its hit adds a gun sound
 * and particle effects to the damage.
 */
#include "board/Helicopter.h"

#include "core/GameSounds.h"
#include "platform/fx/ParticleEffect.h"
#include "platform/runtime/Math.h"
#include "board/internal/AgentOps.h"
#include "platform/runtime/Runtime.h"

namespace game {

void Helicopter::Awake() {
  Entity::Awake();
  entityType = EntityType::Helicopter;
}

void Helicopter::FixedUpdate() {
  Entity::FixedUpdate();
  Entity* target = enemyTarget.get();
  nav::NavAgent* a = agent.get();
  rt::Transform* g = guns.get();
  if (!target || !g) return;
  const rt::Vec3 v = agentops::Velocity(a);
  // Compares squared speeds: 0.25 means 0.5 units per second, and from that speed up the guns keep
  // their pose.
  if (glm::dot(v, v) >= 0.25f) return;
  // Unlike the body, the guns aim in full three dimensions.
  const rt::Vec3 dir = target->transform().position() - g->position();
  // Standing exactly on the target leaves no direction to look in.
  if (glm::dot(dir, dir) <= 0.0f) return;
  const float t = runtime().time().deltaTime * 2.5f;
  g->SetRotation(rt::Slerp(g->rotation(), rt::LookRotation(dir), t));
}

void Helicopter::AttackVFX() {
  ApplyHit(currentDamage);
  PlaySfx(runtime(), Sfx::HeliGun);
  for (auto& p : particleSystems)
    if (p) p->Play();
}

}  // namespace game
