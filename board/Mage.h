#pragma once
// A mage: hits with its base damage (a squad's multiplier does not reach it),
// may launch a projectile, and blends between its idle variants. It keeps the
// family Tank and is placed and counted like a tank.
#include <string>
#include <string_view>

#include "board/Entity.h"

namespace game {

class Mage : public Entity {
 public:
  // Configuration.
  int32_t idleAnimationCount = 1;
  rt::Ref<rt::Transform> projectileAnchor;
  std::string projectileTemplate;

  void AttackVFX() override;
  // May start a new idle blend; also a clip event.
  void ChangeIdleState();
  void OnAnimationEvent(std::string_view name) override;

 protected:
  void Start() override;

 private:
  rt::Sequence ChangeIdleStateDelay(float newFloat);
};

}  // namespace game
