// The crowd's own copies of Detour's files take shortcuts that must give the
// same bits as the long way: a boundary rebuilt from a kept course against a
// fresh one.
#include <DetourCrowd.h>
#include <DetourLocalBoundary.h>
#include <DetourNavMeshQuery.h>

#include <cstring>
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

}  // namespace
