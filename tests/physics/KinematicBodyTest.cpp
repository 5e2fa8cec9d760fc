// Kinematic moves land in the physics phase of the step that asked for them,
// before that step's contacts.
#include <vector>

#include "platform/physics/KinematicBody.h"
#include "tests/physics/PhysicsFixture.h"

namespace {

using rt::Vec3;

// Moves its body by `offset` every fixed step and records where it stood when asked.
struct Mover : rt::Component {
  phys::KinematicBody* body = nullptr;
  Vec3 offset{1, 0, 0};
  std::vector<float> xAtFixedUpdate;
  void Awake() override { body = gameObject().GetComponent<phys::KinematicBody>(); }
  void FixedUpdate() override {
    xAtFixedUpdate.push_back(transform().position().x);
    body->MovePosition(transform().position() + offset);
    body->MovePosition(transform().position() + 2.0f * offset);  // the last request wins
  }
};

struct BeginCounter : rt::Component {
  std::vector<double> beginTimes;
  void OnContactBegin(rt::GameObject&) override { beginTimes.push_back(runtime().time().fixedTime); }
};

TEST_F(PhysicsTest, MoveIsAppliedInThePhysicsPhaseOfTheSameStep) {
  rt::GameObject& o = Object("mover", Vec3(0));
  auto& body = o.AddComponent<phys::KinematicBody>();
  auto& mover = o.AddComponent<Mover>();
  body.MoveRotation(rt::Euler(Vec3(0, 90, 0)));
  EXPECT_EQ(o.transform().position(), Vec3(0));  // nothing moves before the physics phase
  EXPECT_TRUE(body.hasPendingMove());
  Step(3);
  EXPECT_EQ(mover.xAtFixedUpdate, (std::vector<float>{0.0f, 2.0f, 4.0f}));
  EXPECT_NEAR(o.transform().position().x, 6.0f, 1e-5f);
  EXPECT_NEAR(rt::AngleBetween(o.transform().rotation(), rt::Euler(Vec3(0, 90, 0))), 0.0f, 0.1f);
  EXPECT_FALSE(body.hasPendingMove());
}

TEST_F(PhysicsTest, MovedBodyTouchesATriggerInTheStepItArrives) {
  auto& zone = Sphere("zone", Vec3(5, 0, 0));
  zone.isTrigger = true;
  auto& counter = zone.gameObject().AddComponent<BeginCounter>();
  rt::GameObject& o = Object("mover", Vec3(0));
  o.AddComponent<phys::SphereCollider>();
  auto& body = o.AddComponent<phys::KinematicBody>();
  Step();
  body.MovePosition(Vec3(4.5f, 0, 0));
  EXPECT_EQ(body.position(), Vec3(4.5f, 0, 0));
  Step();
  ASSERT_EQ(counter.beginTimes.size(), 1u);
  EXPECT_NEAR(counter.beginTimes[0], 2 * rt::Time::kFixedStep, 1e-9);
}

TEST_F(PhysicsTest, InactiveBodyIgnoresAndDropsMoves) {
  rt::GameObject& o = Object("b", Vec3(0));
  auto& body = o.AddComponent<phys::KinematicBody>();
  body.MovePosition(Vec3(1, 0, 0));
  o.SetActive(false);  // dropped, not applied on return
  body.MovePosition(Vec3(2, 0, 0));
  o.SetActive(true);
  Step();
  EXPECT_EQ(o.transform().position(), Vec3(0));
  body.SetEnabled(false);
  body.MovePosition(Vec3(3, 0, 0));
  Step();
  EXPECT_EQ(o.transform().position(), Vec3(0));
}

}  // namespace
