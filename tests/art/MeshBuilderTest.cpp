/*
 * Builds each primitive with MeshBuilder and compares its enclosed volume with one worked out by
 * hand, then checks discs, appended parts and dented meshes. A SolidCase carries a build function
 * and its expected volume through the parameterised test, so a new shape needs only a table row.
 * The tests read the finished triangles through the shared mesh checks and keep no state between
 * them.
 */
#include "art/MeshBuilder.h"

#include <functional>

#include <gtest/gtest.h>

#include "tests/art/MeshChecks.h"

namespace art {
namespace {

// One row of the table. The shape is held as a function so that every test run fills a fresh
// builder.
struct SolidCase {
  const char* name;
  std::function<void(MeshBuilder&)> build;
  double volume;     // exact, or the smooth shape's volume for round ones
  double tolerance;  // relative
};

// GoogleTest finds this by argument-dependent lookup and prints the name in its output; without it
// the struct would appear as raw bytes.
void PrintTo(const SolidCase& c, std::ostream* os) { *os << c.name; }

class Solid : public ::testing::TestWithParam<SolidCase> {};

// Outward winding and closed surfaces show up together in the enclosed volume:
// a flipped face subtracts, a missing one leaves an open sum of areas.
TEST_P(Solid, IsClosedWoundOutwardAndEnclosesItsVolume) {
  MeshBuilder b("solid");
  GetParam().build(b);
  const Mesh& m = b.mesh();
  ASSERT_TRUE(test::WellFormed(m));
  // Rounding leaves a small remainder even on a closed mesh, so the limit is a fraction of the
  // surface area instead of zero.
  EXPECT_LT(glm::length(test::OpenArea(m)), 1e-4 * test::SurfaceArea(m));
  EXPECT_NEAR(test::SignedVolume(m), GetParam().volume, GetParam().volume * GetParam().tolerance);
}

const double kPi = 3.14159265358979;

// Flat-sided shapes have exact volumes: the hexagonal prism is 3 * sqrt(3) / 2 times height 2, and
// the frustum is 3 / 3 * (8 + 2 + 4) = 14. The mirrored box scales by -1 * 2 * 1, so its volume
// doubles in size and must still come out positive. Round shapes are faceted and need slack: 16
// sides lose about 2.6 % of a circle's area and 48 sides about 0.3 %, which just fits the torus's
// 3 %.
INSTANTIATE_TEST_SUITE_P(
    Primitives, Solid,
    ::testing::Values(
        SolidCase{"box", [](MeshBuilder& b) { b.Box(Place({1, 2, 3}), {2, 3, 4}, glm::vec4(1)); }, 24.0, 1e-5},
        // Chamfered cube: the cube less 12 edge prisms (b^2 / 2 across) and, at each
        // corner, all of the b-cube but the part beyond the corner triangle (b^3 / 6).
        SolidCase{"bevelled_box", [](MeshBuilder& b) { b.Box(glm::mat4(1), {2, 2, 2}, glm::vec4(1), 0.2f); },
                  8.0 - 12 * 0.02 * 1.6 - 8 * 0.008 * 5.0 / 6.0, 1e-5},
        SolidCase{"mirrored_scaled_box",
                  [](MeshBuilder& b) { b.Box(Place({0, 0, 0}, {10, 20, 30}, {-1, 2, 1}), {1, 1, 1}, glm::vec4(1), 0.1f); },
                  2.0 * (1.0 - 12 * 0.005 * 0.8 - 8 * 0.001 * 5.0 / 6.0), 1e-5},
        SolidCase{"hexagonal_prism", [](MeshBuilder& b) { b.Prism(glm::mat4(1), 6, 1.0f, 2.0f, glm::vec4(1)); },
                  3.0 * std::sqrt(3.0), 1e-5},
        SolidCase{"frustum", [](MeshBuilder& b) { b.Prism(glm::mat4(1), 4, 2.0f, 3.0f, glm::vec4(1), 1.0f); },
                  // square of half-diagonal r has area 2r^2; frustum = h/3 (A1 + A2 + sqrt(A1 A2))
                  1.0 * (8.0 + 2.0 + 4.0), 1e-5},
        SolidCase{"cone", [](MeshBuilder& b) { b.Cone(glm::mat4(1), 8, 1.0f, 3.0f, glm::vec4(1)); },
                  2.0 * std::sqrt(2.0), 1e-5},
        SolidCase{"sphere", [](MeshBuilder& b) { b.Sphere(glm::mat4(1), 1.0f, 2, glm::vec4(1)); }, 4.0 / 3.0 * kPi,
                  0.06},
        SolidCase{"rock", [](MeshBuilder& b) { b.Rock(glm::mat4(1), 1.0f, 1, 0.3f, 7, glm::vec4(1)); },
                  4.0 / 3.0 * kPi, 0.5},
        SolidCase{"wedge", [](MeshBuilder& b) { b.Wedge(Place({0, 0, 0}, {0, 45, 0}), {2, 1, 3}, glm::vec4(1)); }, 3.0,
                  1e-5},
        SolidCase{"torus",
                  [](MeshBuilder& b) { b.Torus(glm::mat4(1), 2.0f, 0.5f, 48, 16, glm::vec4(1)); },
                  2.0 * kPi * kPi * 2.0 * 0.25, 0.03},
        SolidCase{"ring", [](MeshBuilder& b) { b.Ring(glm::mat4(1), 1.0f, 2.0f, 1.0f, 64, glm::vec4(1)); },
                  kPi * 3.0, 0.01}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MeshBuilder, DiscFacesUpWithUnitSquareTextureSpace) {
  MeshBuilder b;
  // The disc is moved and scaled on purpose: texture coordinates taken from the placed position
  // instead of the local one would leave the 0 to 1 range.
  b.Disc(Place({5, 0, 5}, {0, 0, 0}, {3, 1, 3}), 1.0f, 24, glm::vec4(1));
  ASSERT_TRUE(test::WellFormed(b.mesh()));
  for (const Vertex& v : b.mesh().vertices) {
    EXPECT_NEAR(v.normal.y, 1.0f, 1e-5f);
    EXPECT_GE(v.uv.x, -1e-5f);
    EXPECT_LE(v.uv.x, 1.0f + 1e-5f);
    EXPECT_GE(v.uv.y, -1e-5f);
    EXPECT_LE(v.uv.y, 1.0f + 1e-5f);
  }
}

TEST(MeshBuilder, AppendKeepsFacingThroughAMirror) {
  MeshBuilder part;
  part.Box(glm::mat4(1), {1, 2, 3}, glm::vec4(1), 0.1f);
  MeshBuilder whole;
  // A mirror reverses the winding, so Append has to turn the triangles back. Otherwise this copy
  // would count as a negative volume and cancel the plain copy added next, giving about 0 instead
  // of twice the part.
  whole.Append(part.mesh(), Place({4, 0, 0}, {0, 30, 0}, {-1, 1, 1}));
  whole.Append(part.mesh(), glm::mat4(1));
  ASSERT_TRUE(test::WellFormed(whole.mesh()));
  EXPECT_NEAR(test::SignedVolume(whole.mesh()), 2.0 * test::SignedVolume(part.mesh()), 1e-4);
}

TEST(MeshBuilder, DentKeepsTheSurfaceClosed) {
  MeshBuilder b;
  b.Box(glm::mat4(1), {1, 1, 2}, glm::vec4(1), 0.1f);
  b.Prism(Place({0, 0.5f, 0}), 8, 0.3f, 0.4f, glm::vec4(1));
  Mesh m = b.Take();
  const double before = test::SignedVolume(m);
  // Dent changes the mesh in place. Corners that share a position must move together, or gaps
  // would open along the edges and show up in OpenArea.
  Dent(m, 0.01f, 3);
  ASSERT_TRUE(test::WellFormed(m));
  EXPECT_LT(glm::length(test::OpenArea(m)), 1e-4 * test::SurfaceArea(m));
  EXPECT_NEAR(test::SignedVolume(m), before, before * 0.1);
  // The position compared is (-0.5, -0.4, -0.9), a corner of the box's -X face set back by the 0.1
  // bevel. It shows that the dent moved something, which the checks above would not notice.
  EXPECT_NE(m.vertices[0].position, glm::vec3(-0.5f, -0.5f + 0.1f, -1.0f + 0.1f));
}

}  // namespace
}  // namespace art
