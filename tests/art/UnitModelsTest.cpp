/*
 * Checks the models that BuildUnitModel makes from a UnitLook, for three unit kinds at levels 1 to
 * 10. The EveryUnit tests take one kind and level at a time from AllUnits and check part order,
 * anchors, size and the far variant, while the plain tests compare models across levels, kinds and
 * repeated builds. Sizes are measured in model space by adding a part's pivot in the model to its
 * vertices, so the extent checks lean on PivotInModel, which the last test checks by itself. The
 * tests share no state: each builds the models it needs.
 */
#include "art/UnitModels.h"

#include <set>

#include <gtest/gtest.h>

#include "art/MeshBuilder.h"
#include "tests/art/MeshChecks.h"

namespace art {
namespace {

struct Extent {
  // The box starts inside out, so the first vertex sets both corners. A model without vertices
  // keeps it that way, and Size() then comes out negative on each axis.
  glm::vec3 min{1e9f}, max{-1e9f};
  glm::vec3 Size() const { return max - min; }
};

Extent ModelExtent(const UnitModel& m) {
  Extent e;
  for (const UnitPart& p : m.parts) {
    // Vertices are stored relative to their part's own pivot. Without this offset a turret or
    // rotor would be measured as if it sat at the model's origin.
    const glm::vec3 at = m.PivotInModel(p.name);
    for (const Vertex& v : p.mesh.vertices) {
      e.min = glm::min(e.min, v.position + at);
      e.max = glm::max(e.max, v.position + at);
    }
  }
  return e;
}

size_t TriangleCount(const UnitModel& m) {
  size_t n = 0;
  // Three indices make a triangle, so shared vertices don't lower the count.
  for (const UnitPart& p : m.parts) n += p.mesh.indices.size() / 3;
  return n;
}

std::vector<std::string> PartNames(const UnitModel& m) {
  std::vector<std::string> names;
  for (const UnitPart& p : m.parts) names.push_back(p.name);
  return names;
}

struct KindLevel {
  UnitKind kind;
  int level;
};

class EveryUnit : public ::testing::TestWithParam<KindLevel> {};

TEST_P(EveryUnit, HasWellFormedPartsParentsFirstAndAnchorsOnRealParts) {
  const UnitModel m = BuildUnitModel(DefaultUnitLook(GetParam().kind, GetParam().level));
  // The vectors are compared element by element, so the order of the parts is checked along with
  // their names.
  const std::vector<std::string> expected = GetParam().kind == UnitKind::Helicopter
                                                ? std::vector<std::string>{"body", "rotor", "tailRotor", "guns"}
                                                : std::vector<std::string>{"body", "turret", "barrel"};
  EXPECT_EQ(PartNames(m), expected);
  // Holds the names of the parts already passed. A parent counts as found only if it came earlier
  // in the list, which lets code that walks the parts once place a child after its parent. The
  // name is inserted after the check, so a part that names itself as parent fails too.
  std::set<std::string> seen;
  for (const UnitPart& p : m.parts) {
    EXPECT_TRUE(test::WellFormed(p.mesh)) << p.name;
    EXPECT_EQ(p.mesh.name, p.name);
    if (p.name == "body") {
      EXPECT_TRUE(p.parent.empty());
    } else {
      EXPECT_TRUE(seen.count(p.parent)) << p.name << " comes before its parent " << p.parent;
    }
    seen.insert(p.name);
  }
  int muzzles = 0;
  for (const UnitAnchor& a : m.anchors) {
    EXPECT_NE(m.Find(a.part), nullptr) << a.name << " on " << a.part;
    // The comparison adds 1 for a muzzle and 0 for another anchor.
    muzzles += a.name == "muzzle";
  }
  // What the cards promise: tanks get a twin barrel at 5 and a triple at 10,
  // helicopters twin guns at 5 and a triple gun at 9.
  const int level = GetParam().level;
  const bool heli = GetParam().kind == UnitKind::Helicopter;
  // At level 9 a helicopter wants 3 muzzles and a tank still 2; at level 4 both want 1. TankLow
  // takes the tank's branch.
  const int want = heli ? (level >= 9 ? 3 : level >= 5 ? 2 : 1) : (level >= 10 ? 3 : level >= 5 ? 2 : 1);
  EXPECT_EQ(muzzles, want);
}

TEST_P(EveryUnit, StandsOnTheGroundWithTheLookLength) {
  const UnitLook look = DefaultUnitLook(GetParam().kind, GetParam().level);
  const Extent e = ModelExtent(BuildUnitModel(look));
  // Y is up and the lowest vertex must rest at zero. The tolerance scales with the look, so a
  // model of size 5 may be off by 0.1.
  EXPECT_NEAR(e.min.y, 0.0f, 0.02f * look.size);
  // The hull or fuselage is the look's length; barrels and rotor blades reach further.
  const Bounds body = MeshBounds(BuildUnitModel(look).Find("body")->mesh);
  EXPECT_NEAR(body.Size().z, look.size, 0.1f * look.size);
  // The width is taken over the whole model, so a helicopter's rotor blades count towards it.
  EXPECT_LT(e.Size().x, 1.4f * look.size);
}

// What a unit small on screen is drawn with: the same pieces in the same
// places, inside the same bounds, in clearly fewer triangles.
TEST_P(EveryUnit, FarModelIsTheSameModelInFewerTriangles) {
  UnitLook look = DefaultUnitLook(GetParam().kind, GetParam().level);
  const UnitModel full = BuildUnitModel(look);
  // Only the detail differs between the two looks, so a difference between the models comes from
  // it.
  look.detail = Detail::Far;
  const UnitModel far = BuildUnitModel(look);
  // This stops the test on a mismatch because the loop below uses the full model's indices on the
  // far model's parts.
  ASSERT_EQ(PartNames(far), PartNames(full));
  for (size_t i = 0; i < full.parts.size(); ++i) {
    const UnitPart& f = far.parts[i];
    const UnitPart& p = full.parts[i];
    EXPECT_TRUE(test::WellFormed(f.mesh)) << f.name;
    EXPECT_EQ(f.parent, p.parent);
    EXPECT_EQ(f.pivot, p.pivot) << f.name;
    EXPECT_LE(f.mesh.indices.size(), p.mesh.indices.size()) << f.name;
    const Bounds a = MeshBounds(f.mesh), b = MeshBounds(p.mesh);
    const float slack = 0.02f * look.size;  // a dented hull's corners move a little
    // The far part must lie within the full part's bounds grown by the slack. It may be smaller,
    // as nothing here asks it to fill them.
    for (int k = 0; k < 3; ++k) {
      EXPECT_GE(a.min[k], b.min[k] - slack) << f.name;
      EXPECT_LE(a.max[k], b.max[k] + slack) << f.name;
    }
  }
  // Asserted for the same reason as the part names: the next loop indexes both lists together.
  ASSERT_EQ(far.anchors.size(), full.anchors.size());
  for (size_t i = 0; i < full.anchors.size(); ++i) EXPECT_EQ(far.anchors[i].position, full.anchors[i].position);
  // Whole-number arithmetic: with 1000 triangles in the full model the far one may have 799 at the
  // most.
  EXPECT_LT(TriangleCount(far), TriangleCount(full) * 4 / 5);
}

std::vector<KindLevel> AllUnits() {
  std::vector<KindLevel> all;
  for (UnitKind k : {UnitKind::Tank, UnitKind::Helicopter, UnitKind::TankLow}) {
    // Three kinds at ten levels give 30 instances of each EveryUnit test.
    for (int level = 1; level <= 10; ++level) all.push_back({k, level});
  }
  return all;
}

// GoogleTest needs a distinct alphanumeric name for each instance. Kind and level together give
// one, such as HelicopterLVL9.
INSTANTIATE_TEST_SUITE_P(Models, EveryUnit, ::testing::ValuesIn(AllUnits()), [](const auto& info) {
  const char* kind = info.param.kind == UnitKind::Tank ? "Tank" : info.param.kind == UnitKind::Helicopter ? "Helicopter"
                                                                                                          : "TankLow";
  return std::string(kind) + "LVL" + std::to_string(info.param.level);
});

TEST(UnitModels, GrowInSizeAndDetailWithTheLevel) {
  for (UnitKind k : {UnitKind::Tank, UnitKind::Helicopter, UnitKind::TankLow}) {
    float lastLength = 0.0f;
    size_t lastTriangles = 0;
    for (int level = 1; level <= 10; ++level) {
      const UnitModel m = BuildUnitModel(DefaultUnitLook(k, level));
      const Extent e = ModelExtent(m);
      // The length must grow strictly at each step. Level 1 is compared with zero, so it only has
      // to have some length.
      EXPECT_GT(e.Size().z, lastLength) << "level " << level;
      // A battered tank may have lost a skirt plate, so only the clean families grow at every step.
      if (k != UnitKind::TankLow) {
        EXPECT_GE(TriangleCount(m), lastTriangles) << "level " << level;
      }
      lastLength = e.Size().z;
      lastTriangles = TriangleCount(m);
    }
    const Extent lo = ModelExtent(BuildUnitModel(DefaultUnitLook(k, 1)));
    const Extent hi = ModelExtent(BuildUnitModel(DefaultUnitLook(k, 10)));
    // Width, height and length must all be larger at level 10 than at level 1; growth on one axis
    // isn't enough.
    EXPECT_TRUE(glm::all(glm::greaterThan(hi.Size(), lo.Size())));
    // The top level needs more than one and a half times the triangles: with 1000 at level 1, at
    // least 1501.
    EXPECT_GT(TriangleCount(BuildUnitModel(DefaultUnitLook(k, 10))),
              TriangleCount(BuildUnitModel(DefaultUnitLook(k, 1))) * 3 / 2);
  }
}

TEST(UnitModels, DefaultPaletteRunsFromOliveToGold) {
  const UnitLook olive = DefaultUnitLook(UnitKind::Tank, 1);
  const UnitLook gold = DefaultUnitLook(UnitKind::Tank, 10);
  EXPECT_GT(olive.primary.g, olive.primary.b);  // green-brown
  EXPECT_GT(gold.primary.r, 0.8f);
  EXPECT_GT(gold.primary.r, gold.primary.b * 2.0f);
  const UnitLook low = DefaultUnitLook(UnitKind::TankLow, 10);
  // The sum of the channels serves as a rough brightness, so at level 10 the TankLow palette has
  // to be darker than the tank's.
  EXPECT_LT(low.primary.r + low.primary.g + low.primary.b, gold.primary.r + gold.primary.g + gold.primary.b);
  // Levels out of range are pulled to the nearest end: 0 becomes 1 and 99 becomes 10.
  EXPECT_EQ(DefaultUnitLook(UnitKind::Tank, 0).level, 1);
  EXPECT_EQ(DefaultUnitLook(UnitKind::Tank, 99).level, 10);
}

TEST(UnitModels, SameLookBuildsTheSameModelAndTankLowIsBattered) {
  // Two separate builds from equal looks. Positions are compared without a tolerance, so the dents
  // have to come from the look and not from state that changes between calls.
  const UnitModel a = BuildUnitModel(DefaultUnitLook(UnitKind::TankLow, 5));
  const UnitModel b = BuildUnitModel(DefaultUnitLook(UnitKind::TankLow, 5));
  ASSERT_EQ(a.parts.size(), b.parts.size());
  for (size_t i = 0; i < a.parts.size(); ++i) {
    ASSERT_EQ(a.parts[i].mesh.vertices.size(), b.parts[i].mesh.vertices.size());
    for (size_t v = 0; v < a.parts[i].mesh.vertices.size(); ++v) {
      ASSERT_EQ(a.parts[i].mesh.vertices[v].position, b.parts[i].mesh.vertices[v].position);
    }
  }
  // Dents leave no flat top: the clean tank's hull has many faces facing straight up, the battered one few.
  auto upFacing = [](const Mesh& m) {
    int n = 0;
    // A normal passes when it is within about a quarter of a degree of straight up, so even a
    // shallow dent takes a vertex out of the count.
    for (const Vertex& v : m.vertices) n += v.normal.y > 0.99999f;
    return n;
  };
  UnitLook clean = DefaultUnitLook(UnitKind::TankLow, 5);
  // Only the kind is changed, so the clean hull keeps the size and level of the battered one and
  // the counts can be compared. With 40 upward vertices on the clean hull the battered one may
  // have 9.
  clean.kind = UnitKind::Tank;
  EXPECT_LT(upFacing(a.Find("body")->mesh), upFacing(BuildUnitModel(clean).Find("body")->mesh) / 4);
}

TEST(UnitModels, RotorsSpinAboutTheirAxesAndSitAboveTheBody) {
  const UnitModel m = BuildUnitModel(DefaultUnitLook(UnitKind::Helicopter, 3));
  EXPECT_EQ(m.Find("rotor")->spinAxis, glm::vec3(0, 1, 0));
  EXPECT_EQ(m.Find("tailRotor")->spinAxis, glm::vec3(1, 0, 0));
  // A zero axis marks a part that doesn't spin.
  EXPECT_EQ(m.Find("guns")->spinAxis, glm::vec3(0.0f));
  const Bounds body = MeshBounds(m.Find("body")->mesh);
  EXPECT_GE(m.PivotInModel("rotor").y, body.max.y - 1e-3f);
  // Z runs from tail to nose: the tail rotor lies below the body's centre on that axis and the
  // guns above it.
  EXPECT_LT(m.PivotInModel("tailRotor").z, body.Centre().z);
  EXPECT_GT(m.PivotInModel("guns").z, body.Centre().z);
  // The barrel hangs off the turret: its model position adds both pivots.
  const UnitModel t = BuildUnitModel(DefaultUnitLook(UnitKind::Tank, 1));
  // The sum has just these two pivots, so the body at the root must add no offset of its own.
  EXPECT_EQ(t.PivotInModel("barrel"), t.Find("turret")->pivot + t.Find("barrel")->pivot);
}

}  // namespace
}  // namespace art
