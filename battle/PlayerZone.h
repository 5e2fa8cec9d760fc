#pragma once
// The player's squad in battle: receives the board's units, follows the
// joystick with its units in formation, and ends the battle when it loses a
// fight or wins the fight against the last enemy squad.
#include <vector>

#include "battle/EntityZone.h"
#include "platform/physics/Fwd.h"

namespace game {

class PlayerZone : public EntityZone {
 public:
  // Configuration.
  float moveSpeed = 0.0f;      // distance per second at full deflection on each axis
  float rotationSpeed = 0.0f;  // most degrees per second the ring turns
  rt::Ref<phys::Collider> _collider;

  // Overrides, in the base's slot order.
  rt::Sequence SpawnTargetIndicator() override;
  void OnEnable() override {}  // the indicator is asked for once, on the first frame
  void SetEntity(std::vector<rt::Ref<Entity>> entity) override;
  void SetEntitySpeed() override { mainSpeed = 6.0f; }
  void FixedUpdate() override;
  void UpdateZoneSize() override;
  void WinFight() override;
  void LoseFight() override;

  void EnableCircle();
  void DisableCircle();
  // The way other squads make this one win (an enemy squad removed from play).
  void WinFightVoid() { WinFight(); }

 protected:
  void Start() override;

 private:
  phys::Collider* OwnCollider();
};

}  // namespace game
