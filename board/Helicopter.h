#pragma once
// A helicopter: hits with its current damage, fires its gun effects and turns
// its gun mount toward the target once it has stopped.
#include <vector>

#include "board/Entity.h"

namespace game {

class Helicopter : public Entity {
 public:
  // Configuration.
  std::vector<rt::Ref<fx::ParticleEffect>> particleSystems;
  rt::Ref<rt::Transform> guns;

  void FixedUpdate() override;
  void AttackVFX() override;

 protected:
  // The family is set at creation, before any squad sorts the unit onto its
  // anchors (a unit fresh from the pool has not had its first frame yet).
  void Awake() override;
};

}  // namespace game
