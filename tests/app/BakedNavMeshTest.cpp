// The meshes baked at build time are the ones Recast builds now, and the game
// finds them for every shipped location.
#include <gtest/gtest.h>

#include "app/BakedNavMeshes.h"
#include "core/Content.h"
#include "core/GameScene.h"
#include "core/Locations.h"
#include "platform/nav/NavMeshCache.h"
#include "platform/nav/NavWorld.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"

namespace {

// Watches the navigation mesh cache through its counters: bakedUsed rises when baked data answers
// a request, and built rises when a mesh has to be made. The first test registers the baked meshes
// and compares each location's cached bytes with a fresh build; the second sends geometry of its
// own through NavWorld. The counters run on, so checks are made against values read beforehand.
TEST(BakedNavMeshes, EveryShippedLocationIsBakedAsRecastBuildsItNow) {
  app::RegisterBakedNavMeshes();
  const auto content = game::LoadGameContent(game::ContentDirectory());
  rt::Runtime runtime;
  const auto locations = game::BuildLocations(runtime, content->levels, content->tuning, nullptr, false);
  ASSERT_FALSE(locations.empty());
  for (const game::BuiltLocation& l : locations) {
    const auto* nav = l.root->GetComponent<game::LocationNavigation>();
    ASSERT_NE(nav, nullptr);
    const nav::NavMeshCacheCounts before = nav::NavMeshCacheStats();
    std::string error;
    const auto cached = nav::CachedNavMeshData(nav->geometry, nav->settings, error);
    EXPECT_EQ(nav::NavMeshCacheStats().bakedUsed, before.bakedUsed + 1) << l.root->name() << " is not baked";
    EXPECT_EQ(nav::NavMeshCacheStats().built, before.built) << l.root->name();
    const std::vector<unsigned char> now = nav::BuildNavMeshData(nav->geometry, nav->settings, error);
    // BuildNavMeshData bypasses the cache, which makes its result an independent reference. An
    // empty result means the build failed, with the reason in `error`.
    ASSERT_FALSE(now.empty()) << error;
    EXPECT_TRUE(std::equal(now.begin(), now.end(), cached.begin(), cached.end()))
        << l.root->name() << ": the baked mesh differs from a fresh build";
  }
}

TEST(BakedNavMeshes, OtherGeometryIsBuiltOnceAndKept) {
  nav::NavGeometry g;
  g.AddRect(rt::Vec3(0.0f, 0.25f, 0.0f), rt::Vec2(7.0f, 3.0f));
  rt::Runtime runtime;
  nav::NavWorld& world = nav::NavWorld::Of(runtime);
  const int built = nav::NavMeshCacheStats().built;
  ASSERT_TRUE(world.Build(g));
  ASSERT_TRUE(world.Build(g));
  // Two successful builds of equal geometry add one to the count, so the second was served from
  // the cache.
  EXPECT_EQ(nav::NavMeshCacheStats().built, built + 1);
  // Unusable geometry is not kept: it fails each time, with its reason.
  nav::NavGeometry empty;
  EXPECT_FALSE(world.Build(empty));
  EXPECT_FALSE(world.Build(empty));
  EXPECT_EQ(nav::NavMeshCacheStats().built, built + 1);
}

}  // namespace
