/*
 * Holds a requested position and rotation and writes them to the object's transform when ApplyMove
 * runs. Until then position() and rotation() already report the pending targets, and a newer
 * request replaces an older one. Each target is optional, so moving leaves the rotation alone and
 * vice versa.
 */
#include "platform/physics/KinematicBody.h"

#include "platform/physics/PhysicsWorld.h"
#include "platform/runtime/Transform.h"

namespace phys {

KinematicBody::~KinematicBody() {
  if (world_) world_->Remove(*this);
}

void KinematicBody::OnEnable() {
  PhysicsWorld& w = PhysicsWorld::Of(runtime());
  w.Add(*this);
  world_ = &w;
}

void KinematicBody::OnDisable() {
  // A move requested before deactivation is dropped, not applied on return.
  targetPosition_.reset();
  targetRotation_.reset();
  if (!world_) return;
  world_->Remove(*this);
  world_ = nullptr;
}

void KinematicBody::MovePosition(rt::Vec3 position) {
  if (isActiveAndEnabled()) targetPosition_ = position;
}

void KinematicBody::MoveRotation(rt::Quat rotation) {
  if (isActiveAndEnabled()) targetRotation_ = rotation;
}

rt::Vec3 KinematicBody::position() const { return targetPosition_ ? *targetPosition_ : transform().position(); }

rt::Quat KinematicBody::rotation() const { return targetRotation_ ? *targetRotation_ : transform().rotation(); }

void KinematicBody::ApplyMove() {
  if (targetRotation_) transform().SetRotation(*targetRotation_);
  if (targetPosition_) transform().SetPosition(*targetPosition_);
  // Clearing the targets applies each request once; otherwise a later ApplyMove would overwrite
  // transform changes made since.
  targetPosition_.reset();
  targetRotation_.reset();
}

}  // namespace phys
