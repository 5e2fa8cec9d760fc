#pragma once
// The collision world of one runtime: colliders, ray casts, trigger contacts
// and kinematic moves.
//
// Each fixed step, in the runtime's Physics phase: kinematic moves are applied,
// every collider is placed from its object's transform, and the touching pairs
// with at least one trigger are found. A pair reports OnContactBegin(other) in
// the step it starts touching and OnContactStay(other) in every later step,
// to every active component of both objects. Reports are collected first and
// delivered after; a report is skipped when either collider is no longer
// active by the time it comes up. Pairs are per collider, not per object, and
// two colliders of one object never pair.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/physics/Fwd.h"
#include "platform/runtime/Fwd.h"
#include "platform/runtime/Math.h"
#include "platform/runtime/Object.h"

namespace phys {

struct RaycastHit {
  rt::Vec3 point{0.0f};
  rt::Vec3 normal{0.0f};
  float distance = 0.0f;  // from the ray's origin to `point`
  Collider* collider = nullptr;
  rt::GameObject* gameObject = nullptr;
};

// Ray casts hit triggers unless told otherwise.
enum class TriggerQuery : uint8_t { Collide, Ignore };

class PhysicsWorld {
 public:
  // The world of `runtime`, created on first use. It lives as long as the
  // runtime (its physics hook owns it).
  static PhysicsWorld& Of(rt::Runtime& runtime);
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  rt::Runtime& runtime() const { return *runtime_; }

  // The first collider along the ray, without length limit. Places the
  // colliders from their transforms first. A zero or non-finite direction hits
  // nothing. A ray that starts inside a collider does not hit that collider.
  std::optional<RaycastHit> Raycast(rt::Vec3 origin, rt::Vec3 direction,
                                    TriggerQuery triggers = TriggerQuery::Collide);
  // The first collider on the segment from `from` to `to`; distance is from `from`.
  std::optional<RaycastHit> Linecast(rt::Vec3 from, rt::Vec3 to, TriggerQuery triggers = TriggerQuery::Collide);

  // For many casts in a row (particles): place the colliders once, then cast
  // with the *Synced forms, which trust the placement of the last sync.
  void SyncTransforms();
  std::optional<RaycastHit> LinecastSynced(rt::Vec3 from, rt::Vec3 to,
                                           TriggerQuery triggers = TriggerQuery::Collide) const;

  // Colliders taking part now, in order of activation.
  size_t colliderCount() const { return colliders_.size(); }
  // Touching trigger pairs found in the last physics step.
  size_t contactCount() const { return previous_.size(); }

  // Pre-sizes the per-step lists so that a running battle never grows them.
  void Reserve(size_t colliders, size_t pairs);

 private:
  friend class Collider;
  friend class KinematicBody;
  struct Impl;
  struct PairKey {
    uint32_t lo, hi;
    friend bool operator==(PairKey, PairKey) = default;
    friend auto operator<=>(PairKey, PairKey) = default;
  };
  struct TouchingPair {
    PairKey key;
    Collider* a;  // the collider with the lower id
    Collider* b;
  };
  struct ContactReport {
    rt::Ref<Collider> a;
    rt::Ref<Collider> b;
    bool begin;
  };

  explicit PhysicsWorld(rt::Runtime& runtime);
  void Add(Collider& c);
  void Remove(Collider& c);
  void Add(KinematicBody& b);
  void Remove(KinematicBody& b);
  // One physics phase: moves, placement, contacts, reports.
  void Step();
  void FindTouchingPairs();
  void Deliver();
  std::optional<RaycastHit> Cast(rt::Vec3 from, rt::Vec3 to, float length, TriggerQuery triggers) const;

  rt::Runtime* runtime_;
  std::unique_ptr<Impl> impl_;
  uint32_t nextId_ = 1;
  std::vector<Collider*> colliders_;
  std::vector<KinematicBody*> bodies_;
  std::vector<TouchingPair> current_;
  std::vector<PairKey> previous_;  // sorted
  std::vector<ContactReport> reports_;
};

// Shorthand for PhysicsWorld::Of(runtime).Raycast(origin, direction).
std::optional<RaycastHit> Raycast(rt::Runtime& runtime, rt::Vec3 origin, rt::Vec3 direction);

}  // namespace phys
