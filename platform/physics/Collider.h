#pragma once
// Colliders: box, sphere and capsule volumes attached to a scene object.
//
// A collider takes part in ray casts and trigger contacts while it is active
// and enabled (SetEnabled) and its object is active in the scene. Its volume
// follows the object's world placement and world scale; the object's tag and
// name are read from the object itself. Size fields may change at any time:
// they are read at each physics step and before each ray cast.
#include <cstdint>
#include <memory>

#include "platform/physics/Fwd.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Math.h"

namespace phys {

enum class ColliderShape : uint8_t { Box, Sphere, Capsule };
enum class Axis : uint8_t { X, Y, Z };

class Collider : public rt::Component {
 public:
  ~Collider() override;

  // Centre of the volume in the object's local space (so it is scaled and
  // rotated with the object).
  rt::Vec3 center{0.0f};
  // A trigger reports contacts (OnContactBegin/Stay) with any collider it touches.
  bool isTrigger = false;

  ColliderShape shape() const { return shape_; }
  // The world the collider is in while it takes part; null otherwise.
  PhysicsWorld* world() const { return world_; }

 protected:
  explicit Collider(ColliderShape shape);  // out of line: Body is incomplete here
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  struct Body;
  // Writes the object's current world placement and this collider's size
  // into its Bullet body; false when neither changed since the last write.
  bool SyncBody();
  rt::Vec4 ShapeKey() const;

  ColliderShape shape_;
  std::unique_ptr<Body> body_;  // made on first activation, kept until destruction
  PhysicsWorld* world_ = nullptr;
  uint32_t id_ = 0;  // order of first activation in the world; zero until then
  // What the body was last written from: most colliders stand still most steps.
  struct Synced {
    bool valid = false;
    uint32_t version = 0;
    rt::Vec3 center{0.0f};
    rt::Vec4 shape{0.0f};
  } synced_;
};

// Axis-aligned in the object's local space; `size` is the full edge length per axis.
class BoxCollider final : public Collider {
 public:
  BoxCollider() : Collider(ColliderShape::Box) {}
  rt::Vec3 size{1.0f};
};

// The radius is scaled by the largest component of the object's world scale.
class SphereCollider final : public Collider {
 public:
  SphereCollider() : Collider(ColliderShape::Sphere) {}
  float radius = 0.5f;
};

// `height` is the full length including both caps, along `direction` in the
// object's local space; it is scaled by the world scale on that axis and the
// radius by the larger of the two others. A height below twice the radius
// makes a sphere.
class CapsuleCollider final : public Collider {
 public:
  CapsuleCollider() : Collider(ColliderShape::Capsule) {}
  float radius = 0.5f;
  float height = 2.0f;
  Axis direction = Axis::Y;
};

}  // namespace phys
