#pragma once
// A tank: hits with its current damage and fires its shot effects.
#include <vector>

#include "board/Entity.h"

namespace game {

class Tank : public Entity {
 public:
  // Configuration: the shot effects, all played at each hit.
  std::vector<rt::Ref<fx::ParticleEffect>> particleSystems;

  void AttackVFX() override;
  // The shot effects without a hit; also a clip event of its own.
  void OnlyAttackVFX();
  void OnAnimationEvent(std::string_view name) override;

 protected:
  // The family is set at creation, before any squad sorts the unit onto its
  // anchors (a unit fresh from the pool has not had its first frame yet).
  void Awake() override;
};

}  // namespace game
