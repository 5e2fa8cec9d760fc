#pragma once
// The Bullet side of a collider. Only the physics layer's sources include this:
// no other layer sees Bullet.
#include <btBulletCollisionCommon.h>

#include <memory>

#include "platform/physics/Collider.h"

namespace phys {

namespace internal {

// Box whose half extents can be set in place, so that a size change needs no new shape.
class BoxShape final : public btBoxShape {
 public:
  BoxShape() : btBoxShape(btVector3(0.5f, 0.5f, 0.5f)) {}
  void SetHalfExtents(const btVector3& half) {
    // A thin margin keeps ray hits close to the true corners; it lies inside the box.
    const btScalar margin = btMin(btScalar(0.01), half.minAxis() * btScalar(0.5));
    m_collisionMargin = margin;
    m_implicitShapeDimensions = half - btVector3(margin, margin, margin);
  }
};

// Capsule along its local Y axis; `halfCylinder` excludes the caps.
class CapsuleShape final : public btCapsuleShape {
 public:
  CapsuleShape() : btCapsuleShape(0.5f, 1.0f) {}
  void SetSize(btScalar radius, btScalar halfCylinder) {
    m_implicitShapeDimensions = btVector3(radius, halfCylinder, radius);
    m_collisionMargin = radius;  // a capsule's whole radius is its margin
  }
};

inline btVector3 ToBt(rt::Vec3 v) { return btVector3(v.x, v.y, v.z); }
inline rt::Vec3 FromBt(const btVector3& v) { return rt::Vec3(v.x(), v.y(), v.z()); }

}  // namespace internal

struct Collider::Body {
  btCollisionObject object;
  std::unique_ptr<btConvexInternalShape> shape;
};

inline Collider* ColliderOf(const btCollisionObject* o) { return static_cast<Collider*>(o->getUserPointer()); }

}  // namespace phys
