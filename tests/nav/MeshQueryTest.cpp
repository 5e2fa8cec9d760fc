// The mesh itself: carved obstacles, nearest points, surface ray casts, and
// paths that go around what is not walkable.
#include <optional>

#include "tests/nav/NavFixture.h"

namespace {

using rt::Vec3;

TEST_F(NavTest, ObstaclesAndTheirClearanceAreNotWalkable) {
  // Inside the box, inside the cylinder, and within the mesh's agent radius of either.
  for (Vec3 p : {Vec3(0, 0, 10), Vec3(1.9f, 0, 11.9f), Vec3(2.3f, 0, 10), Vec3(-10, 0, -10), Vec3(-10, 0, -7.7f)})
    EXPECT_FALSE(world().SamplePosition(p, 0.1f)) << p.x << "," << p.z;
  // Clear of them, walkable.
  for (Vec3 p : {Vec3(2.8f, 0, 10), Vec3(-10, 0, -7.3f), Vec3(0, 0, 0), Vec3(29.0f, 0, 0)})
    EXPECT_TRUE(world().SamplePosition(p, 0.1f)) << p.x << "," << p.z;
}

TEST_F(NavTest, TurnedBoxIsCutAlongItsOwnAxes) {
  nav::NavGeometry g;
  g.AddDisc(Vec3(0.0f), 20.0f);
  g.boxes.push_back({Vec3(0, 1, 0), Vec3(6, 1, 1), 45.0f});
  ASSERT_TRUE(world().Build(g));
  const Vec3 along = rt::Euler(Vec3(0, 45, 0)) * Vec3(1, 0, 0);
  EXPECT_FALSE(world().SamplePosition(along * 5.0f, 0.1f));  // within the long side
  EXPECT_TRUE(world().SamplePosition(Vec3(5, 0, 0), 0.1f));  // where an unturned box would be
}

TEST_F(NavTest, SamplePositionFindsTheNearestPointWithinTheDistanceOnly) {
  // From inside the box, the nearest walkable point is on the clearance line 2.5 from its centre.
  const auto near = world().SamplePosition(Vec3(0, 0, 12), 3.0f);
  ASSERT_TRUE(near);
  EXPECT_NEAR(near->z, 12.5f, 0.35f);
  EXPECT_NEAR(near->x, 0.0f, 0.35f);
  EXPECT_FALSE(world().SamplePosition(Vec3(0, 0, 10), 1.0f));
  EXPECT_FALSE(world().SamplePosition(Vec3(0, 0, 0), -1.0f));
}

TEST_F(NavTest, FindNearestPointReachesTheMeshFromAnywhere) {
  const auto p = world().FindNearestPoint(Vec3(200, 5, 0));
  ASSERT_TRUE(p);
  EXPECT_NEAR(p->x, kGroundRadius - 0.5f, 0.5f);
  EXPECT_NEAR(p->z, 0.0f, 0.5f);
  const auto inside = world().FindNearestPoint(Vec3(3, 0, -4));
  ASSERT_TRUE(inside);
  EXPECT_LT(Flat(*inside, Vec3(3, 0, -4)), 1e-3f);
}

TEST_F(NavTest, RaycastStopsAtTheMeshEdge) {
  EXPECT_FALSE(world().Raycast(Vec3(-5, 0, 0), Vec3(5, 0, 0)));  // open ground

  const auto hit = world().Raycast(Vec3(0, 0, 0), Vec3(0, 0, 20));  // through the box
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->point.z, 7.5f, 0.35f);
  EXPECT_NEAR(hit->distance, 7.5f, 0.35f);
  EXPECT_NEAR(hit->normal.z, -1.0f, 0.05f);

  const auto off = world().Raycast(Vec3(0, 0, 10), Vec3(0, 0, 20));  // starts inside the box
  ASSERT_TRUE(off);
  EXPECT_EQ(off->distance, 0.0f);
}

TEST_F(NavTest, AgentWalksAroundAnObstacleInItsWay) {
  nav::NavAgent& a = Agent(Vec3(0, 0, 3));
  const Vec3 target(0, 0, 17);
  ASSERT_TRUE(a.SetDestination(target));
  Step();
  EXPECT_GT(a.remainingDistance(), 14.0f + 0.5f);  // the way round is longer than the straight line
  float closest = 100.0f;
  for (int i = 0; i < 400; ++i) {
    Step();
    const Vec3 p = Pos(a);
    // Distance from the box's outline, in the ground plane.
    const float dx = std::max(std::abs(p.x) - 2.0f, 0.0f), dz = std::max(std::abs(p.z - 10.0f) - 2.0f, 0.0f);
    closest = std::min(closest, std::sqrt(dx * dx + dz * dz));
  }
  EXPECT_GT(closest, 0.4f);
  EXPECT_LT(Flat(Pos(a), target), 0.05f);
}

TEST_F(NavTest, DestinationOffTheMeshMeansTheNearestPointWithinReach) {
  nav::NavAgent& a = Agent(Vec3(0, 0, 0));
  EXPECT_FALSE(a.SetDestination(Vec3(100, 0, 0)));  // far beyond any reach
  EXPECT_FALSE(a.hasPath());
  ASSERT_TRUE(a.SetDestination(Vec3(0, 0, 10)));  // inside the box: its near side
  Seconds(6.0f);
  EXPECT_NEAR(Pos(a).z, 7.5f, 0.35f);
  EXPECT_LT(glm::length(a.velocity()), 0.01f);
}

// A destination moved a little every step (a formation slot) is taken over
// its last polygon without a search while it stays over it; once it leaves the
// mesh it must again come to the nearest point.
TEST_F(NavTest, SlidingDestinationEndsAtTheNearestPointWhereverItLeavesTheMesh) {
  struct Slide {
    Vec3 from, to, expected;
  };
  const Slide slides[] = {
      {Vec3(0, 0, -5), Vec3(0, 0, 10), Vec3(0, 0, 7.5f)},   // into the box: its near side
      {Vec3(20, 0, 0), Vec3(40, 0, 0), Vec3(29.5f, 0, 0)},  // past the ground's edge
  };
  for (const Slide& s : slides) {
    nav::NavAgent& a = Agent(s.from);
    for (int i = 0; i <= 200; ++i) {
      a.SetDestination(glm::mix(s.from, s.to, i / 200.0f));
      Step();
    }
    Seconds(6.0f);
    EXPECT_NEAR(Pos(a).x, s.expected.x, 0.4f);
    EXPECT_NEAR(Pos(a).z, s.expected.z, 0.4f);
    a.gameObject().SetActive(false);
  }
}

}  // namespace
