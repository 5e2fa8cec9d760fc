/*
 * Gives a scene object a volume in the physics world and keeps its Bullet shape in step with the
 * object. Enabling builds the body once and registers the collider; disabling or destroying takes
 * it out of the world, and a disabled collider keeps its body for the next enable. SyncBody copies
 * placement, scale and size fields into Bullet, but only when they differ from the snapshot in
 * synced_. It dereferences body_, so the first OnEnable must come before it.
 */
#include "platform/physics/Collider.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/internal/Body.h"
#include "platform/runtime/Math.h"

namespace phys {

namespace {

// Degenerate sizes (zero, negative, NaN) become this, so Bullet never sees a
// shape without volume.
constexpr float kMinExtent = 1e-4f;

float Positive(float v) { return v > kMinExtent ? v : kMinExtent; }  // also maps NaN to the floor

// Same bits, not just nearly equal: a NaN never matches, so it is written again.
bool Same(rt::Vec3 a, rt::Vec3 b) { return std::memcmp(&a, &b, sizeof a) == 0; }
bool Same(rt::Vec4 a, rt::Vec4 b) { return std::memcmp(&a, &b, sizeof a) == 0; }

}  // namespace

Collider::Collider(ColliderShape shape) : shape_(shape) {}

Collider::~Collider() {
  // Tear-down frees components without OnDisable; leave no dangling object in Bullet.
  if (world_) world_->Remove(*this);
}

void Collider::OnEnable() {
  if (!body_) {
    body_ = std::make_unique<Body>();
    switch (shape_) {
      case ColliderShape::Box: body_->shape = std::make_unique<internal::BoxShape>(); break;
      // This radius is provisional: synced_.valid starts false, so the first SyncBody overwrites
      // it.
      case ColliderShape::Sphere: body_->shape = std::make_unique<btSphereShape>(0.5f); break;
      case ColliderShape::Capsule: body_->shape = std::make_unique<internal::CapsuleShape>(); break;
    }
    body_->object.setCollisionShape(body_->shape.get());
    body_->object.setUserPointer(this);
    // Without dynamics nothing ever wakes a sleeping object; keep all awake.
    body_->object.setActivationState(DISABLE_DEACTIVATION);
  }
  PhysicsWorld& w = PhysicsWorld::Of(runtime());
  w.Add(*this);
  world_ = &w;
}

void Collider::OnDisable() {
  if (!world_) return;
  world_->Remove(*this);
  world_ = nullptr;
}

// Packs the concrete type's size fields into one vector for SyncBody to compare. The casts rely on
// shape_ matching the derived class, which the derived constructors ensure. A default capsule
// gives (0.5, 2, 1, 0).
rt::Vec4 Collider::ShapeKey() const {
  switch (shape_) {
    case ColliderShape::Box: return rt::Vec4(static_cast<const BoxCollider*>(this)->size, 0.0f);
    case ColliderShape::Sphere: return rt::Vec4(static_cast<const SphereCollider*>(this)->radius, 0.0f, 0.0f, 0.0f);
    case ColliderShape::Capsule: {
      const auto& cap = *static_cast<const CapsuleCollider*>(this);
      return rt::Vec4(cap.radius, cap.height, static_cast<float>(cap.direction), 0.0f);
    }
  }
  return rt::Vec4(0.0f);
}

bool Collider::SyncBody() {
  const rt::Transform& t = transform();
  const rt::Vec4 shapeKey = ShapeKey();
  if (synced_.valid && synced_.version == t.version() && Same(synced_.center, center) && Same(synced_.shape, shapeKey))
    return false;
  synced_ = Synced{true, t.version(), center, shapeKey};
  // A mirrored object has negative scale; its volume needs only the magnitude.
  const rt::Vec3 scale = glm::abs(t.lossyScale());
  rt::Quat rotation = glm::normalize(t.rotation());
  const rt::Vec3 position = t.TransformPoint(center);

  switch (shape_) {
    case ColliderShape::Box: {
      const rt::Vec3 size = static_cast<const BoxCollider*>(this)->size;
      const rt::Vec3 half = 0.5f * glm::abs(size) * scale;
      static_cast<internal::BoxShape*>(body_->shape.get())
          ->SetHalfExtents(btVector3(Positive(half.x), Positive(half.y), Positive(half.z)));
      break;
    }
    case ColliderShape::Sphere: {
      const float r = static_cast<const SphereCollider*>(this)->radius * std::max({scale.x, scale.y, scale.z});
      static_cast<btSphereShape*>(body_->shape.get())->setUnscaledRadius(Positive(r));
      break;
    }
    case ColliderShape::Capsule: {
      const auto& cap = *static_cast<const CapsuleCollider*>(this);
      const int axis = static_cast<int>(cap.direction);
      const float along = scale[axis];
      // The modulo picks the two axes other than `axis`: for Y (1) these are 2 and 0. With radius
      // 0.5, height 2 and scale (1, 3, 2), along is 3, across 2, r 1 and halfCylinder 3 - 1 = 2.
      const float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
      const float r = Positive(cap.radius * across);
      // Half the full height minus one cap. Radius 0.5 with height 0.6 at unit scale gives -0.2,
      // which is clamped to 0 and leaves a sphere.
      const float halfCylinder = std::max(0.0f, 0.5f * cap.height * along - r);
      static_cast<internal::CapsuleShape*>(body_->shape.get())->SetSize(r, std::isfinite(halfCylinder) ? halfCylinder : 0.0f);
      // The Bullet capsule lies along its Y axis; turn it onto the chosen axis.
      if (cap.direction == Axis::X) rotation = rotation * rt::AngleAxis(-0.5f * rt::kPi, rt::Vec3(0, 0, 1));
      // Multiplying on the right applies the quarter turn in the capsule's own space, before the
      // object's rotation.
      if (cap.direction == Axis::Z) rotation = rotation * rt::AngleAxis(0.5f * rt::kPi, rt::Vec3(1, 0, 0));
      break;
    }
  }
  body_->object.setWorldTransform(
      btTransform(btQuaternion(rotation.x, rotation.y, rotation.z, rotation.w), internal::ToBt(position)));
  return true;
}

}  // namespace phys
