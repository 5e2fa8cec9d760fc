// Agents walking to a destination: arrival, rest, the stop flag, turning.
#include <cmath>
#include <tuple>

#include "tests/nav/NavFixture.h"

namespace {

using rt::Vec3;

struct ArrivalCase {
  float stoppingDistance;
  float radius;
  float speed;
};

class ArrivalTest : public NavTest, public ::testing::WithParamInterface<ArrivalCase> {};

TEST_P(ArrivalTest, ComesToRestWithinStoppingDistanceNearItsEdge) {
  const ArrivalCase c = GetParam();
  nav::NavAgent& a = Agent(Vec3(-20, 0, 0), c.radius);
  a.SetSpeed(c.speed);
  a.SetStoppingDistance(c.stoppingDistance);
  const Vec3 target(20, 0, 0);
  ASSERT_TRUE(a.SetDestination(target));
  EXPECT_TRUE(a.pathPending());

  float topSpeed = 0.0f;
  for (int i = 0; i < 1000; ++i) {
    Step();
    topSpeed = std::max(topSpeed, glm::length(a.velocity()));
  }
  EXPECT_LE(topSpeed, c.speed + 0.01f);
  EXPECT_GT(topSpeed, c.speed * 0.9f);
  const float left = Flat(Pos(a), target);
  EXPECT_LE(left, c.stoppingDistance + 0.02f);
  // Braked to the edge rather than running deep into the stopping distance.
  EXPECT_GE(left, c.stoppingDistance * 0.8f);
  EXPECT_NEAR(a.remainingDistance(), left, 0.05f);
  EXPECT_LT(glm::length(a.velocity()), 0.01f);
  EXPECT_FALSE(a.pathPending());
  EXPECT_TRUE(a.hasPath());
  EXPECT_EQ(a.destination(), target);
}

INSTANTIATE_TEST_SUITE_P(Cases, ArrivalTest,
                         ::testing::Values(ArrivalCase{0.0f, 0.5f, 3.5f}, ArrivalCase{0.5f, 0.5f, 6.0f},
                                           ArrivalCase{5.0f, 0.2f, 6.0f}, ArrivalCase{10.0f, 0.2f, 4.0f},
                                           ArrivalCase{0.5f, 4.0f, 4.0f}));

TEST_F(NavTest, ObjectFollowsItsAgentEveryStep) {
  nav::NavAgent& a = Agent(Vec3(-5, 0, 0));
  a.SetDestination(Vec3(5, 0, 0));
  Vec3 last = Pos(a);
  for (int i = 0; i < 20; ++i) {
    Step();
    EXPECT_GT(Pos(a).x, last.x);
    last = Pos(a);
  }
  EXPECT_NEAR(Pos(a).y, 0.0f, 0.25f);
}

// Squads steer their units to moving anchors by setting the destination every step.
TEST_F(NavTest, AgentKeepsUpWithADestinationMovedEveryStep) {
  nav::NavAgent& a = Agent(Vec3(-20, 0, -4));
  a.SetSpeed(6.0f);
  a.SetStoppingDistance(0.5f);
  Vec3 anchor(-18, 0, -4);
  float lag = 0.0f;
  for (int i = 0; i < 600; ++i) {
    anchor.x = std::min(anchor.x + 4.0f * rt::Time::kFixedStep, 20.0f);  // 4 units per second
    ASSERT_TRUE(a.SetDestination(anchor));
    Step();
    if (i > 100 && anchor.x < 20.0f) lag = std::max(lag, Flat(Pos(a), anchor));
  }
  EXPECT_LT(lag, 2.5f);
  EXPECT_LE(Flat(Pos(a), anchor), 0.5f);
  EXPECT_LT(glm::length(a.velocity()), 0.01f);
}

TEST_F(NavTest, StopFlagKeepsDestinationAndBringsAgentToRest) {
  nav::NavAgent& a = Agent(Vec3(-20, 0, -2));
  a.SetSpeed(6.0f);
  a.SetDestination(Vec3(20, 0, -2));
  Seconds(2.0f);
  ASSERT_GT(glm::length(a.velocity()), 5.0f);

  a.SetStopped(true);
  // From 6 at an acceleration of 8 the agent needs 0.75 s to stop.
  Seconds(1.0f);
  EXPECT_LT(glm::length(a.velocity()), 0.01f);
  const Vec3 stoppedAt = Pos(a);
  Seconds(1.0f);
  EXPECT_LT(Flat(Pos(a), stoppedAt), 1e-3f);
  EXPECT_TRUE(a.hasPath());
  EXPECT_EQ(a.destination(), Vec3(20, 0, -2));

  a.SetStopped(false);
  Seconds(10.0f);
  EXPECT_LT(Flat(Pos(a), Vec3(20, 0, -2)), 0.05f);
}

TEST_F(NavTest, MovingAgentTurnsTowardItsVelocityAtItsAngularSpeed) {
  nav::NavAgent& a = Agent(Vec3(0, 0, -5));
  a.SetAngularSpeed(90.0f);
  a.transform().SetRotation(rt::LookRotation(Vec3(0, 0, -1)));  // facing away from the way it will go
  a.SetDestination(Vec3(20, 0, -5));
  Step(10);
  // Turned, but not more than 90 degrees per second allows.
  const float turned = rt::AngleBetween(a.transform().rotation(), rt::LookRotation(Vec3(0, 0, -1)));
  EXPECT_GT(turned, 1.0f);
  EXPECT_LE(turned, 90.0f * 10 * rt::Time::kFixedStep + 0.5f);
  Seconds(2.0f);
  EXPECT_LT(rt::AngleBetween(a.transform().rotation(), rt::LookRotation(Vec3(1, 0, 0))), 2.0f);

  // At rest, the game's own rotation stands and does not count as a move.
  Seconds(8.0f);
  const rt::Quat facing = rt::LookRotation(Vec3(0, 0, 1));
  a.transform().SetRotation(facing);
  const Vec3 at = Pos(a);
  Step(20);
  EXPECT_LT(rt::AngleBetween(a.transform().rotation(), facing), 1e-3f);
  EXPECT_EQ(Pos(a), at);
  EXPECT_TRUE(a.hasPath());
}

TEST_F(NavTest, TurningCanBeLeftToTheGame) {
  nav::NavAgent& a = Agent(Vec3(0, 0, -5));
  a.SetUpdateRotation(false);
  a.SetDestination(Vec3(20, 0, -5));
  Seconds(1.0f);
  EXPECT_LT(rt::AngleBetween(a.transform().rotation(), rt::IdentityQuat()), 1e-3f);
}

}  // namespace
