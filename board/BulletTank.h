#pragma once
// The tank shot's projectile effect: wherever its particles strike, a hit
// effect from the pool appears. The hit effects deal no damage.
#include <string>
#include <vector>

#include "platform/fx/ParticleEffect.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"

namespace game {

class BulletTank : public rt::Component, public fx::ParticleCollisionReceiver {
 public:
  BulletTank() { collisionEvents.reserve(kReservedEvents); }

  // Configuration: pool template name of the hit effect.
  std::string hitParticleName;
  std::vector<fx::CollisionEvent> collisionEvents;

  void OnParticleCollision(fx::ParticleEffect& effect, rt::GameObject& other) override;

 protected:
  void Awake() override;

 private:
  // Enough for a volley's hits in one step without growing mid-battle.
  static constexpr size_t kReservedEvents = 32;
  rt::Ref<fx::ParticleEffect> part;
};

}  // namespace game
