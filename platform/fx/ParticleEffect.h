#pragma once
// Particle effects: emission by rate and bursts from a cone or sphere around
// the object's forward, particles in world space in a fixed-capacity array,
// optional collision with the physics colliders and a per-step collision report.
//
// The simulation runs in the fixed step (FixedUpdate), not per frame: random
// draws, collision reports and what the game does with them then come out the
// same at any frame rate. The renderer draws the state of the last step.
//
// Per step: new particles are emitted at the emitter, then every live particle
// moves (gravity, then velocity), is tested against the colliders along the
// segment it travelled, ages, and dies at the end of its lifetime. Collision
// events of the step are then reported to the components of the effect's
// object that implement ParticleCollisionReceiver, once per object hit.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/physics/Collider.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Fwd.h"
#include "platform/runtime/Math.h"
#include "platform/runtime/Object.h"

namespace fx {

class ParticleEffect;

// A value drawn uniformly from min to max (both included) for each new particle.
struct MinMax {
  float min = 0.0f;
  float max = 0.0f;
};

enum class EmitShape : uint8_t {
  Cone,    // directions within `coneAngle` of the forward, from a disc of `shapeRadius` across it
  Sphere,  // directions all around, from inside a ball of `shapeRadius`
};

// `count` particles at `time` seconds into each emission cycle.
struct Burst {
  float time = 0.0f;
  int count = 1;
};

struct Particle {
  rt::Vec3 position{0.0f};
  rt::Vec3 velocity{0.0f};
  rt::Vec4 color{1.0f};
  float size = 0.0f;
  float startSize = 0.0f;
  float age = 0.0f;
  float lifetime = 0.0f;
};

// One particle meeting a collider in the last step.
struct CollisionEvent {
  rt::Vec3 intersection{0.0f};  // where the particle's path met the collider's surface
  rt::Vec3 normal{0.0f};        // the surface normal there
  rt::Vec3 velocity{0.0f};      // the particle's velocity before the hit
  rt::Ref<phys::Collider> collider;
  rt::Ref<rt::GameObject> other;
};

// Implemented by a component on the effect's object that wants the hits.
class ParticleCollisionReceiver {
 public:
  // Called after a step once per object the effect's particles hit, in the
  // order of first hit. effect.GetCollisionEvents(other, out) gives the hits.
  virtual void OnParticleCollision(ParticleEffect& effect, rt::GameObject& other) = 0;

 protected:
  ~ParticleCollisionReceiver() = default;
};

class ParticleEffect final : public rt::Component {
  // The state a step reads first, at the front of the object, next to the
  // component's own fields (the step walks ask the cache for those ahead).
  size_t count_ = 0;
  std::vector<Particle> particles_;  // capacity-sized; [0, count_) are live
  bool playing_ = false;
  bool emitting_ = false;
  int pendingEmit_ = 0;        // particles owed to the next spawn
  float cycleTime_ = 0.0f;     // seconds into the current emission cycle
  float rateCarry_ = 0.0f;     // fraction of a particle owed by the rate
  std::vector<CollisionEvent> events_;
  std::vector<rt::GameObject*> hitObjects_;  // distinct objects of events_, during delivery

 public:
  ParticleEffect();
  ~ParticleEffect() override;

  // --- Configuration (read at each step) ---
  // Capacity, fixed at creation; a change takes effect at the next Play() with
  // no live particles. Particles beyond it are not emitted.
  size_t maxParticles = 100;
  float duration = 1.0f;  // length of one emission cycle, seconds
  bool looping = true;
  bool playOnAwake = false;  // plays each time the object becomes active
  float rateOverTime = 10.0f;  // particles per second while emitting
  std::vector<Burst> bursts;
  MinMax startLifetime{1.0f, 1.0f};
  MinMax startSpeed{5.0f, 5.0f};
  MinMax startSize{0.1f, 0.1f};
  float endSizeScale = 1.0f;  // size at the end of life, relative to the start size
  rt::Vec4 startColor{1.0f};
  rt::Vec4 endColor{1.0f};  // colour fades linearly from start to end over the lifetime
  float gravityModifier = 0.0f;  // multiple of 9.81 m/s^2 downward
  EmitShape shape = EmitShape::Cone;
  float coneAngle = 25.0f;  // degrees from the forward
  float shapeRadius = 0.0f;
  // Collision with the physics colliders (triggers are passed through).
  bool collision = false;
  bool killOnCollision = true;  // otherwise the particle bounces
  float bounce = 0.5f;          // share of the speed kept by a bounce

  // --- Control ---
  // Starts a new emission cycle (bursts fire again); live particles stay. A
  // call while already playing restarts the cycle, so each hit of a gun shows
  // its shot. Ignored while the effect is not active and enabled.
  void Play();
  // Ends emission; live particles fly on until their lifetime is over.
  void Stop();
  void Clear();  // removes every live particle
  // Emits `count` particles at the next step, playing or not; ignored while inactive.
  void Emit(int count);

  // From Play() until Stop(), or for a non-looping effect until its cycle is
  // over and its last particle has died.
  bool isPlaying() const { return playing_; }
  bool isEmitting() const { return emitting_; }
  size_t particleCount() const { return count_; }
  // Live particles, for the renderer.
  std::span<const Particle> particles() const { return {particles_.data(), count_}; }

  // The collision events of the last step, in the order the particles hit.
  const std::vector<CollisionEvent>& collisionEvents() const { return events_; }
  // Fills `out` with the last step's events against `other` and returns how many.
  size_t GetCollisionEvents(const rt::GameObject& other, std::vector<CollisionEvent>& out) const;

  // The active effects of `runtime`, in activation order, for the renderer.
  static void CollectActive(const rt::Runtime& runtime, std::vector<const ParticleEffect*>& out);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void FixedUpdate() override;
  void PrefetchStep() const override;

 private:
  void Allocate();
  void EmitScheduled(float dt);
  void Owe(float from, float to);  // bursts and rate of that span of the cycle
  void Spawn(int count);
  void Simulate(float dt);
  void DeliverCollisions();

};

}  // namespace fx
