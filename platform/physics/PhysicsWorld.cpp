#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/physics/Collider.h"
#include "platform/physics/KinematicBody.h"
#include "platform/physics/internal/Body.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include "platform/runtime/Runtime.h"

namespace phys {

using internal::FromBt;
using internal::ToBt;

namespace {

bool Pairs(const Collider* a, const Collider* b) {
  return (a->isTrigger || b->isTrigger) && &a->gameObject() != &b->gameObject();
}

// Narrow phase only for pairs that can report: solid pairs stay in the broad
// phase's cache but are never tested.
void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
  const auto* a = ColliderOf(static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject));
  const auto* b = ColliderOf(static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject));
  if (Pairs(a, b)) btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

struct RayCallback final : btCollisionWorld::ClosestRayResultCallback {
  RayCallback(const btVector3& from, const btVector3& to, bool ignoreTriggers)
      : ClosestRayResultCallback(from, to), ignoreTriggers(ignoreTriggers) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    if (!ClosestRayResultCallback::needsCollision(proxy)) return false;
    return !(ignoreTriggers && ColliderOf(static_cast<const btCollisionObject*>(proxy->m_clientObject))->isTrigger);
  }
  bool ignoreTriggers;
};

struct Entry {
  rt::Runtime* runtime;
  std::weak_ptr<PhysicsWorld> world;
};
std::vector<Entry>& Worlds() {
  static std::vector<Entry> worlds;
  return worlds;
}

bool Finite(rt::Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

struct PhysicsWorld::Impl {
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btCollisionWorld world{&dispatcher, &broadphase, &configuration};
};

PhysicsWorld& PhysicsWorld::Of(rt::Runtime& runtime) {
  auto& worlds = Worlds();
  // A runtime freed and another made at the same address must not inherit the
  // old world: expired entries go first.
  std::erase_if(worlds, [](const Entry& e) { return e.world.expired(); });
  for (const Entry& e : worlds)
    if (e.runtime == &runtime) return *e.world.lock();
  std::shared_ptr<PhysicsWorld> world(new PhysicsWorld(runtime));
  worlds.push_back({&runtime, world});
  // The hook owns the world, so it goes with the runtime, after the objects.
  runtime.AddHook(rt::Phase::Physics, [world](rt::Runtime&) { world->Step(); });
  return *world;
}

PhysicsWorld::PhysicsWorld(rt::Runtime& runtime) : runtime_(&runtime), impl_(std::make_unique<Impl>()) {
  impl_->dispatcher.setNearCallback(&NearCallback);
  Reserve(256, 256);
}

PhysicsWorld::~PhysicsWorld() {
  for (Collider* c : colliders_) {
    impl_->world.removeCollisionObject(&c->body_->object);
    c->world_ = nullptr;
  }
  for (KinematicBody* b : bodies_) b->world_ = nullptr;
}

void PhysicsWorld::Reserve(size_t colliders, size_t pairs) {
  colliders_.reserve(colliders);
  bodies_.reserve(colliders);
  current_.reserve(pairs);
  previous_.reserve(pairs);
  reports_.reserve(pairs);
}

void PhysicsWorld::Add(Collider& c) {
  if (c.id_ == 0) c.id_ = nextId_++;
  c.SyncBody();  // the broad phase takes its first bounds from here
  impl_->world.addCollisionObject(&c.body_->object);
  colliders_.push_back(&c);
}

void PhysicsWorld::Remove(Collider& c) {
  auto it = std::find(colliders_.begin(), colliders_.end(), &c);
  if (it == colliders_.end()) return;
  colliders_.erase(it);
  impl_->world.removeCollisionObject(&c.body_->object);
}

void PhysicsWorld::Add(KinematicBody& b) { bodies_.push_back(&b); }

void PhysicsWorld::Remove(KinematicBody& b) { std::erase(bodies_, &b); }

void PhysicsWorld::SyncTransforms() {
  for (Collider* c : colliders_) c->SyncBody();
  impl_->world.updateAabbs();
}

void PhysicsWorld::Step() {
  for (KinematicBody* b : bodies_) b->ApplyMove();
  for (Collider* c : colliders_) c->SyncBody();
  impl_->world.performDiscreteCollisionDetection();  // bounds, broad phase, narrow phase
  FindTouchingPairs();
  Deliver();
}

void PhysicsWorld::FindTouchingPairs() {
  current_.clear();
  btCollisionDispatcher& d = impl_->dispatcher;
  for (int i = 0, n = d.getNumManifolds(); i < n; ++i) {
    const btPersistentManifold* m = d.getManifoldByIndexInternal(i);
    Collider* a = ColliderOf(m->getBody0());
    Collider* b = ColliderOf(m->getBody1());
    // A pair may have stopped qualifying (trigger flag cleared) with its old manifold still cached.
    if (!Pairs(a, b)) continue;
    bool touching = false;
    // The manifold keeps points up to a small separation; only overlap or contact counts.
    for (int k = 0; k < m->getNumContacts() && !touching; ++k) touching = m->getContactPoint(k).getDistance() <= 0.0f;
    if (!touching) continue;
    if (a->id_ > b->id_) std::swap(a, b);
    current_.push_back({{a->id_, b->id_}, a, b});
  }
  // Reports go out in a fixed order, whatever order Bullet keeps its manifolds in.
  std::sort(current_.begin(), current_.end(), [](const TouchingPair& x, const TouchingPair& y) { return x.key < y.key; });
  current_.erase(std::unique(current_.begin(), current_.end(),
                             [](const TouchingPair& x, const TouchingPair& y) { return x.key == y.key; }),
                 current_.end());

  reports_.clear();
  for (const TouchingPair& p : current_) {
    const bool begin = !std::binary_search(previous_.begin(), previous_.end(), p.key);
    reports_.push_back({p.a, p.b, begin});
  }
  previous_.clear();
  for (const TouchingPair& p : current_) previous_.push_back(p.key);
}

void PhysicsWorld::Deliver() {
  // Handlers may deactivate or destroy anything, so every report and every
  // call re-checks both colliders through their references.
  const auto live = [](const rt::Ref<Collider>& r) {
    Collider* c = r.get();
    return c && c->isActiveAndEnabled();
  };
  const auto notify = [&live](const rt::Ref<Collider>& self, const rt::Ref<Collider>& other, bool begin) {
    for (size_t i = 0;; ++i) {
      if (!live(self) || !live(other)) return;
      rt::GameObject& target = self->gameObject();
      if (i >= target.components().size()) return;
      rt::Component* c = target.components()[i].get();
      if (!c->isActiveAndEnabled()) continue;
      rt::GameObject& o = other->gameObject();
      if (begin)
        c->OnContactBegin(o);
      else
        c->OnContactStay(o);
    }
  };
  for (size_t i = 0; i < reports_.size(); ++i) {
    const ContactReport r = reports_[i];
    notify(r.a, r.b, r.begin);
    notify(r.b, r.a, r.begin);
  }
}

std::optional<RaycastHit> PhysicsWorld::Raycast(rt::Vec3 origin, rt::Vec3 direction, TriggerQuery triggers) {
  const float len = glm::length(direction);
  if (!(len > 0.0f) || !std::isfinite(len) || !Finite(origin)) return std::nullopt;
  const rt::Vec3 dir = direction / len;
  SyncTransforms();
  if (colliders_.empty()) return std::nullopt;
  // "Without length limit": clip the ray to the bounds of everything in the
  // world, so that the cast is exactly as long as it needs to be.
  btVector3 lo, hi;
  impl_->broadphase.getBroadphaseAabb(lo, hi);
  float tEnter = 0.0f;
  float tExit = std::numeric_limits<float>::infinity();
  for (int axis = 0; axis < 3; ++axis) {
    const float o = origin[axis], d = dir[axis];
    if (std::fabs(d) < 1e-12f) {
      if (o < lo[axis] || o > hi[axis]) return std::nullopt;
      continue;
    }
    float t0 = (lo[axis] - o) / d, t1 = (hi[axis] - o) / d;
    if (t0 > t1) std::swap(t0, t1);
    tEnter = std::max(tEnter, t0);
    tExit = std::min(tExit, t1);
  }
  if (tEnter > tExit) return std::nullopt;
  const float length = tExit + 1.0f;  // a little past the far side
  return Cast(origin, origin + dir * length, length, triggers);
}

std::optional<RaycastHit> PhysicsWorld::Linecast(rt::Vec3 from, rt::Vec3 to, TriggerQuery triggers) {
  SyncTransforms();
  return LinecastSynced(from, to, triggers);
}

std::optional<RaycastHit> PhysicsWorld::LinecastSynced(rt::Vec3 from, rt::Vec3 to, TriggerQuery triggers) const {
  if (!Finite(from) || !Finite(to)) return std::nullopt;
  const float length = glm::length(to - from);
  if (!(length > 0.0f)) return std::nullopt;
  return Cast(from, to, length, triggers);
}

std::optional<RaycastHit> PhysicsWorld::Cast(rt::Vec3 from, rt::Vec3 to, float length, TriggerQuery triggers) const {
  const btVector3 btFrom = ToBt(from), btTo = ToBt(to);
  RayCallback cb(btFrom, btTo, triggers == TriggerQuery::Ignore);
  // The GJK cast lands within a millimetre of the surface; the default one is
  // several times coarser on curved shapes.
  cb.m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
  impl_->world.rayTest(btFrom, btTo, cb);
  if (!cb.hasHit()) return std::nullopt;
  RaycastHit hit;
  hit.point = FromBt(cb.m_hitPointWorld);
  hit.normal = FromBt(cb.m_hitNormalWorld);
  hit.distance = cb.m_closestHitFraction * length;
  hit.collider = ColliderOf(cb.m_collisionObject);
  hit.gameObject = &hit.collider->gameObject();
  return hit;
}

std::optional<RaycastHit> Raycast(rt::Runtime& runtime, rt::Vec3 origin, rt::Vec3 direction) {
  return PhysicsWorld::Of(runtime).Raycast(origin, direction);
}

}  // namespace phys
