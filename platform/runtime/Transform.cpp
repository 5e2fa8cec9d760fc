/*
 * Stores placement relative to the parent and derives world placement on demand. Setters change
 * local fields and bump one counter; a cached read sums the counters up the chain and recomputes
 * when that sum differs from the one stored with the value. World setters convert into the
 * parent's space first, then end in the same bump. SetParent relinks the chain and adjusts the
 * counter, so caches further down notice without being visited.
 */
#include "platform/runtime/Transform.h"

#include <algorithm>

#include "platform/runtime/GameObject.h"

namespace rt {


// Own count 3 with ancestors at 5 and 2 gives 10; one move of either ancestor makes it 11.
uint32_t Transform::version() const {
  uint32_t v = version_;
  for (const Transform* p = parent_; p; p = p->parent_) v += p->version_;  // wraps; only equality matters
  return v;
}

// A move touches nothing below: each cached placement remembers the version
// it was computed at and is recomputed when a read finds the chain moved on.
// Units move every step and most of their subtree is never read.
void Transform::Moved() {
  ++version_;
  localCached_ = false;
}

void Transform::MarkInterface() {
  if (interface_) return;  // its subtree is marked already
  interface_ = true;
  for (Transform* c : children_) c->MarkInterface();
}

void Transform::SetLocalPosition(Vec3 p) {
  localPosition_ = p;
  Moved();
}

void Transform::SetLocalRotation(Quat q) {
  localRotation_ = glm::normalize(q);
  Moved();
}

void Transform::SetLocalScale(Vec3 s) {
  localScale_ = s;
  Moved();
}

// The parent's version is ours less our own count (version() is the sum up
// the chain, wrapping), so the walk up is not repeated at every level.
void Transform::RefreshMatrix(uint32_t v) const {
  // The flag is needed because a new root's version and matrixVersion_ are both 0.
  if (matrixCached_ && matrixVersion_ == v) return;
  if (!localCached_) {
    // Applied right to left: a point is scaled, then rotated, then moved.
    local_ = glm::translate(Mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
             glm::scale(Mat4(1.0f), localScale_);
    localCached_ = true;
  }
  if (parent_) {
    parent_->RefreshMatrix(v - version_);
    world_ = parent_->world_ * local_;
  } else {
    world_ = local_;
  }
  matrixVersion_ = v;
  matrixCached_ = true;
}

void Transform::RefreshRotation(uint32_t v) const {
  if (rotationCached_ && rotationVersion_ == v) return;
  if (parent_) {
    parent_->RefreshRotation(v - version_);
    worldRotation_ = parent_->worldRotation_ * localRotation_;
  } else {
    worldRotation_ = localRotation_;
  }
  rotationVersion_ = v;
  rotationCached_ = true;
}

const Mat4& Transform::World() const {
  RefreshMatrix(version());
  return world_;
}

const Quat& Transform::WorldRotation() const {
  RefreshRotation(version());
  return worldRotation_;
}

const Mat4& Transform::InverseWorld() const {
  const uint32_t v = version();
  if (inverseCached_ && inverseVersion_ == v) return inverseWorld_;
  RefreshMatrix(v);
  inverseWorld_ = glm::inverse(world_);
  inverseVersion_ = v;
  inverseCached_ = true;
  return inverseWorld_;
}

Mat4 Transform::localToWorld() const { return World(); }

Vec3 Transform::position() const {
  if (!parent_) return localPosition_;
  const uint32_t v = version();
  if (positionCached_ && positionVersion_ == v) return worldPosition_;
  // Own rotation and scale do not shift the origin, so the parent's matrix is enough and world_ is
  // left alone.
  parent_->RefreshMatrix(v - version_);
  worldPosition_ = Vec3(parent_->world_ * Vec4(localPosition_, 1.0f));
  positionVersion_ = v;
  positionCached_ = true;
  return worldPosition_;
}

Quat Transform::rotation() const { return parent_ ? WorldRotation() : localRotation_; }

// Multiplies axis by axis and ignores rotation, so it is approximate under a turned, unevenly
// scaled parent.
Vec3 Transform::lossyScale() const { return parent_ ? parent_->lossyScale() * localScale_ : localScale_; }

void Transform::SetPosition(Vec3 p) {
  if (!parent_) {
    SetLocalPosition(p);
    return;
  }
  SetLocalPosition(Vec3(parent_->InverseWorld() * Vec4(p, 1.0f)));
}

void Transform::SetRotation(Quat q) {
  SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}

void Transform::SetPositionAndRotation(Vec3 p, Quat q) {
  if (parent_) {
    localPosition_ = Vec3(parent_->InverseWorld() * Vec4(p, 1.0f));
    localRotation_ = glm::normalize(glm::inverse(parent_->rotation()) * q);
  } else {
    localPosition_ = p;
    localRotation_ = glm::normalize(q);
  }
  Moved();
}

void Transform::LookAt(Vec3 worldPoint, Vec3 up) {
  const Vec3 dir = worldPoint - position();
  // A point at the transform's own position gives no direction, so the rotation is kept.
  if (glm::length(dir) < 1e-6f) return;
  SetRotation(LookRotation(dir, up));
}

Vec3 Transform::TransformPoint(Vec3 local) const { return Vec3(localToWorld() * Vec4(local, 1.0f)); }

void Transform::DetachChild(Transform* child) {
  auto it = std::find(children_.begin(), children_.end(), child);
  if (it != children_.end()) children_.erase(it);
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_ || parent == this) return;
  if (parent && parent->IsChildOf(*this)) return;  // would make a cycle
  // Read while the old parent is still linked; after the relink these calls would answer for the
  // new chain.
  const Vec3 wp = position();
  const Quat wr = rotation();
  const Vec3 ws = lossyScale();
  // Sum under the old chain. If it is 10 and the new chain sums to 7, the counter later gains 4
  // and version() reads 11; descendants' sums also move by one.
  const uint32_t before = version();
  if (parent_) parent_->DetachChild(this);
  parent_ = parent;
  ++hierarchyChanges_;
  if (parent_) parent_->children_.push_back(this);
  // Keeps the rule MarkInterface's early return relies on: everything below a marked transform is
  // marked. Moving out of an interface does not clear the mark.
  if (parent_ && parent_->interface_) MarkInterface();
  if (worldPositionStays) {
    if (parent_) {
      localPosition_ = Vec3(parent_->InverseWorld() * Vec4(wp, 1.0f));
      localRotation_ = glm::normalize(glm::inverse(parent_->rotation()) * wr);
      const Vec3 ps = parent_->lossyScale();
      // World scale 6 under a parent scale of 2 becomes local 3; a zero parent axis keeps the
      // world value instead of dividing by zero.
      localScale_ = Vec3(ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y, ps.z != 0 ? ws.z / ps.z : ws.z);
    } else {
      localPosition_ = wp;
      localRotation_ = wr;
      localScale_ = ws;
    }
  }
  // The new chain must not read as an earlier state: one step on from before.
  version_ += before + 1u - version();
  // The local fields may have been written above without Moved(), so the cached local matrix is
  // dropped here.
  localCached_ = false;
  owner_->RefreshActive(parent_ ? parent_->gameObject().activeInHierarchy() : true);
}

Transform* Transform::Find(std::string_view childName) const {
  for (Transform* c : children_)
    if (c->gameObject().name() == childName) return c;
  return nullptr;
}

// The walk starts at this transform, so it counts as a child of itself.
bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &ancestor) return true;
  return false;
}

}  // namespace rt
