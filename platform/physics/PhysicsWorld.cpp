// Sections: pair filtering - exact ray tests per shape - the ray walk - worlds
// by runtime - colliders in and out - the step (touching pairs, delivery) -
// ray and line casts.
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "platform/physics/Collider.h"
#include "platform/physics/KinematicBody.h"
#include "platform/physics/internal/Body.h"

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

// Ray tests are exact, in the shape's own frame. Bullet's iterative convex
// casts miss thin boxes at some cast lengths (so a ray and a line cast along
// it could disagree) and stray by centimetres on grazing rays. A ray that
// starts inside a shape does not hit it; one that starts on its surface and
// goes in hits at distance 0. Arithmetic is in double: origins may be far
// from small shapes.
using DVec = glm::dvec3;

struct ShapeHit {
  double t;
  DVec normal;  // in the shape's frame
};

DVec ToD(const btVector3& v) { return DVec(v.x(), v.y(), v.z()); }

std::optional<ShapeHit> RayBox(DVec o, DVec d, DVec half, double maxT) {
  double tNear = -std::numeric_limits<double>::infinity();
  double tFar = std::numeric_limits<double>::infinity();
  int axis = -1;
  for (int a = 0; a < 3; ++a) {
    if (std::fabs(d[a]) < 1e-12) {
      if (std::fabs(o[a]) > half[a]) return std::nullopt;
      continue;
    }
    double t0 = (-half[a] - o[a]) / d[a], t1 = (half[a] - o[a]) / d[a];
    if (t0 > t1) std::swap(t0, t1);
    if (t0 > tNear) tNear = t0, axis = a;
    tFar = std::min(tFar, t1);
  }
  if (axis < 0 || tNear > tFar || tNear < 0.0 || tNear > maxT) return std::nullopt;
  DVec n(0.0);
  n[axis] = d[axis] > 0.0 ? -1.0 : 1.0;
  return ShapeHit{tNear, n};
}

// First entry into the sphere; nothing when `o` is inside it.
std::optional<ShapeHit> RaySphere(DVec o, DVec d, DVec c, double r, double maxT) {
  const DVec m = o - c;
  if (glm::dot(m, m) < r * r) return std::nullopt;
  const double b = glm::dot(m, d);
  if (b > 0.0) return std::nullopt;  // outside and heading away
  const DVec across = m - b * d;     // closest approach, without the cancellation of b*b - c
  const double disc = r * r - glm::dot(across, across);
  if (disc < 0.0) return std::nullopt;
  const double t = std::max(0.0, -b - std::sqrt(disc));
  if (t > maxT) return std::nullopt;
  return ShapeHit{t, (o + t * d - c) / r};
}

// Capsule along Y: the two end spheres and the side wall between them. With
// the origin outside, the first entry into the union is the earliest entry
// into a part (a ray through a flat end enters its sphere no later).
std::optional<ShapeHit> RayCapsule(DVec o, DVec d, double r, double halfCylinder, double maxT) {
  const DVec nearest(0.0, std::clamp(o.y, -halfCylinder, halfCylinder), 0.0);
  if (glm::dot(o - nearest, o - nearest) < r * r) return std::nullopt;
  std::optional<ShapeHit> best = RaySphere(o, d, DVec(0, halfCylinder, 0), r, maxT);
  if (auto low = RaySphere(o, d, DVec(0, -halfCylinder, 0), r, maxT); low && (!best || low->t < best->t)) best = low;
  const double a = d.x * d.x + d.z * d.z;
  if (a > 1e-12) {
    const double b = o.x * d.x + o.z * d.z, c = o.x * o.x + o.z * o.z - r * r;
    const double disc = b * b - a * c;
    if (disc >= 0.0) {
      const double t = (-b - std::sqrt(disc)) / a;
      const DVec p = o + t * d;
      if (t >= 0.0 && t <= maxT && std::fabs(p.y) <= halfCylinder && (!best || t < best->t))
        best = ShapeHit{t, DVec(p.x, 0.0, p.z) / r};
    }
  }
  return best;
}

// The broad phase's ray walk with the exact test at each leaf it reaches;
// keeps the nearest hit.
struct ExactRayCallback final : btBroadphaseRayCallback {
  ExactRayCallback(const btVector3& from, const btVector3& unitDir, btScalar length, bool ignoreTriggers)
      : from(from), dir(unitDir), ignoreTriggers(ignoreTriggers), best(length) {
    for (int a = 0; a < 3; ++a) {
      m_rayDirectionInverse[a] = unitDir[a] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / unitDir[a];
      m_signs[a] = m_rayDirectionInverse[a] < btScalar(0);
    }
    m_lambda_max = length;
  }

  bool process(const btBroadphaseProxy* proxy) override {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    Collider* collider = ColliderOf(object);
    if (ignoreTriggers && collider->isTrigger) return true;
    // Into the shape's frame (rigid: scale is already in the shape's sizes).
    const btTransform& world = object->getWorldTransform();
    const btMatrix3x3& basis = world.getBasis();
    const DVec rel = ToD(from) - ToD(world.getOrigin());
    DVec o, d;
    for (int a = 0; a < 3; ++a) {
      const DVec column = ToD(basis.getColumn(a));
      o[a] = glm::dot(column, rel);
      d[a] = glm::dot(column, ToD(dir));
    }
    d = glm::normalize(d);
    const btCollisionShape* shape = object->getCollisionShape();
    std::optional<ShapeHit> h;
    switch (collider->shape()) {
      case ColliderShape::Box:
        h = RayBox(o, d, ToD(static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin()), best);
        break;
      case ColliderShape::Sphere:
        h = RaySphere(o, d, DVec(0.0), static_cast<const btSphereShape*>(shape)->getRadius(), best);
        break;
      case ColliderShape::Capsule: {
        const auto* capsule = static_cast<const btCapsuleShape*>(shape);
        h = RayCapsule(o, d, capsule->getRadius(), capsule->getHalfHeight(), best);
        break;
      }
    }
    if (!h || (hit && h->t >= best)) return true;
    best = h->t;
    hit = collider;
    normal = basis * btVector3(btScalar(h->normal.x), btScalar(h->normal.y), btScalar(h->normal.z));
    return true;
  }

  btVector3 from, dir;
  bool ignoreTriggers;
  double best;  // distance of the nearest hit so far, or the cast's length
  Collider* hit = nullptr;
  btVector3 normal{0, 0, 0};
};

bool Finite(rt::Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

namespace {
// Bullet grows its list of contact manifolds the first time more pairs touch
// at once than ever before; this one can be sized in advance.
class Dispatcher final : public btCollisionDispatcher {
 public:
  using btCollisionDispatcher::btCollisionDispatcher;
  void ReserveManifolds(int n) { m_manifoldsPtr.reserve(n); }
};
}  // namespace

struct PhysicsWorld::Impl {
  btDefaultCollisionConfiguration configuration;
  Dispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btCollisionWorld world{&dispatcher, &broadphase, &configuration};
};

PhysicsWorld& PhysicsWorld::Of(rt::Runtime& runtime) {
  if (PhysicsWorld* existing = runtime.Find<PhysicsWorld>()) return *existing;
  // The runtime owns the world and frees it after the objects; it runs no hook
  // once it is going, so the hook's reference holds.
  PhysicsWorld& world =
      runtime.FindOrMake<PhysicsWorld>([&] { return std::shared_ptr<PhysicsWorld>(new PhysicsWorld(runtime)); });
  runtime.AddHook(rt::Phase::Physics, [&world](rt::Runtime&) { world.Step(); });
  return world;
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
  impl_->dispatcher.ReserveManifolds(static_cast<int>(std::min<size_t>(pairs, 1u << 20)));
  // The broad phase sizes its ray walk's stack on the first cast and doubles
  // it for deeper trees; room for two doublings.
  for (int i = 0; i < impl_->broadphase.m_rayTestStacks.size(); ++i)
    impl_->broadphase.m_rayTestStacks[i].reserve(4 * btDbvt::DOUBLE_STACKSIZE);
}

void PhysicsWorld::Add(Collider& c) {
  if (c.id_ == 0) c.id_ = nextId_++;
  c.synced_.valid = false;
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
  for (Collider* c : colliders_)
    if (c->SyncBody()) impl_->world.updateSingleAabb(&c->body_->object);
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
  const rt::Vec3 dir = (to - from) / length;
  ExactRayCallback cb(ToBt(from), ToBt(dir), length, triggers == TriggerQuery::Ignore);
  impl_->broadphase.rayTest(ToBt(from), ToBt(to), cb);
  if (!cb.hit) return std::nullopt;
  RaycastHit hit;
  hit.distance = static_cast<float>(cb.best);
  hit.point = from + dir * hit.distance;
  hit.normal = glm::normalize(FromBt(cb.normal));
  hit.collider = cb.hit;
  hit.gameObject = &hit.collider->gameObject();
  return hit;
}

std::optional<RaycastHit> Raycast(rt::Runtime& runtime, rt::Vec3 origin, rt::Vec3 direction) {
  return PhysicsWorld::Of(runtime).Raycast(origin, direction);
}

}  // namespace phys
