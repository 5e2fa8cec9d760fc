// Particle effects: emission, motion over the lifetime, play and stop, and the
// collision report that the game's projectiles read.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/fx/ParticleEffect.h"
#include "platform/physics/Collider.h"
#include "platform/runtime/Runtime.h"

namespace {

using rt::Vec3;

class ParticleEffectTest : public ::testing::Test {
 protected:
  // Each frame lasts one fixed step of 0.02 s, so the tests can count in steps: 50 of them make a
  // second.
  void Step(int steps = 1) {
    for (int i = 0; i < steps; ++i) runtime.Frame(rt::Time::kFixedStep);
  }
  // A non-looping effect at the origin facing +Z that fires one burst when played.
  fx::ParticleEffect& Effect(int burst = 10, rt::GameObject** object = nullptr) {
    rt::GameObject& o = runtime.CreateObject("effect");
    auto& e = o.AddComponent<fx::ParticleEffect>();
    e.looping = false;
    e.rateOverTime = 0.0f;
    e.bursts = {{0.0f, burst}};
    // Equal ends of a range take out the randomness. Each particle then moves 0.2 units a step and
    // lives 50 steps, which the tests below rely on.
    e.startSpeed = {10.0f, 10.0f};
    e.startLifetime = {1.0f, 1.0f};
    if (object) *object = &o;
    return e;
  }
  rt::GameObject& Wall(const std::string& name, Vec3 position, Vec3 size = Vec3(20, 20, 1)) {
    rt::GameObject& o = runtime.CreateObject(name);
    o.transform().SetPosition(position);
    // The box is 1 thick by default, so its near face lies half a unit before the given z.
    o.AddComponent<phys::BoxCollider>().size = size;
    return o;
  }
  // A fixed seed makes the random directions and start points the same in each run.
  rt::Runtime runtime{7};
};

TEST_F(ParticleEffectTest, BurstEmitsAtTheFirstStepAndTheEffectEndsWithItsLastParticle) {
  auto& e = Effect(10);
  Step();  // the object's first frame: nothing played yet
  EXPECT_EQ(e.particleCount(), 0u);
  EXPECT_FALSE(e.isPlaying());
  e.Play();
  EXPECT_TRUE(e.isPlaying());
  Step();
  ASSERT_EQ(e.particleCount(), 10u);
  for (const fx::Particle& p : e.particles()) {
    EXPECT_NEAR(glm::length(p.velocity), 10.0f, 1e-4f);
    // A new particle already moves in the step that emits it, so it is found 0.2 units out and not
    // at the origin.
    EXPECT_NEAR(glm::length(p.position), 10.0f * rt::Time::kFixedStep, 1e-4f);  // one step along
  }
  EXPECT_TRUE(e.isEmitting());  // the 1 s cycle runs on, with nothing more to emit
  // Brings the particles to 49 steps, or 0.98 s, just short of their lifetime.
  Step(48);
  EXPECT_EQ(e.particleCount(), 10u);  // no second burst, and nobody died yet
  EXPECT_TRUE(e.isPlaying());
  Step();  // the 50th step of life: 1 s
  EXPECT_EQ(e.particleCount(), 0u);
  EXPECT_FALSE(e.isEmitting());
  EXPECT_FALSE(e.isPlaying());
}

// One emission schedule, the number of steps to run it and the number of particles that should
// then be alive.
struct EmissionCase {
  const char* name;
  bool looping;
  float duration;
  float rate;
  int burst;
  size_t capacity;
  int steps;
  size_t expected;
};

class EmissionTest : public ParticleEffectTest, public ::testing::WithParamInterface<EmissionCase> {};

TEST_P(EmissionTest, EmitsTheScheduledCount) {
  const EmissionCase& c = GetParam();
  rt::GameObject& o = runtime.CreateObject("effect");
  auto& e = o.AddComponent<fx::ParticleEffect>();
  e.maxParticles = c.capacity;
  e.looping = c.looping;
  e.duration = c.duration;
  e.rateOverTime = c.rate;
  e.bursts.clear();
  if (c.burst > 0) e.bursts = {{0.0f, c.burst}};
  // The longest case runs for 2 s, so nobody dies and the live count equals the number emitted.
  e.startLifetime = {100.0f, 100.0f};
  e.Play();  // before Awake allocated: the new capacity applies
  Step(c.steps);
  EXPECT_EQ(e.particleCount(), c.expected);
}

// At 7.5 a second a step owes 0.15 of a particle, and the carried fractions make 15 in 100 steps.
// The looping burst runs 0.5 s, five cycles of 0.1 s, for 15. In the last case many cycles fit in
// one step, but the burst of 2 fires once a step, giving 10 in 5 steps.
INSTANTIATE_TEST_SUITE_P(
    Schedules, EmissionTest,
    ::testing::Values(
        EmissionCase{"RateOverOneSecond", true, 5.0f, 50.0f, 0, 100, 50, 50},
        EmissionCase{"FractionalRateCarries", true, 5.0f, 7.5f, 0, 100, 100, 15},
        EmissionCase{"RateStopsWithANonLoopingCycle", false, 0.5f, 20.0f, 0, 100, 50, 10},
        EmissionCase{"LoopingBurstFiresEachCycle", true, 0.1f, 0.0f, 3, 100, 25, 15},
        EmissionCase{"NonLoopingBurstFiresOnce", false, 0.1f, 0.0f, 3, 100, 25, 3},
        EmissionCase{"CapacityIsNeverExceeded", true, 1.0f, 1000.0f, 50, 20, 10, 20},
        EmissionCase{"CycleShorterThanAStep", true, 0.001f, 0.0f, 2, 100, 5, 10}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ParticleEffectTest, ConeEmitsAroundTheObjectsForwardAndSphereAllAround) {
  rt::GameObject* o = nullptr;
  auto& e = Effect(200, &o);
  // Raised to the size of the burst, so that the capacity can't cut it short.
  e.maxParticles = 200;
  // Turned away from the world's Z axis, so an effect that ignored the object's rotation would
  // fail.
  o->transform().SetEulerAngles(Vec3(0, 90, 0));
  const Vec3 forward = o->transform().forward();
  e.coneAngle = 30.0f;
  e.Play();
  Step();
  float widest = 0.0f;
  // The cone angle is measured from the axis to the edge, so 30 degrees bounds the largest angle
  // from forward. A dot product rounded above 1 gives NaN, which std::max drops because widest is
  // its first argument.
  for (const fx::Particle& p : e.particles()) widest = std::max(widest, rt::kRad2Deg * std::acos(glm::dot(glm::normalize(p.velocity), forward)));
  EXPECT_LE(widest, 30.01f);
  EXPECT_GT(widest, 20.0f);  // spread, not a line

  // Removes the cone's particles, which would otherwise be counted among the sphere's.
  e.Clear();
  e.shape = fx::EmitShape::Sphere;
  e.shapeRadius = 2.0f;
  e.Play();
  Step();
  int backwards = 0;
  for (const fx::Particle& p : e.particles()) {
    backwards += glm::dot(p.velocity, forward) < 0.0f;
    // The start lies within the radius of 2 and one step adds 0.2.
    EXPECT_LE(glm::length(p.position - o->transform().position()), 2.0f + 10.0f * rt::Time::kFixedStep + 1e-4f);
  }
  // An even spread sends about 100 of the 200 backwards, so 50 leaves ample room for chance while
  // a cone still fails.
  EXPECT_GT(backwards, 50);
}

TEST_F(ParticleEffectTest, GravityColourAndSizeFollowTheLifetime) {
  auto& e = Effect(1);
  // A cone of zero fires straight along +Z, so half a second at speed 10 gives z = 5.
  e.coneAngle = 0.0f;
  e.gravityModifier = 1.0f;
  e.startColor = rt::Vec4(1, 0, 0, 1);
  e.endColor = rt::Vec4(0, 0, 1, 0);
  e.startSize = {0.2f, 0.2f};
  e.endSizeScale = 3.0f;
  e.Play();
  Step(25);  // half of the 1 s lifetime
  ASSERT_EQ(e.particleCount(), 1u);
  const fx::Particle& p = e.particles()[0];
  EXPECT_NEAR(p.velocity.y, -9.81f * 0.5f, 1e-3f);
  EXPECT_NEAR(p.position.z, 5.0f, 1e-3f);
  // Half a second of free fall is about 1.23 units. The bound is loose because the exact drop
  // depends on how the steps are integrated.
  EXPECT_LT(p.position.y, -1.0f);
  EXPECT_NEAR(p.color.r, 0.5f, 1e-4f);
  EXPECT_NEAR(p.color.b, 0.5f, 1e-4f);
  EXPECT_NEAR(p.color.a, 0.5f, 1e-4f);
  // The scale goes from 1 to 3 over the lifetime, so halfway it is 2 and the size of 0.2 has
  // doubled.
  EXPECT_NEAR(p.size, 0.4f, 1e-4f);
}

TEST_F(ParticleEffectTest, StopEndsEmissionButLetsParticlesLiveAndPlayRestartsTheCycle) {
  auto& e = Effect(5);
  e.looping = true;
  e.rateOverTime = 50.0f;
  e.Play();
  Step(10);
  const size_t live = e.particleCount();
  // The burst of 5 plus 50 a second for 0.2 s.
  EXPECT_EQ(live, 5u + 10u);
  e.Stop();
  // A stopped effect no longer counts as playing although its particles live on.
  EXPECT_FALSE(e.isPlaying());
  Step(10);
  EXPECT_EQ(e.particleCount(), live);  // none new, none dead yet
  e.Play();
  e.Play();  // twice: still one new cycle, one burst
  Step();
  EXPECT_EQ(e.particleCount(), live + 5u + 1u);
  e.Play();  // while playing: the burst fires again
  Step();
  // Two more bursts of 5 and two steps at one particle each since the stop. The oldest particle is
  // 22 steps old, so none has died.
  EXPECT_EQ(e.particleCount(), live + 12u);
}

TEST_F(ParticleEffectTest, DeactivationClearsAndPlayOnAwakePlaysAgainOnReturn) {
  rt::GameObject* o = nullptr;
  auto& e = Effect(4, &o);
  e.playOnAwake = true;
  // The flag was set after the component was added, so switching the object off and on gives it an
  // activation to react to.
  o->SetActive(false);
  o->SetActive(true);
  EXPECT_TRUE(e.isPlaying());
  Step();
  EXPECT_EQ(e.particleCount(), 4u);
  o->SetActive(false);
  EXPECT_EQ(e.particleCount(), 0u);
  EXPECT_FALSE(e.isPlaying());
  e.Play();  // ignored while inactive
  e.Emit(3);
  o->SetActive(true);  // plays on its own
  Step();
  // Only the automatic burst. Had the ignored Play or the three emitted particles taken effect,
  // there would be more.
  EXPECT_EQ(e.particleCount(), 4u);
}

TEST_F(ParticleEffectTest, RendererSeesTheActiveEffectsOfItsRuntime) {
  rt::GameObject* o = nullptr;
  auto& e = Effect(1, &o);
  rt::Runtime other;
  // An active effect in another runtime, which must not turn up in this one's list.
  other.CreateObject("elsewhere").AddComponent<fx::ParticleEffect>();
  std::vector<const fx::ParticleEffect*> seen;
  fx::ParticleEffect::CollectActive(runtime, seen);
  EXPECT_EQ(seen, (std::vector<const fx::ParticleEffect*>{&e}));
  o->SetActive(false);
  // Emptied so that the check below speaks for the second call alone.
  seen.clear();
  fx::ParticleEffect::CollectActive(runtime, seen);
  EXPECT_TRUE(seen.empty());
}

TEST_F(ParticleEffectTest, SameSeedReplaysTheSameParticles) {
  const auto run = [](uint64_t seed) {
    rt::Runtime r(seed);
    auto& e = r.CreateObject("e").AddComponent<fx::ParticleEffect>();
    e.startSpeed = {1.0f, 8.0f};
    e.startSize = {0.1f, 0.5f};
    e.rateOverTime = 100.0f;
    e.Play();
    r.RunFrames(30);
    // Copied because the particles belong to the effect, which is destroyed with its runtime when
    // the lambda returns.
    std::vector<fx::Particle> out(e.particles().begin(), e.particles().end());
    return out;
  };
  const auto a = run(3), b = run(3), c = run(4);
  ASSERT_EQ(a.size(), b.size());
  ASSERT_FALSE(a.empty());
  // Compares raw bytes, so the floats have to match to the bit. The sizes were asserted equal
  // first, which keeps the read inside both arrays.
  EXPECT_EQ(0, std::memcmp(a.data(), b.data(), a.size() * sizeof(fx::Particle)));
  // The other seed may give a different count, so only the part both have is compared.
  EXPECT_NE(0, std::memcmp(a.data(), c.data(), std::min(a.size(), c.size()) * sizeof(fx::Particle)));
}

// --- Collision ---

// What a projectile does with the report: keeps the events against the object hit.
struct HitRecorder : rt::Component, fx::ParticleCollisionReceiver {
  // One report as received. Name and events are copies, since the shared buffer is filled again at
  // the next call.
  struct Call {
    std::string other;
    std::vector<fx::CollisionEvent> events;
  };
  std::vector<Call> calls;
  std::vector<fx::CollisionEvent> collisionEvents;
  bool deactivateSelf = false;
  rt::GameObject* deactivateOther = nullptr;
  void OnParticleCollision(fx::ParticleEffect& effect, rt::GameObject& other) override {
    // Asks for the events against this object alone. They are read and stored before either
    // deactivation below, because an effect that goes inactive clears its report.
    effect.GetCollisionEvents(other, collisionEvents);
    calls.push_back({other.name(), collisionEvents});
    if (deactivateOther) deactivateOther->SetActive(false);
    if (deactivateSelf) gameObject().SetActive(false);
  }
};

class ParticleCollisionTest : public ParticleEffectTest {
 protected:
  void SetUp() override {
    effect = &Effect(3, &object);
    effect->coneAngle = 0.0f;
    effect->collision = true;
    // The recorder sits on the effect's own object, and it is there that the effect looks for
    // receivers.
    recorder = &object->AddComponent<HitRecorder>();
  }
  rt::GameObject* object = nullptr;
  fx::ParticleEffect* effect = nullptr;
  HitRecorder* recorder = nullptr;
};

TEST_F(ParticleCollisionTest, HitsAreReportedOnceWithEveryIntersectionAndKillTheParticles) {
  Wall("wall", Vec3(0, 0, 1.0f));  // face at z = 0.5, reached in the third step
  // Spreads the starting points, so the three intersections differ while staying within 0.3 of the
  // axis.
  effect->shapeRadius = 0.3f;
  effect->Play();
  Step(2);
  EXPECT_TRUE(recorder->calls.empty());
  Step();
  ASSERT_EQ(recorder->calls.size(), 1u);
  EXPECT_EQ(recorder->calls[0].other, "wall");
  ASSERT_EQ(recorder->calls[0].events.size(), 3u);
  for (const fx::CollisionEvent& ev : recorder->calls[0].events) {
    EXPECT_NEAR(ev.intersection.z, 0.5f, 1e-3f);
    EXPECT_LE(glm::length(Vec3(ev.intersection.x, ev.intersection.y, 0)), 0.3f + 1e-4f);
    EXPECT_NEAR(ev.normal.z, -1.0f, 1e-3f);
    // The velocity on arrival, kept in the event although the particle itself is already gone.
    EXPECT_NEAR(ev.velocity.z, 10.0f, 1e-4f);
    EXPECT_EQ(ev.other.get()->name(), "wall");
  }
  EXPECT_EQ(effect->collisionEvents().size(), 3u);
  EXPECT_EQ(effect->particleCount(), 0u);
  Step();
  EXPECT_EQ(recorder->calls.size(), 1u);
  EXPECT_TRUE(effect->collisionEvents().empty());  // the report is the last step's only
}

TEST_F(ParticleCollisionTest, EachObjectHitGetsItsOwnCallInOrderOfFirstHit) {
  // Faces at z = 0.5 above y = 0 and z = 0.3 below it.
  Wall("high", Vec3(0, 5, 1.0f), Vec3(20, 10, 1));
  Wall("low", Vec3(0, -5, 0.8f), Vec3(20, 10, 1));
  // Without bursts, and with a rate of zero, the effect emits nothing by itself and the Emit calls
  // decide which particles exist.
  effect->bursts.clear();
  effect->Play();
  // One particle high, then two low a step later: all three hit in the third step.
  object->transform().SetPosition(Vec3(0, 0.5f, 0));
  effect->Emit(1);
  Step();
  // The first particle keeps its height when the object moves, since emitted particles don't
  // follow it.
  object->transform().SetPosition(Vec3(0, -0.5f, 0));
  effect->Emit(2);
  // The high particle goes 0.2, 0.4, 0.6 and passes its face at 0.5 in the third step. The low
  // ones start a step later and pass 0.3 on their second move, from 0.2 to 0.4, in the same step.
  Step(2);
  ASSERT_EQ(recorder->calls.size(), 2u);
  EXPECT_EQ(recorder->calls[0].other, "high");
  EXPECT_EQ(recorder->calls[0].events.size(), 1u);
  EXPECT_EQ(recorder->calls[1].other, "low");
  EXPECT_EQ(recorder->calls[1].events.size(), 2u);
}

TEST_F(ParticleCollisionTest, TriggersAndDisabledCollisionLetParticlesThrough) {
  rt::GameObject& zone = runtime.CreateObject("zone");
  zone.transform().SetPosition(Vec3(0, 0, 1));
  zone.AddComponent<phys::SphereCollider>().isTrigger = true;
  effect->Play();
  // Five steps carry the particles to z = 1, the centre of the trigger.
  Step(5);
  EXPECT_TRUE(recorder->calls.empty());
  EXPECT_EQ(effect->particleCount(), 3u);

  Wall("wall", Vec3(0, 0, 2.0f));
  effect->collision = false;
  Step(10);
  EXPECT_TRUE(recorder->calls.empty());
  // The wall fills z from 1.5 to 2.5. After 15 steps the particles are at 3, having gone right
  // through.
  EXPECT_GT(effect->particles()[0].position.z, 2.5f);
}

TEST_F(ParticleCollisionTest, BouncingParticleReflectsOffTheSurface) {
  Wall("wall", Vec3(0, 0, 1.0f));
  effect->killOnCollision = false;
  effect->bounce = 0.5f;
  effect->Play();
  Step(3);
  ASSERT_EQ(recorder->calls.size(), 1u);
  ASSERT_EQ(effect->particleCount(), 3u);
  for (const fx::Particle& p : effect->particles()) {
    // The speed of 10 is turned round and halved by the bounce factor.
    EXPECT_NEAR(p.velocity.z, -5.0f, 1e-3f);
    EXPECT_LT(p.position.z, 0.5f);
  }
  Step();
  EXPECT_EQ(recorder->calls.size(), 1u);  // moving away: no second hit
}

TEST_F(ParticleCollisionTest, ReceiverMayReturnTheEffectOrTheObjectHitMidReport) {
  rt::GameObject& first = Wall("first", Vec3(0, 0, 1.0f), Vec3(0.5f, 0.5f, 1));
  // Its face is at z = 0.55 against 0.5 for the small wall, and the third step takes the particles
  // from 0.4 to 0.6, past both.
  Wall("behind", Vec3(0, 0, 1.05f));  // hit in the same step by the particles that miss `first`
  effect->shapeRadius = 1.0f;
  // Enough particles over a radius of 1 for some to strike the small wall and others to pass
  // beside it.
  effect->bursts = {{0.0f, 40}};
  // Added after the recorder and so told after it, which lets the first receiver's changes affect
  // what this one hears.
  auto& second = object->AddComponent<HitRecorder>();
  recorder->deactivateOther = &first;
  effect->Play();
  Step(3);
  ASSERT_FALSE(recorder->calls.empty());
  // `first` went inactive in the first receiver's call: the second receiver
  // never hears of it, but still hears of the other object.
  ASSERT_EQ(second.calls.size(), 1u);
  EXPECT_EQ(second.calls[0].other, "behind");

  recorder->calls.clear();
  recorder->deactivateOther = nullptr;
  recorder->deactivateSelf = true;  // back to the pool inside the report
  // The first half left this wall inactive, so it has to be brought back.
  first.SetActive(true);
  effect->Play();
  Step(3);
  EXPECT_EQ(recorder->calls.size(), 1u);
  // Still the single call from the first half: the recorder switched the object off before this
  // receiver's turn.
  EXPECT_EQ(second.calls.size(), 1u);  // nothing more once the effect is inactive
  EXPECT_FALSE(object->activeInHierarchy());
  // Going inactive empties the report even while it is being handed out.
  EXPECT_TRUE(effect->collisionEvents().empty());
}

}  // namespace
