/*
 * Builds arena locations, board parts and the arena ring from code and measures their vertices and
 * footprints against the sizes that play relies on. The EveryTheme tests run once for each theme
 * in the instantiation list, so a new theme is covered only after it is added there. Each test
 * builds its own models from a theme and a seed and shares no state with the others. Where
 * WellFormed is asserted it comes before the measuring, because the area and volume helpers look
 * up vertices by index without a range check.
 */
#include "art/LocationModels.h"

#include <cmath>

#include <gtest/gtest.h>

#include "art/BoardModels.h"
#include "art/MeshBuilder.h"
#include "tests/art/MeshChecks.h"

namespace art {
namespace {

// Distance from the vertical axis through the origin, ignoring height. The tests treat the origin
// as the arena's centre, so the result compares directly with kArenaRadius and kGroundRadius.
float Horizontal(glm::vec3 p) { return std::sqrt(p.x * p.x + p.z * p.z); }

class EveryTheme : public ::testing::TestWithParam<LocationTheme> {};

TEST_P(EveryTheme, GroundIsAFlatUpFacingDiscOfTheGroundRadius) {
  const LocationModel loc = BuildLocation(GetParam(), 11);
  ASSERT_TRUE(test::WellFormed(loc.ground));
  float reach = 0.0f;
  for (const Vertex& v : loc.ground.vertices) {
    EXPECT_EQ(v.position.y, 0.0f);
    EXPECT_NEAR(v.normal.y, 1.0f, 1e-5f);
    reach = std::max(reach, Horizontal(v.position));
  }
  // The farthest vertex must lie on the rim. A disc that is too small and one that overshoots both
  // fail, since reach is a maximum compared from both sides.
  EXPECT_NEAR(reach, kGroundRadius, 1e-3f);
  // A 48-gon disc: its area falls short of the circle's by under half a percent.
  EXPECT_NEAR(test::SurfaceArea(loc.ground), 3.14159265 * kGroundRadius * kGroundRadius,
              0.005 * 3.14159265 * kGroundRadius * kGroundRadius);
}

TEST_P(EveryTheme, GroundExportsAsWeldedWalkableTriangles) {
  const LocationModel loc = BuildLocation(GetParam(), 11);
  const WalkableGeometry g = GroundGeometry(loc);
  // The export is a flat array of floats, x, y, z for each point, so its length must divide by
  // three before it can be read as points.
  ASSERT_EQ(g.vertices.size() % 3, 0u);
  EXPECT_EQ(g.triangles.size(), loc.ground.indices.size());
  // The left side is the number of exported points, the right side a third of the mesh's vertex
  // count. Welding therefore has to shrink the points to less than a third, while the index count
  // checked above stays unchanged because no triangle may be dropped.
  EXPECT_LT(g.vertices.size() / 3, loc.ground.vertices.size() / 3);  // shared corners welded
  const int count = static_cast<int>(g.vertices.size() / 3);
  double area = 0.0;
  for (size_t t = 0; t < g.triangles.size(); t += 3) {
    glm::vec3 p[3];
    for (int k = 0; k < 3; ++k) {
      const int i = g.triangles[t + k];
      ASSERT_GE(i, 0);
      ASSERT_LT(i, count);
      p[k] = {g.vertices[3 * i], g.vertices[3 * i + 1], g.vertices[3 * i + 2]};
    }
    // Corners (0,0,0), (0,0,1), (1,0,0) give the cross product (0,1,0), so this order faces up.
    // Half the product's length is the triangle's area.
    const glm::vec3 n = glm::cross(p[1] - p[0], p[2] - p[0]);
    EXPECT_GT(n.y, 0.0f);  // same winding as the mesh: up-facing
    area += 0.5 * glm::length(n);
  }
  EXPECT_NEAR(area, test::SurfaceArea(loc.ground), 1.0);
}

TEST_P(EveryTheme, ObstaclesStandInsideTheArenaApartAndWithinTheirFootprints) {
  for (uint32_t seed : {1u, 2u, 3u, 99u}) {
    const LocationModel loc = BuildLocation(GetParam(), seed);
    // An assertion rather than an expectation: with an empty list the loops below would pass
    // without checking anything.
    ASSERT_GE(loc.obstacles.size(), 3u);
    for (size_t i = 0; i < loc.obstacles.size(); ++i) {
      const Obstacle& o = loc.obstacles[i];
      ASSERT_TRUE(test::WellFormed(o.mesh)) << o.name;
      const Footprint& f = o.footprint;
      EXPECT_EQ(f.centre.y, 0.0f);
      // Both distance limits use the footprint's radius for boxes too, so the whole enclosing
      // circle has to keep clear of the centre and of the arena's edge.
      EXPECT_GT(Horizontal(f.centre) - f.radius, 15.0f) << o.name << " crowds the centre";
      EXPECT_LT(Horizontal(f.centre) + f.radius, kArenaRadius - 5.0f) << o.name << " reaches the circle";
      EXPECT_GT(f.height, 0.0f);
      for (size_t j = i + 1; j < loc.obstacles.size(); ++j) {
        const Footprint& g = loc.obstacles[j].footprint;
        // Each pair is compared once. Footprints with radii 3 and 4 need centres more than 12
        // apart, which leaves a gap of over 5 units between their circles.
        EXPECT_GT(glm::length(f.centre - g.centre), f.radius + g.radius + 5.0f);
      }
      // The footprint covers what stands near the ground (a small margin for bevels and tilt).
      Footprint loose = f;
      // Radius and half extents are both loosened so that one Contains call serves whichever shape
      // the footprint has. Half extents of {1, 4} become {1.2, 4.5}.
      loose.radius *= 1.15f;
      loose.halfExtents = loose.halfExtents * 1.1f + glm::vec2(0.1f);
      for (const Vertex& v : o.mesh.vertices) {
        // Parts at half a unit or higher may overhang the footprint; only what stands lower is
        // held to it.
        if (v.position.y < 0.5f) {
          EXPECT_TRUE(loose.Contains(v.position)) << o.name;
        }
      }
      EXPECT_TRUE(f.Contains(f.centre));
    }
  }
}

// Inside the circle only obstacles may block; decoration there must be low enough to drive over.
TEST_P(EveryTheme, DecorationInsideTheArenaStaysLow) {
  const LocationModel loc = BuildLocation(GetParam(), 5);
  ASSERT_TRUE(test::WellFormed(loc.decor));
  for (const Vertex& v : loc.decor.vertices) {
    // Decoration at or beyond the arena radius may be of any height, so it is skipped.
    if (Horizontal(v.position) < kArenaRadius) {
      ASSERT_LT(v.position.y, 1.0f) << "at " << v.position.x << ", " << v.position.z;
    }
  }
}

TEST_P(EveryTheme, SameSeedSameLocationOtherSeedOtherObstacles) {
  const LocationModel a = BuildLocation(GetParam(), 42), b = BuildLocation(GetParam(), 42);
  ASSERT_EQ(a.decor.vertices.size(), b.decor.vertices.size());
  // Exact equality is intended: both builds run the same arithmetic from the same seed. The size
  // check above keeps the index valid in both lists.
  for (size_t i = 0; i < a.decor.vertices.size(); ++i) ASSERT_EQ(a.decor.vertices[i].position, b.decor.vertices[i].position);
  ASSERT_EQ(a.obstacles.size(), b.obstacles.size());
  for (size_t i = 0; i < a.obstacles.size(); ++i) EXPECT_EQ(a.obstacles[i].footprint.centre, b.obstacles[i].footprint.centre);
  const LocationModel c = BuildLocation(GetParam(), 43);
  EXPECT_NE(c.obstacles.front().footprint.centre, a.obstacles.front().footprint.centre);
}

// A game that draws nothing leaves the decoration out; what it plays on (the
// walkable ground and the obstacles) must come out the same bit for bit.
TEST_P(EveryTheme, WithoutDecorationTheGroundAndObstaclesAreTheSame) {
  for (uint32_t seed : {1000u, 1051u}) {
    // The third argument switches the decoration off. If building decoration changed the random
    // sequence that places obstacles, the two footprints would differ here.
    const LocationModel full = BuildLocation(GetParam(), seed), bare = BuildLocation(GetParam(), seed, false);
    EXPECT_TRUE(bare.decor.vertices.empty());
    const WalkableGeometry a = GroundGeometry(full), b = GroundGeometry(bare);
    EXPECT_EQ(a.vertices, b.vertices);
    EXPECT_EQ(a.triangles, b.triangles);
    ASSERT_EQ(full.obstacles.size(), bare.obstacles.size());
    for (size_t i = 0; i < full.obstacles.size(); ++i) {
      const Footprint &f = full.obstacles[i].footprint, &g = bare.obstacles[i].footprint;
      EXPECT_EQ(f.shape, g.shape);
      EXPECT_EQ(f.centre, g.centre);
      EXPECT_EQ(f.radius, g.radius);
      EXPECT_EQ(f.halfExtents, g.halfExtents);
      EXPECT_EQ(f.yawDegrees, g.yawDegrees);
      EXPECT_EQ(f.height, g.height);
      EXPECT_EQ(full.obstacles[i].mesh.vertices.size(), bare.obstacles[i].mesh.vertices.size());
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Themes, EveryTheme,
                         ::testing::Values(LocationTheme::Meadow, LocationTheme::Desert, LocationTheme::Snow,
                                           LocationTheme::Canyon, LocationTheme::City),
                         [](const auto& info) { return std::string(LocationThemeName(info.param)); });

TEST(Footprint, BoxTurnsWithItsYaw) {
  Footprint f;
  f.shape = Footprint::Shape::Box;
  f.centre = {10, 0, 0};
  f.halfExtents = {1, 4};  // long along its own z
  // The radius reaches the box's corner, sqrt(1 + 16) or about 4.12. Both points tried below are
  // 3.5 from the centre and so inside that circle, which means that only the turned box can tell
  // them apart.
  f.radius = glm::length(f.halfExtents);
  EXPECT_TRUE(f.Contains({10, 0, 3.5f}));
  EXPECT_FALSE(f.Contains({13.5f, 0, 0}));
  f.yawDegrees = 90.0f;  // now long along x, as a mesh placed with the same yaw
  EXPECT_FALSE(f.Contains({10, 0, 3.5f}));
  EXPECT_TRUE(f.Contains({13.5f, 0, 0}));
  // A mesh point 3.9 along local z ends up 3.9 from the centre along the x axis, just within the
  // half length of 4. This ties the footprint's yaw to the rotation that Place applies to the
  // mesh.
  const glm::vec3 tip = glm::vec3(Place(f.centre, {0, 90, 0}) * glm::vec4(0, 0, 3.9f, 1));
  EXPECT_TRUE(f.Contains(tip));
}

TEST(BoardModels, PlatformHoldsEverySlotTileOnItsTop) {
  const BoardLayout layout;
  const Mesh platform = BuildBoardPlatform(layout);
  ASSERT_TRUE(test::WellFormed(platform));
  EXPECT_GT(test::SignedVolume(platform), 0.0);
  // The leftover area is compared with the platform's whole surface, so the tolerance scales with
  // its size.
  EXPECT_LT(glm::length(test::OpenArea(platform)), 1e-3 * test::SurfaceArea(platform));
  const Bounds b = MeshBounds(platform);
  EXPECT_NEAR(b.max.y, layout.height, 1e-5f);
  for (int i = 0; i < layout.columns * layout.rows; ++i) {
    const glm::vec3 c = BoardSlotCentre(layout, i);
    EXPECT_EQ(c.y, layout.height);
    // The absolute value folds both sides onto the positive one, so the tile's outer edge, half a
    // tile beyond its centre, is compared with the maximum bound alone.
    EXPECT_LT(std::abs(c.x) + layout.tileSize * 0.5f, b.max.x);
    EXPECT_LT(std::abs(c.z) + layout.tileSize * 0.5f, b.max.z);
  }
  // Index 0 is far left (+Z, -X), index 3 far right, index 4 one row nearer (-Z).
  EXPECT_LT(BoardSlotCentre(layout, 0).x, BoardSlotCentre(layout, 3).x);
  EXPECT_GT(BoardSlotCentre(layout, 0).z, BoardSlotCentre(layout, 4).z);
  // Index 5 lies one column right and one row nearer than index 0, hence plus one pitch in x and
  // minus one in z.
  EXPECT_EQ(BoardSlotCentre(layout, 5) - BoardSlotCentre(layout, 0), glm::vec3(layout.pitch, 0, -layout.pitch));
}

TEST(BoardModels, SlotTileTopMapsTheUnitSquareWithTheFarEdgeAtTheTop) {
  const Mesh tile = BuildSlotTile(3.6f);
  ASSERT_TRUE(test::WellFormed(tile));
  EXPECT_GT(test::SignedVolume(tile), 0.0);
  // The range starts inside out, so the first top vertex sets both ends. If no vertex faced up,
  // the bounds would stay at 1e9 and the checks after the loop would fail.
  glm::vec2 lo(1e9f), hi(-1e9f);
  for (const Vertex& v : tile.vertices) {
    EXPECT_EQ(v.color, glm::vec4(1.0f));
    if (v.normal.y < 0.999f) continue;
    lo = glm::min(lo, v.uv);
    hi = glm::max(hi, v.uv);
    // A tile of side 3.6 reaches z = 1.8, so this picks the far edge, where the texture's v has to
    // be near 0.
    if (v.position.z > 1.7f) {
      EXPECT_LT(v.uv.y, 0.05f);
    }
  }
  EXPECT_NEAR(lo.x, 0.0f, 1e-4f);
  EXPECT_NEAR(lo.y, 0.0f, 1e-4f);
  EXPECT_NEAR(hi.x, 1.0f, 1e-4f);
  EXPECT_NEAR(hi.y, 1.0f, 1e-4f);
}

TEST(BoardModels, ArenaRingIsAThinBandOfUnitRadius) {
  const Mesh ring = BuildArenaRing();
  ASSERT_TRUE(test::WellFormed(ring));
  const Bounds b = MeshBounds(ring);
  EXPECT_NEAR(b.max.x, 1.0f, 1e-3f);
  EXPECT_NEAR(b.min.z, -1.0f, 1e-3f);
  EXPECT_LT(b.Size().y * 25.0f, 1.0f);  // scaled (75, 25, 75) it stays under a unit high
  float inner = 1.0f;
  for (const Vertex& v : ring.vertices) inner = std::min(inner, Horizontal(v.position));
  // Scaled by 75, the inner edge must lie beyond 74, so the band is less than one unit wide.
  EXPECT_GT(inner * 75.0f, 74.0f);
}

}  // namespace
}  // namespace art
