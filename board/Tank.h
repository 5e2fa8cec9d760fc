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
  void Start() override;
};

}  // namespace game
