#include "platform/fx/ParticleEffect.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/PhysicsWorld.h"
#include "platform/runtime/DetMath.h"
#include "platform/runtime/Runtime.h"

namespace fx {

namespace {

constexpr float kGravity = 9.81f;
// A bounced particle restarts this far off the surface, so that its next
// segment does not start on the collider it just left.
constexpr float kBounceLift = 1e-3f;
// Sums of float steps fall short of round numbers (50 x 0.02 < 1); this slack,
// far below a step, keeps a rate of 50/s at one particle a step and a lifetime
// of 1 s at exactly 50 steps.
constexpr float kSlack = 1e-4f;

// Every effect that is active, across runtimes; CollectActive filters by runtime.
std::vector<ParticleEffect*>& ActiveEffects() {
  static std::vector<ParticleEffect*> effects;
  return effects;
}

float Draw(rt::Random& random, MinMax range) {
  return range.max > range.min ? random.Range(range.min, range.max) : range.min;
}

}  // namespace

ParticleEffect::ParticleEffect() = default;

ParticleEffect::~ParticleEffect() {
  // Tear-down frees components without OnDisable.
  std::erase(ActiveEffects(), this);
}

void ParticleEffect::Awake() { Allocate(); }

void ParticleEffect::Allocate() {
  particles_.assign(maxParticles, Particle{});
  count_ = 0;
  events_.clear();
  events_.reserve(maxParticles);  // at most one event per particle per step
  hitObjects_.reserve(maxParticles);
}

void ParticleEffect::OnEnable() {
  ActiveEffects().push_back(this);
  if (playOnAwake) Play();
}

void ParticleEffect::OnDisable() {
  std::erase(ActiveEffects(), this);
  // A pooled effect comes back clean.
  playing_ = emitting_ = false;
  pendingEmit_ = 0;
  count_ = 0;
  events_.clear();
}

void ParticleEffect::CollectActive(const rt::Runtime& runtime, std::vector<const ParticleEffect*>& out) {
  for (const ParticleEffect* e : ActiveEffects())
    if (&e->runtime() == &runtime) out.push_back(e);
}

void ParticleEffect::Play() {
  if (!isActiveAndEnabled()) return;
  if (count_ == 0 && particles_.size() != maxParticles) Allocate();
  playing_ = emitting_ = true;
  cycleTime_ = 0.0f;
  rateCarry_ = 0.0f;
  Wake();
}

void ParticleEffect::Stop() { playing_ = emitting_ = false; }

void ParticleEffect::Clear() { count_ = 0; }

void ParticleEffect::Emit(int count) {
  if (count > 0 && isActiveAndEnabled()) {
    pendingEmit_ = static_cast<int>(std::min<size_t>(pendingEmit_ + size_t(count), maxParticles));
    Wake();
  }
}

size_t ParticleEffect::GetCollisionEvents(const rt::GameObject& other, std::vector<CollisionEvent>& out) const {
  out.clear();
  for (const CollisionEvent& e : events_)
    if (e.other.get() == &other) out.push_back(e);
  return out.size();
}

void ParticleEffect::FixedUpdate() {
  const float dt = runtime().time().deltaTime;
  EmitScheduled(dt);
  if (pendingEmit_ > 0) Spawn(pendingEmit_);
  pendingEmit_ = 0;
  Simulate(dt);
  // A non-looping effect has finished once its cycle is over and its last particle gone.
  if (playing_ && !emitting_ && count_ == 0) playing_ = false;
  if (!events_.empty()) DeliverCollisions();
  // Nothing to emit and nothing alive: the steps until the next Play() or
  // Emit() would do nothing (most of a battle's effects wait for a shot).
  if (!emitting_ && count_ == 0 && pendingEmit_ == 0) Rest();
}

void ParticleEffect::PrefetchStep() const {
  // The live particles a step moves (a dust trail keeps a handful), and the
  // emitter's placement when it may spawn.
  const char* p = reinterpret_cast<const char*>(particles_.data());
  const size_t bytes = std::min<size_t>(count_ * sizeof(Particle), 4 * 64);
  for (size_t at = 0; at < bytes; at += 64) __builtin_prefetch(p + at);
  if (emitting_ || pendingEmit_ > 0) {
    const char* t = reinterpret_cast<const char*>(&transform());
    __builtin_prefetch(t);
    __builtin_prefetch(t + 64);
  }
}

void ParticleEffect::EmitScheduled(float dt) {
  if (!emitting_) return;
  // A cycle shorter than a step would loop without end within one step.
  const float cycle = std::max(duration, dt);
  const float from = cycleTime_;
  const float to = cycleTime_ + dt;
  if (to + kSlack < cycle) {
    Owe(from, to);
    cycleTime_ = to;
    return;
  }
  Owe(from, cycle);
  if (!looping) {
    emitting_ = false;
    cycleTime_ = cycle;
    return;
  }
  const float wrapped = std::min(to - cycle, cycle);
  Owe(0.0f, wrapped);
  cycleTime_ = wrapped;
}

void ParticleEffect::Owe(float from, float to) {
  // Half-open spans [from, to): a burst at time zero fires in a cycle's first
  // step, and a burst on a step boundary fires exactly once.
  size_t owed = static_cast<size_t>(pendingEmit_);
  for (const Burst& b : bursts)
    if (b.time >= from && b.time < to && b.count > 0) owed += static_cast<size_t>(b.count);
  rateCarry_ += std::max(0.0f, rateOverTime) * (to - from);
  const float whole = std::floor(rateCarry_ + kSlack);
  rateCarry_ = std::max(0.0f, rateCarry_ - whole);
  owed += whole < float(maxParticles) ? static_cast<size_t>(whole) : maxParticles;
  pendingEmit_ = static_cast<int>(std::min(owed, maxParticles));
}

void ParticleEffect::Spawn(int count) {
  const rt::Transform& t = transform();
  const rt::Vec3 origin = t.position();
  const rt::Quat rotation = t.rotation();
  rt::Random& random = runtime().random();
  const float cosCone = rt::det::Cos(std::clamp(coneAngle, 0.0f, 180.0f) * rt::kDeg2Rad);
  for (int i = 0; i < count && count_ < particles_.size(); ++i) {
    // Draws in a fixed order per particle, so that a seed replays the same effect.
    const float u = random.Value01();
    const float v = random.Value01();
    const float w = random.Value01();
    const float psi = random.Value01() * 2.0f * rt::kPi;
    const float phi = v * 2.0f * rt::kPi;
    rt::Vec3 direction;
    rt::Vec3 offset;
    float sinPhi, cosPhi;
    rt::det::SinCos(phi, sinPhi, cosPhi);
    if (shape == EmitShape::Cone) {
      // Uniform over the spherical cap around local +Z.
      const float cosTheta = 1.0f - u * (1.0f - cosCone);
      const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
      direction = rotation * rt::Vec3(sinTheta * cosPhi, sinTheta * sinPhi, cosTheta);
      const float r = shapeRadius * std::sqrt(w);
      float sinPsi, cosPsi;
      rt::det::SinCos(psi, sinPsi, cosPsi);
      offset = rotation * rt::Vec3(r * cosPsi, r * sinPsi, 0.0f);
    } else {
      const float z = 2.0f * u - 1.0f;
      const float s = std::sqrt(std::max(0.0f, 1.0f - z * z));
      direction = rotation * rt::Vec3(s * cosPhi, s * sinPhi, z);
      offset = direction * (shapeRadius * rt::det::Cbrt(w));
    }
    Particle& p = particles_[count_];
    p.position = origin + offset;
    p.velocity = direction * Draw(random, startSpeed);
    p.lifetime = Draw(random, startLifetime);
    p.startSize = p.size = Draw(random, startSize);
    p.color = startColor;
    p.age = 0.0f;
    if (p.lifetime > 0.0f) ++count_;  // a particle without lifetime is never seen
  }
}

void ParticleEffect::Simulate(float dt) {
  events_.clear();
  if (count_ == 0) return;
  phys::PhysicsWorld* world = nullptr;
  if (collision) {
    world = &phys::PhysicsWorld::Of(runtime());
    world->SyncTransforms();  // once for the whole batch of segments
  }
  const rt::Vec3 gravity(0.0f, -kGravity * gravityModifier, 0.0f);
  for (size_t i = 0; i < count_;) {
    Particle& p = particles_[i];
    p.velocity += gravity * dt;
    const rt::Vec3 next = p.position + p.velocity * dt;
    bool dies = false;
    if (world) {
      if (auto hit = world->LinecastSynced(p.position, next, phys::TriggerQuery::Ignore)) {
        events_.push_back({hit->point, hit->normal, p.velocity, hit->collider, hit->gameObject});
        if (killOnCollision) {
          dies = true;
        } else {
          p.velocity = glm::reflect(p.velocity, hit->normal) * bounce;
          p.position = hit->point + hit->normal * kBounceLift;
        }
      } else {
        p.position = next;
      }
    } else {
      p.position = next;
    }
    p.age += dt;
    if (dies || p.age + kSlack >= p.lifetime) {
      particles_[i] = particles_[--count_];  // the moved-in particle is simulated next
      continue;
    }
    const float life = p.age / p.lifetime;
    p.color = startColor + (endColor - startColor) * life;
    p.size = p.startSize * (1.0f + (endSizeScale - 1.0f) * life);
    ++i;
  }
}

void ParticleEffect::DeliverCollisions() {
  hitObjects_.clear();
  for (const CollisionEvent& e : events_) {
    rt::GameObject* o = e.other.get();
    if (o && std::find(hitObjects_.begin(), hitObjects_.end(), o) == hitObjects_.end()) hitObjects_.push_back(o);
  }
  // A receiver may deactivate this effect (back to the pool) or the object hit:
  // both are checked before every call. Objects are re-read through the events'
  // references, so none is used after it is destroyed.
  for (size_t h = 0; h < hitObjects_.size(); ++h) {
    rt::Ref<rt::GameObject> other;
    for (const CollisionEvent& e : events_)
      if (e.other.get() == hitObjects_[h]) other = e.other;
    for (size_t k = 0;; ++k) {
      if (!isActiveAndEnabled() || !other || !other->activeInHierarchy()) break;
      const auto& components = gameObject().components();
      if (k >= components.size()) break;
      rt::Component* c = components[k].get();
      if (!c->isActiveAndEnabled()) continue;
      if (auto* receiver = dynamic_cast<ParticleCollisionReceiver*>(c)) receiver->OnParticleCollision(*this, *other);
    }
    if (!isActiveAndEnabled()) return;
  }
}

}  // namespace fx
