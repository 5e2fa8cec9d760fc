// Where agents stand: placement on enabling, the on-mesh test, warps, the
// game moving an object, disabling, the crowd's capacity and rebuilding.
#include <string>
#include <vector>

#include "platform/runtime/Log.h"
#include "tests/nav/NavFixture.h"

namespace {

using rt::Vec3;

struct PlaceCase {
  const char* where;
  Vec3 position;
  bool onMesh;
};

class EnablePlacementTest : public NavTest, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(EnablePlacementTest, AgentIsOnTheMeshOnlyWhereTheMeshIs) {
  const PlaceCase c = GetParam();
  nav::NavAgent& a = Agent(c.position);
  EXPECT_EQ(a.isOnNavMesh(), c.onMesh) << c.where;
  EXPECT_EQ(a.SetDestination(Vec3(5, 0, -5)), c.onMesh) << c.where;
  Seconds(0.5f);
  if (c.onMesh) {
    EXPECT_GT(glm::length(a.velocity()), 1.0f) << c.where;
  } else {
    // Off the mesh nothing moves the object.
    EXPECT_EQ(a.velocity(), Vec3(0.0f)) << c.where;
    EXPECT_EQ(Pos(a), c.position) << c.where;
    EXPECT_FALSE(a.hasPath()) << c.where;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EnablePlacementTest,
    ::testing::Values(PlaceCase{"open ground", Vec3(-5, 0, 3), true},
                      PlaceCase{"a little above the ground", Vec3(-5, 1.0f, 3), true},
                      PlaceCase{"just inside the edge", Vec3(29.2f, 0, 0), true},
                      PlaceCase{"beyond the edge", Vec3(40, 0, 0), false},
                      PlaceCase{"high above the ground", Vec3(-5, 10, 3), false},
                      PlaceCase{"inside the box", Vec3(0, 0, 10), false},
                      PlaceCase{"inside the cylinder", Vec3(-10, 0, -10), false}));

TEST_F(NavTest, EnablingSnapsTheObjectOntoTheMesh) {
  nav::NavAgent& a = Agent(Vec3(-5, 1.0f, 3));
  ASSERT_TRUE(a.isOnNavMesh());
  EXPECT_NEAR(Pos(a).y, 0.0f, 0.25f);
  EXPECT_NEAR(Flat(Pos(a), Vec3(-5, 0, 3)), 0.0f, 1e-3f);
}

TEST_F(NavTest, WarpMovesAtOnceAndKeepsTheDestination) {
  nav::NavAgent& a = Agent(Vec3(-20, 0, 0));
  const Vec3 target(20, 0, -3);
  a.SetDestination(target);
  Seconds(1.0f);

  ASSERT_TRUE(a.Warp(Vec3(15, 0, -3)));
  EXPECT_LT(Flat(Pos(a), Vec3(15, 0, -3)), 1e-3f);
  EXPECT_EQ(a.velocity(), Vec3(0.0f));
  EXPECT_TRUE(a.isOnNavMesh());
  Seconds(3.0f);
  EXPECT_LT(Flat(Pos(a), target), 0.05f);

  // A warp to where there is no mesh changes nothing.
  const Vec3 before = Pos(a);
  EXPECT_FALSE(a.Warp(Vec3(0, 0, 10)));
  EXPECT_TRUE(a.isOnNavMesh());
  EXPECT_EQ(Pos(a), before);
}

TEST_F(NavTest, WarpPlacesAnAgentThatWasOffTheMesh) {
  nav::NavAgent& a = Agent(Vec3(40, 0, 0));
  ASSERT_FALSE(a.isOnNavMesh());
  ASSERT_TRUE(a.Warp(Vec3(3, 0, 3)));
  EXPECT_TRUE(a.isOnNavMesh());
  EXPECT_LT(Flat(Pos(a), Vec3(3, 0, 3)), 1e-3f);
}

TEST_F(NavTest, DisablingTakesTheAgentOutOfTheCrowdAndForgetsItsDestination) {
  nav::NavAgent& a = Agent(Vec3(-20, 0, 0));
  nav::NavAgent& other = Agent(Vec3(-20, 0, 5));
  a.SetDestination(Vec3(20, 0, 0));
  Seconds(1.0f);
  ASSERT_EQ(world().agentCount(), 2);

  a.SetEnabled(false);
  EXPECT_EQ(world().agentCount(), 1);
  EXPECT_FALSE(a.isOnNavMesh());
  EXPECT_EQ(a.velocity(), Vec3(0.0f));
  EXPECT_FALSE(a.Warp(Vec3(0, 0, 0)));
  // The object stays where it was, and the game may move it freely.
  const Vec3 at = Pos(a);
  Seconds(1.0f);
  EXPECT_EQ(Pos(a), at);
  a.transform().SetPosition(Vec3(5, 0, -15));
  Seconds(0.5f);
  EXPECT_EQ(Pos(a), Vec3(5, 0, -15));

  // Enabled again: placed where the object is now, with no destination.
  a.SetEnabled(true);
  EXPECT_TRUE(a.isOnNavMesh());
  EXPECT_EQ(world().agentCount(), 2);
  EXPECT_FALSE(a.hasPath());
  Seconds(1.0f);
  EXPECT_LT(Flat(Pos(a), Vec3(5, 0, -15)), 1e-3f);

  // Deactivating the object or destroying it counts as disabling.
  other.gameObject().SetActive(false);
  EXPECT_EQ(world().agentCount(), 1);
  runtime.Destroy(a.gameObject());
  EXPECT_EQ(world().agentCount(), 0);
  Step();
}

TEST_F(NavTest, GameMovingTheObjectPlacesTheAgentThere) {
  nav::NavAgent& a = Agent(Vec3(-20, 0, 0));
  const Vec3 target(20, 0, 0);
  a.SetDestination(target);
  Seconds(1.0f);

  // Moved by the game between two navigation updates: the agent continues from there.
  a.transform().SetPosition(Vec3(10, 0, -4));
  Step();
  EXPECT_LT(Flat(Pos(a), Vec3(10, 0, -4)), 0.2f);
  EXPECT_TRUE(a.isOnNavMesh());
  Seconds(5.0f);
  EXPECT_LT(Flat(Pos(a), target), 0.05f);

  // Moved where there is no mesh: the object stays there, off the mesh.
  a.transform().SetPosition(Vec3(0, 0, 10));
  Step();
  EXPECT_FALSE(a.isOnNavMesh());
  EXPECT_EQ(Pos(a), Vec3(0, 0, 10));
  // And back onto the mesh: on it again.
  a.transform().SetPosition(Vec3(0, 0, 0));
  Step();
  EXPECT_TRUE(a.isOnNavMesh());
}

TEST_F(NavTest, CrowdTakesAtLeastOneHundredSixtyAgentsByDefault) {
  std::vector<nav::NavAgent*> agents;
  for (float x = -26.0f; x <= 26.0f && agents.size() < 170; x += 2.5f)
    for (float z = -26.0f; z <= 26.0f && agents.size() < 170; z += 2.5f) {
      const Vec3 p(x, 0.0f, z);
      if (glm::length(p) < 27.0f && Flat(p, Vec3(0, 0, 10)) > 4.0f && Flat(p, Vec3(-10, 0, -10)) > 4.0f)
        agents.push_back(&Agent(p));
    }
  ASSERT_EQ(agents.size(), 170u);
  for (nav::NavAgent* a : agents) a->SetDestination(Vec3(-Pos(*a).x, 0, Pos(*a).z));
  EXPECT_EQ(world().agentCount(), 170);
  Step(10);
  for (nav::NavAgent* a : agents) EXPECT_TRUE(a->isOnNavMesh());
}

TEST_F(NavTest, FullCrowdLeavesTheNextAgentOffTheMesh) {
  nav::NavSettings small;
  small.maxAgents = 2;
  ASSERT_TRUE(world().Build(Location(), small));
  std::vector<std::string> lines;
  rt::log::SetSink([&](std::string_view l) { lines.emplace_back(l); });
  nav::NavAgent& a = Agent(Vec3(0, 0, 0));
  Agent(Vec3(3, 0, 0));
  nav::NavAgent& third = Agent(Vec3(6, 0, 0));
  rt::log::SetSink(nullptr);
  EXPECT_FALSE(third.isOnNavMesh());
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("full"), std::string::npos);
  // A slot freed is taken by the next agent enabled.
  a.SetEnabled(false);
  third.SetEnabled(false);
  third.SetEnabled(true);
  EXPECT_TRUE(third.isOnNavMesh());
}

TEST_F(NavTest, RebuildingPlacesEnabledAgentsOnTheNewMesh) {
  nav::NavAgent& a = Agent(Vec3(5, 0, 0));
  nav::NavAgent& b = Agent(Vec3(-5, 0, 0));
  a.SetDestination(Vec3(20, 0, 0));

  nav::NavGeometry g;
  g.AddRect(Vec3(0.0f), rt::Vec2(12, 12));
  g.boxes.push_back({Vec3(-5, 1, 0), Vec3(1, 1, 1), 0.0f});
  ASSERT_TRUE(world().Build(g));
  EXPECT_TRUE(a.isOnNavMesh());
  EXPECT_FALSE(b.isOnNavMesh());  // it stands in the new box
  EXPECT_EQ(world().agentCount(), 1);
  // A new location: the old destination means nothing there.
  EXPECT_FALSE(a.hasPath());
  Seconds(0.5f);
  EXPECT_LT(Flat(Pos(a), Vec3(5, 0, 0)), 1e-3f);

  world().Clear();
  EXPECT_FALSE(a.isOnNavMesh());
  EXPECT_FALSE(world().hasMesh());
  Step(5);  // nothing to update, nothing breaks
}

TEST_F(NavTest, AgentsEnabledBeforeTheMeshIsBuiltArePlacedByTheBuild) {
  rt::Runtime fresh;
  rt::GameObject& o = fresh.CreateObject("early");
  o.transform().SetPosition(Vec3(2, 0, 2));
  auto& a = o.AddComponent<nav::NavAgent>();
  EXPECT_FALSE(a.isOnNavMesh());
  ASSERT_TRUE(nav::NavWorld::Of(fresh).Build(Location()));
  EXPECT_TRUE(a.isOnNavMesh());
}

TEST_F(NavTest, GeometryWithoutWalkableGroundBuildsNoMesh) {
  std::vector<std::string> lines;
  rt::log::SetSink([&](std::string_view l) { lines.emplace_back(l); });
  nav::NavAgent& a = Agent(Vec3(0, 0, 0));
  nav::NavGeometry wall;  // a vertical quad only
  wall.AddTriangle(Vec3(0, 0, 0), Vec3(0, 5, 0), Vec3(5, 0, 0));
  EXPECT_FALSE(world().Build(wall));
  nav::NavGeometry broken;
  broken.vertices.push_back(Vec3(0.0f));
  broken.indices = {0, 0, 7};
  EXPECT_FALSE(world().Build(broken));
  rt::log::SetSink(nullptr);
  EXPECT_FALSE(world().hasMesh());
  EXPECT_FALSE(a.isOnNavMesh());
  EXPECT_EQ(lines.size(), 2u);
  EXPECT_FALSE(world().FindNearestPoint(Vec3(0.0f)));
}

}  // namespace
