#pragma once
// Position, rotation and scale of a scene object within its parent.
#include <vector>

#include <string_view>

#include "platform/runtime/Fwd.h"
#include "platform/runtime/Math.h"
#include "platform/runtime/Object.h"

namespace rt {

class Transform final : public Object {
 public:
  explicit Transform(GameObject& owner) : owner_(&owner) {}

  GameObject& gameObject() const { return *owner_; }

  // Local placement, relative to the parent.
  Vec3 localPosition() const { return localPosition_; }
  Quat localRotation() const { return localRotation_; }
  Vec3 localScale() const { return localScale_; }
  void SetLocalPosition(Vec3 p);
  void SetLocalRotation(Quat q);
  void SetLocalScale(Vec3 s);

  // World placement.
  Vec3 position() const;
  Quat rotation() const;
  Vec3 lossyScale() const;
  void SetPosition(Vec3 p);
  void SetRotation(Quat q);
  // Both at once: the subtree is marked moved once instead of twice.
  void SetPositionAndRotation(Vec3 p, Quat q);
  Vec3 eulerAngles() const { return EulerAngles(rotation()); }
  void SetEulerAngles(Vec3 degrees) { SetRotation(Euler(degrees)); }

  Vec3 forward() const { return rotation() * Vec3(0, 0, 1); }
  Vec3 right() const { return rotation() * Vec3(1, 0, 0); }
  Vec3 up() const { return rotation() * Vec3(0, 1, 0); }
  void LookAt(Vec3 worldPoint, Vec3 up = Vec3(0, 1, 0));

  Mat4 localToWorld() const;
  Vec3 TransformPoint(Vec3 local) const;

  // Hierarchy. With `worldPositionStays` the world placement is kept.
  Transform* parent() const { return parent_; }
  void SetParent(Transform* parent, bool worldPositionStays = true);
  size_t childCount() const { return children_.size(); }
  Transform* GetChild(size_t i) const { return children_[i]; }
  const std::vector<Transform*>& children() const { return children_; }
  Transform* Find(std::string_view childName) const;  // direct children only
  bool IsChildOf(const Transform& ancestor) const;

  // Changes with every change of this transform's world placement, its own
  // or an ancestor's. Systems that write the transform themselves
  // (navigation) or copy it (physics) record it to tell what changed since.
  uint32_t version() const;

  // Counts every change of any transform's parent, for caches of what
  // depends on the hierarchy (the interface's layout).
  static uint64_t hierarchyChanges() { return hierarchyChanges_; }

  // Marks this transform and everything below it, now and later, as part of
  // an interface (a canvas does it for its tree). What then changes there (an
  // object or component turned on or off, a component or child added) counts
  // in interfaceChanges(), for caches of what the interface shows; the rest of
  // the scene's objects do not. Moves count in version() as everywhere.
  void MarkInterface();
  bool isInterface() const { return interface_; }
  static uint64_t interfaceChanges() { return interfaceChanges_; }
  // For a change the runtime cannot see (a flag of an interface component).
  static void InterfaceChanged() { ++interfaceChanges_; }

 private:
  friend class GameObject;
  friend class Runtime;
  void DetachChild(Transform* child);
  // This transform's placement changed: bumps its own count (the subtree's
  // versions move with it).
  void Moved();
  // World matrix, rotation and inverse matrix, each recomputed only after a
  // change up the chain: battles read world placements thousands of times per
  // step. They are kept apart because most readers want one of them (a unit's
  // turn reads its rotation right after it moved, its children read the
  // matrix) and `v` is this transform's version(), which the caller may hold.
  void RefreshMatrix(uint32_t v) const;
  void RefreshRotation(uint32_t v) const;
  const Mat4& World() const;
  const Quat& WorldRotation() const;
  // Children placed in world space divide by this (units under their pool,
  // interface elements under their panels); the parents rarely move.
  const Mat4& InverseWorld() const;

  inline static uint64_t hierarchyChanges_ = 0;
  inline static uint64_t interfaceChanges_ = 0;

  // What a read of a placement touches comes first, together: battles read
  // thousands of placements a step, each transform in its own cache lines.
  Transform* parent_ = nullptr;
  Vec3 localPosition_{0.0f};
  // Own changes; version() adds the ancestors', so a move of a parent needs
  // no walk over the children to count.
  uint32_t version_ = 0;
  Quat localRotation_ = IdentityQuat();
  // version() when each cache below was computed, and whether it ever was.
  mutable uint32_t rotationVersion_ = 0;
  mutable uint32_t matrixVersion_ = 0;
  mutable uint32_t inverseVersion_ = 0;
  mutable uint32_t positionVersion_ = 0;
  mutable bool positionCached_ = false;
  mutable bool rotationCached_ = false;
  mutable bool matrixCached_ = false;
  mutable bool inverseCached_ = false;
  // local_ holds the current local placement: children of a moving unit
  // keep theirs while the unit's matrix changes under them.
  mutable bool localCached_ = false;
  bool interface_ = false;
  // A unit's position is read many times a step between its moves (targets,
  // squads, effects): kept until the chain changes.
  mutable Vec3 worldPosition_{0.0f};
  mutable Quat worldRotation_ = IdentityQuat();
  mutable Mat4 world_{1.0f};
  mutable Mat4 local_{1.0f};
  Vec3 localScale_{1.0f};
  GameObject* owner_;
  std::vector<Transform*> children_;
  mutable Mat4 inverseWorld_{1.0f};
};

}  // namespace rt
