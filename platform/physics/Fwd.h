#pragma once
// Forward declarations of this folder's types, for headers that only name them.

namespace phys {
class BoxCollider;
class Collider;
class KinematicBody;
class PhysicsWorld;
}  // namespace phys
