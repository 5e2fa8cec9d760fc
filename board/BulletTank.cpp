/*
 * Asks the pool for one hit effect per collision event of a particle effect and moves it to the
 * point of impact.
 */
#include "board/BulletTank.h"

#include "core/ObjectPooling.h"

namespace game {

void BulletTank::Awake() { part = gameObject().GetComponent<fx::ParticleEffect>(); }

void BulletTank::OnParticleCollision(fx::ParticleEffect& effect, rt::GameObject& other) {
  // Only the events of its own effect count.
  fx::ParticleEffect* own = part.get();
  // Without a cached effect, events from any effect pass.
  if (own && own != &effect) return;
  // Clearing keeps the vector's capacity for reuse.
  collisionEvents.clear();
  effect.GetCollisionEvents(other, collisionEvents);
  if (collisionEvents.empty()) return;
  ObjectPooling* pool = ObjectPooling::Find(runtime());
  for (const fx::CollisionEvent& e : collisionEvents) {
    rt::GameObject* hit = pool ? pool->GetObject(hitParticleName, true) : nullptr;
    if (hit) hit->transform().SetPosition(e.intersection);
  }
}

}  // namespace game
