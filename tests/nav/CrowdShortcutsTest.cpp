// The crowd's own copies of Detour's files take shortcuts that must give the
// same bits as the long way: a boundary rebuilt from a kept course against a
// fresh one, and avoidance scored four samples at a time against one by one
// (asking for debug data takes the one-by-one way).
#include <DetourCrowd.h>
#include <DetourLocalBoundary.h>
#include <DetourNavMeshQuery.h>
#include <DetourObstacleAvoidance.h>

#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/nav/NavMeshCache.h"
#include "platform/nav/internal/MeshBuild.h"
#include "tests/nav/NavFixture.h"

namespace {

using rt::Vec3;

bool SameBoundary(const dtLocalBoundary& a, const dtLocalBoundary& b) {
  if (a.getSegmentCount() != b.getSegmentCount()) return false;
  if (std::memcmp(a.getCenter(), b.getCenter(), 3 * sizeof(float)) != 0) return false;
  for (int i = 0; i < a.getSegmentCount(); ++i)
    if (std::memcmp(a.getSegment(i), b.getSegment(i), 6 * sizeof(float)) != 0) return false;
  return true;
}

TEST_F(NavTest, BoundaryFromAKeptCourseIsTheFreshRebuild) {
  std::string error;
  const std::vector<unsigned char> data = nav::BuildNavMeshData(Location(), nav::NavSettings{}, error);
  ASSERT_FALSE(data.empty()) << error;
  const nav::internal::MeshPtr mesh = nav::internal::MeshFromData(data, error);
  ASSERT_TRUE(mesh) << error;
  const nav::internal::QueryPtr queryOwner(dtAllocNavMeshQuery());
  dtNavMeshQuery* query = queryOwner.get();
  ASSERT_TRUE(query && dtStatusSucceed(query->init(mesh.get(), 512)));
  dtQueryFilter walkable;
  walkable.setIncludeFlags(nav::internal::kWalkableFlag);
  const dtQueryFilter* filter = &walkable;
  const float extents[3] = {2.0f, 4.0f, 2.0f};
  dtLocalBoundary kept;
  int withWalls = 0;
  // Small steps past the box and the cylinder and out to the mesh's rim, so
  // that walls and polygons come into range and leave it; now and then a
  // reset (as a new path request does) and another range.
  for (int i = 0; i < 600; ++i) {
    const float t = static_cast<float>(i) * 0.05f;
    const Vec3 p = i < 300 ? Vec3(-14.0f + t, 0.0f, 12.5f - 0.2f * t) : Vec3(-10.0f + 0.3f * (t - 15.0f), 0.0f, -6.0f - (t - 15.0f));
    const float range = (i / 97) % 2 ? 3.0f : 5.5f;
    dtPolyRef ref = 0;
    float nearest[3];
    ASSERT_TRUE(dtStatusSucceed(query->findNearestPoly(&p.x, extents, filter, &ref, nearest)));
    if (ref == 0) continue;
    if (i % 7 == 0) kept.reset();
    kept.update(ref, nearest, range, query, filter);
    dtLocalBoundary fresh;
    fresh.update(ref, nearest, range, query, filter);
    ASSERT_TRUE(SameBoundary(kept, fresh)) << "step " << i << " at " << p.x << "," << p.z;
    EXPECT_EQ(kept.isValid(query, filter), fresh.isValid(query, filter));
    withWalls += fresh.getSegmentCount() > 0 ? 1 : 0;
  }
  EXPECT_GT(withWalls, 50);  // the walk met walls, or it tested little
}

// Both lane widths where the processor has both: a player's machine without
// AVX must play the same game as one with it.
class AvoidanceLanes : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override { before_ = dtSetWideAvoidanceLanes(GetParam()); }
  void TearDown() override { dtSetWideAvoidanceLanes(before_); }

 private:
  bool before_ = true;
};
INSTANTIATE_TEST_SUITE_P(CrowdShortcuts, AvoidanceLanes, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& i) { return i.param ? "Wide" : "FourLanes"; });

TEST_P(AvoidanceLanes, ScoreSamplesAsOneByOne) {
  std::unique_ptr<dtObstacleAvoidanceQuery, void (*)(dtObstacleAvoidanceQuery*)> query(
      dtAllocObstacleAvoidanceQuery(), dtFreeObstacleAvoidanceQuery);
  std::unique_ptr<dtObstacleAvoidanceDebugData, void (*)(dtObstacleAvoidanceDebugData*)> debug(
      dtAllocObstacleAvoidanceDebugData(), dtFreeObstacleAvoidanceDebugData);
  ASSERT_TRUE(query->init(6, 8));
  ASSERT_TRUE(debug->init(512));
  dtObstacleAvoidanceParams params{};
  params.velBias = 0.5f;
  params.weightDesVel = 2.0f;
  params.weightCurVel = 0.75f;
  params.weightSide = 0.75f;
  params.weightToi = 2.5f;
  params.horizTime = 2.5f;
  params.adaptiveDivs = 7;
  params.adaptiveRings = 2;
  params.adaptiveDepth = 1;
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> u(-1.0f, 1.0f);
  const float pos[3] = {0.0f, 0.0f, 0.0f};
  int differing = 0;
  for (int round = 0; round < 2000; ++round) {
    // Deeper refinement and more directions now and then, as other settings would.
    params.adaptiveDepth = static_cast<unsigned char>(1 + round % 3);
    params.adaptiveDivs = static_cast<unsigned char>(round % 5 == 0 ? 11 : 7);  // odd: see NavWorld::Build
    query->reset();
    const int circles = round % 7;
    for (int i = 0; i < circles; ++i) {
      // Some overlap the agent, some stand still, some come straight at it.
      const float c[3] = {u(rng) * 4.0f, 0.0f, u(rng) * 4.0f};
      const float v[3] = {i == 1 ? 0.0f : u(rng) * 3.0f, 0.0f, i == 1 ? 0.0f : u(rng) * 3.0f};
      const float d[3] = {v[0] * 0.5f, 0.0f, -v[2]};
      query->addCircle(c, 0.3f + 0.6f * (u(rng) + 1.0f), v, d);
    }
    const int segments = round % 4;
    for (int i = 0; i < segments; ++i) {
      // The first of them often passes right by the agent (a touching wall).
      const float near = i == 0 && round % 8 < 3 ? 0.005f : 1.0f + u(rng) * 2.0f;
      const float p[3] = {-3.0f, 0.0f, near * (round % 2 ? 1.0f : -1.0f)};
      const float q[3] = {3.0f, 0.0f, near * (round % 2 ? 1.0f : -1.0f) + u(rng)};
      query->addSegment(p, q);
    }
    const float vmax = round % 11 == 0 ? 0.0f : 1.0f + 4.0f * (u(rng) + 1.0f);
    const float vel[3] = {u(rng) * vmax, 0.0f, u(rng) * vmax};
    const float dvel[3] = {u(rng) * vmax, 0.0f, u(rng) * vmax};
    float quick[3], slow[3];
    const int nQuick = query->sampleVelocityAdaptive(pos, 0.5f, vmax, vel, dvel, quick, &params, nullptr);
    const int nSlow = query->sampleVelocityAdaptive(pos, 0.5f, vmax, vel, dvel, slow, &params, debug.get());
    ASSERT_EQ(nQuick, nSlow) << "round " << round;
    ASSERT_EQ(std::memcmp(quick, slow, sizeof quick), 0)
        << "round " << round << ": " << quick[0] << "," << quick[2] << " against " << slow[0] << "," << slow[2];
    differing += quick[0] != dvel[0] * params.velBias || quick[2] != dvel[2] * params.velBias ? 1 : 0;
  }
  EXPECT_GT(differing, 500);  // most rounds did steer away from the plain bias
}

}  // namespace
