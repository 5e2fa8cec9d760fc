#pragma once
// A body moved by the game rather than by forces. Moves requested during a
// fixed step are applied to the object's transform in that step's physics
// phase, before the colliders are placed and contacts are found.
#include <optional>

#include "platform/physics/Fwd.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Math.h"

namespace phys {

class KinematicBody final : public rt::Component {
 public:
  ~KinematicBody() override;

  // World position and rotation the object takes at the next physics phase;
  // the last request wins. Ignored while the body is not active and enabled.
  void MovePosition(rt::Vec3 position);
  void MoveRotation(rt::Quat rotation);

  // Where the object will be after the next physics phase.
  rt::Vec3 position() const;
  rt::Quat rotation() const;
  bool hasPendingMove() const { return targetPosition_.has_value() || targetRotation_.has_value(); }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  void ApplyMove();

  PhysicsWorld* world_ = nullptr;
  std::optional<rt::Vec3> targetPosition_;
  std::optional<rt::Quat> targetRotation_;
};

}  // namespace phys
