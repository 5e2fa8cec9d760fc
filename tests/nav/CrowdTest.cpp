// Agents among each other: they keep their radii apart.
#include <algorithm>

#include "tests/nav/NavFixture.h"

namespace {

using rt::Vec3;

// Walks two agents into each other and tracks the smallest ground distance between their centres
// over the run. Each spacing limit is a fraction of the summed radii, so a slight overlap during
// avoidance passes while walking through one another fails.
struct PairCase {
  float radiusA;
  float radiusB;
};

class SeparationTest : public NavTest, public ::testing::WithParamInterface<PairCase> {};

// Head on, through each other's start, and both to the same point.
TEST_P(SeparationTest, TwoAgentsKeepTheirRadiiApart) {
  const PairCase c = GetParam();
  const float apart = c.radiusA + c.radiusB;
  nav::NavAgent& a = Agent(Vec3(-12, 0, -3), c.radiusA, "a");
  nav::NavAgent& b = Agent(Vec3(12, 0, -3), c.radiusB, "b");
  a.SetDestination(Vec3(12, 0, -3));
  b.SetDestination(Vec3(-12, 0, -3));
  float closest = 100.0f;
  for (int i = 0; i < 500; ++i) {
    Step();
    closest = std::min(closest, Flat(Pos(a), Pos(b)));
  }
  // Radii 4 and 0.5 sum to 4.5, so the centres may come no nearer than 4.05.
  EXPECT_GE(closest, apart * 0.9f);
  EXPECT_LT(Flat(Pos(a), Vec3(12, 0, -3)), 0.5f);
  EXPECT_LT(Flat(Pos(b), Vec3(-12, 0, -3)), 0.5f);

  a.SetDestination(Vec3(0, 0, -15));
  b.SetDestination(Vec3(0, 0, -15));
  for (int i = 0; i < 500; ++i) Step();
  // Both cannot stand on the one point, so only their spacing after settling is checked, not
  // arrival.
  EXPECT_GE(Flat(Pos(a), Pos(b)), apart * 0.95f);
}

INSTANTIATE_TEST_SUITE_P(Cases, SeparationTest,
                         ::testing::Values(PairCase{0.5f, 0.5f}, PairCase{0.5f, 1.5f}, PairCase{0.2f, 0.2f},
                                           PairCase{4.0f, 0.5f}));

TEST_F(NavTest, StandingAgentIsPushedAsideRatherThanOverlapped) {
  nav::NavAgent& standing = Agent(Vec3(0, 0, -5), 1.0f, "standing");
  standing.SetStopped(true);
  nav::NavAgent& walker = Agent(Vec3(-10, 0, -5), 1.0f, "walker");
  walker.SetDestination(Vec3(0, 0, -5));  // right where the other stands
  float closest = 100.0f;
  for (int i = 0; i < 300; ++i) {
    Step();
    closest = std::min(closest, Flat(Pos(standing), Pos(walker)));
  }
  // Two radii of 1 sum to 2; the limit is 1.8.
  EXPECT_GE(closest, 2.0f * 0.9f);
}

}  // namespace
