/*
 * Deals a tank's hit and plays its shot sound and effects; the clip event "OnlyAttackVFX" plays
 * sound and effects alone, and other events go to Entity.
 */
#include "board/Tank.h"

#include "core/GameSounds.h"
#include "platform/fx/ParticleEffect.h"

namespace game {

void Tank::Awake() {
  Entity::Awake();
  entityType = EntityType::Tank;
}

void Tank::AttackVFX() {
  ApplyHit(currentDamage);
  OnlyAttackVFX();
}

void Tank::OnlyAttackVFX() {
  PlaySfx(runtime(), Sfx::TankShot);
  for (auto& p : particleSystems)
    if (p) p->Play();
}

void Tank::OnAnimationEvent(std::string_view name) {
  if (name == "OnlyAttackVFX")
    OnlyAttackVFX();
  else
    Entity::OnAnimationEvent(name);
}

}  // namespace game
