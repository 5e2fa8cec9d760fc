// Ray casts: the first collider hit, its point and object, whatever the shape,
// placement or state of the colliders.
#include <cstdlib>
#include <optional>
#include <string>

#include "tests/physics/PhysicsFixture.h"

namespace {

using phys::TriggerQuery;
using rt::Vec3;

// Bullet's convex ray cast converges to well under a millimetre.
constexpr float kTol = 1e-3f;

TEST_F(PhysicsTest, RayReturnsTheNearestColliderWithItsPointAndObject) {
  Box("far", Vec3(0, 0, 10));
  phys::BoxCollider& nearBox = Box("near", Vec3(0, 0, 5));
  Box("aside", Vec3(3, 0, 2));

  auto hit = world().Raycast(Vec3(0, 0, 0), Vec3(0, 0, 2));  // direction need not be unit length
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, &nearBox);
  EXPECT_EQ(hit->gameObject, &nearBox.gameObject());
  EXPECT_NEAR(hit->point.z, 4.5f, kTol);
  EXPECT_NEAR(hit->distance, 4.5f, kTol);
  EXPECT_NEAR(hit->normal.z, -1.0f, kTol);

  EXPECT_FALSE(world().Raycast(Vec3(0, 0, 0), Vec3(0, 0, -1)));  // everything is behind
  EXPECT_FALSE(world().Raycast(Vec3(0, 0, 0), Vec3(0, 1, 0)));   // everything is beside
}

TEST_F(PhysicsTest, DegenerateRaysHitNothing) {
  Box("b", Vec3(0, 0, 5));
  EXPECT_FALSE(world().Raycast(Vec3(0, 0, 0), Vec3(0, 0, 0)));
  EXPECT_FALSE(world().Raycast(Vec3(0, 0, 0), Vec3(0, 0, std::nanf(""))));
  EXPECT_FALSE(world().Linecast(Vec3(0, 0, 0), Vec3(0, 0, 0)));
}

TEST_F(PhysicsTest, EmptyWorldHitsNothing) { EXPECT_FALSE(world().Raycast(Vec3(0, 10, 0), Vec3(0, -1, 0))); }

TEST_F(PhysicsTest, RayHasNoLengthLimit) {
  Box("distant", Vec3(0, 0, 50000), Vec3(10));
  Box("close", Vec3(0, 0, -3));  // widens the world's bounds the other way
  auto hit = world().Raycast(Vec3(0, 0, 0), Vec3(0, 0, 1));
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->gameObject->name(), "distant");
  EXPECT_NEAR(hit->distance, 49995.0f, 0.05f);
}

TEST_F(PhysicsTest, DisabledCollidersAndInactiveObjectsAreNotHit) {
  phys::BoxCollider& front = Box("front", Vec3(0, 0, 3));
  Box("back", Vec3(0, 0, 6));
  const auto firstHit = [&] { return world().Raycast(Vec3(0, 0, 0), Vec3(0, 0, 1))->gameObject->name(); };

  front.SetEnabled(false);
  EXPECT_EQ(firstHit(), "back");
  front.SetEnabled(true);
  EXPECT_EQ(firstHit(), "front");

  front.gameObject().SetActive(false);
  EXPECT_EQ(firstHit(), "back");
  front.gameObject().SetActive(true);
  EXPECT_EQ(firstHit(), "front");

  rt::GameObject& parent = runtime.CreateObject("parent");
  front.transform().SetParent(&parent.transform());
  parent.SetActive(false);  // inactive through an ancestor
  EXPECT_EQ(firstHit(), "back");

  runtime.Destroy(front.gameObject());
  parent.SetActive(true);
  EXPECT_EQ(firstHit(), "back");
}

TEST_F(PhysicsTest, RayReadsTransformsChangedSinceTheLastStep) {
  phys::BoxCollider& b = Box("b", Vec3(0, 0, 5));
  Step();
  b.transform().SetPosition(Vec3(0, 0, 8));  // no step in between
  auto hit = world().Raycast(Vec3(0, 0, 0), Vec3(0, 0, 1));
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->point.z, 7.5f, kTol);

  b.size = Vec3(1, 1, 3);  // size fields are read at each cast too
  EXPECT_NEAR(world().Raycast(Vec3(0, 0, 0), Vec3(0, 0, 1))->point.z, 6.5f, kTol);

  // A collider on a child moves with its parent, unchanged itself.
  rt::GameObject& parent = Object("parent", Vec3(0, 0, 0));
  b.transform().SetParent(&parent.transform(), true);
  Step();
  parent.transform().SetPosition(Vec3(0, 0, 2));
  EXPECT_NEAR(world().Raycast(Vec3(0, 0, 0), Vec3(0, 0, 1))->point.z, 8.5f, kTol);
}

TEST_F(PhysicsTest, TriggersAreHitUnlessIgnored) {
  phys::SphereCollider& trigger = Sphere("trigger", Vec3(0, 0, 3));
  trigger.isTrigger = true;
  Box("solid", Vec3(0, 0, 6));
  EXPECT_EQ(world().Raycast(Vec3(0, 0, 0), Vec3(0, 0, 1))->gameObject->name(), "trigger");
  EXPECT_EQ(world().Raycast(Vec3(0, 0, 0), Vec3(0, 0, 1), TriggerQuery::Ignore)->gameObject->name(), "solid");
  EXPECT_EQ(world().Linecast(Vec3(0, 0, 0), Vec3(0, 0, 10), TriggerQuery::Ignore)->gameObject->name(), "solid");
}

TEST_F(PhysicsTest, LinecastStopsAtItsEnd) {
  Box("b", Vec3(0, 0, 5));
  EXPECT_FALSE(world().Linecast(Vec3(0, 0, 0), Vec3(0, 0, 4.4f)));
  auto hit = world().Linecast(Vec3(0, 0, 1), Vec3(0, 0, 4.6f));
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->distance, 3.5f, kTol);
}

TEST_F(PhysicsTest, RayStartingInsideAColliderPassesThroughIt) {
  Sphere("around", Vec3(0, 0, 0), 2.0f);
  Box("aroundBox", Vec3(0, 0, 0), Vec3(3));
  Object("aroundCapsule", Vec3(0)).AddComponent<phys::CapsuleCollider>().direction = phys::Axis::Z;
  Box("ahead", Vec3(0, 0, 6));
  auto hit = world().Raycast(Vec3(0, 0, 0), Vec3(0, 0, 1));
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->gameObject->name(), "ahead");
}

// Where a ray down the -Y axis from (x, 10, z) meets each shape, placed and
// scaled through its object's transform, centre offset and parent.
struct ShapeCase {
  const char* name;
  phys::ColliderShape shape;
  Vec3 parentScale;
  Vec3 center;
  Vec3 rayXZ;        // x and z of the ray (y unused)
  float expectedY;   // where the ray meets the surface
};

class ShapeRaycastTest : public PhysicsTest, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(ShapeRaycastTest, RayMeetsTheScaledShapeSurface) {
  const ShapeCase& c = GetParam();
  rt::GameObject& parent = runtime.CreateObject("parent");
  parent.transform().SetLocalScale(c.parentScale);
  rt::GameObject& o = runtime.CreateObject("shape", &parent.transform());
  phys::Collider* collider = nullptr;
  switch (c.shape) {
    case phys::ColliderShape::Box: collider = &o.AddComponent<phys::BoxCollider>(); break;    // 1 x 1 x 1
    case phys::ColliderShape::Sphere: collider = &o.AddComponent<phys::SphereCollider>(); break;  // r 0.5
    case phys::ColliderShape::Capsule: collider = &o.AddComponent<phys::CapsuleCollider>(); break;  // r 0.5, h 2 on Y
  }
  collider->center = c.center;
  auto hit = world().Raycast(Vec3(c.rayXZ.x, 10, c.rayXZ.z), Vec3(0, -1, 0));
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, collider);
  EXPECT_NEAR(hit->point.y, c.expectedY, kTol);
  EXPECT_NEAR(hit->distance, 10.0f - c.expectedY, kTol);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, ShapeRaycastTest,
    ::testing::Values(
        ShapeCase{"Box", phys::ColliderShape::Box, Vec3(1), Vec3(0), Vec3(0.3f, 0, 0.3f), 0.5f},
        ShapeCase{"BoxScaled", phys::ColliderShape::Box, Vec3(1, 4, 1), Vec3(0), Vec3(0), 2.0f},
        ShapeCase{"BoxCentreScaled", phys::ColliderShape::Box, Vec3(1, 2, 1), Vec3(0, 1, 0), Vec3(0), 3.0f},
        ShapeCase{"Sphere", phys::ColliderShape::Sphere, Vec3(1), Vec3(0), Vec3(0), 0.5f},
        ShapeCase{"SphereOffCentre", phys::ColliderShape::Sphere, Vec3(1), Vec3(0), Vec3(0.3f, 0, 0), 0.4f},
        // The largest scale component sets the radius: r = 0.5 * 3.
        ShapeCase{"SphereNonUniformScale", phys::ColliderShape::Sphere, Vec3(3, 1, 1), Vec3(0), Vec3(0), 1.5f},
        ShapeCase{"CapsuleTop", phys::ColliderShape::Capsule, Vec3(1), Vec3(0), Vec3(0), 1.0f},
        ShapeCase{"CapsuleTallScale", phys::ColliderShape::Capsule, Vec3(1, 2, 1), Vec3(0), Vec3(0), 2.0f},
        // Past the radius of the unscaled capsule, inside the doubled one.
        ShapeCase{"CapsuleWideScale", phys::ColliderShape::Capsule, Vec3(2, 1, 2), Vec3(0), Vec3(0.8f, 0, 0), 0.6f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, CapsuleLiesAlongItsDirectionAndTheObjectsRotation) {
  rt::GameObject& o = Object("capsule", Vec3(0));
  auto& capsule = o.AddComponent<phys::CapsuleCollider>();
  capsule.height = 4.0f;
  capsule.direction = phys::Axis::X;
  EXPECT_NEAR(world().Raycast(Vec3(10, 0, 0), Vec3(-1, 0, 0))->point.x, 2.0f, kTol);
  EXPECT_NEAR(world().Raycast(Vec3(0, 10, 0), Vec3(0, -1, 0))->point.y, 0.5f, kTol);

  o.transform().SetEulerAngles(Vec3(0, 90, 0));  // local X now lies along world Z (either sign)
  EXPECT_NEAR(std::abs(world().Raycast(Vec3(0, 0, 10), Vec3(0, 0, -1))->point.z), 2.0f, kTol);
  EXPECT_FALSE(world().Raycast(Vec3(1.5f, 10, 0), Vec3(0, -1, 0)));
}

TEST_F(PhysicsTest, RotatedBoxIsHitOnItsRotatedFaces) {
  phys::BoxCollider& b = Box("b", Vec3(0), Vec3(4, 1, 1));
  b.transform().SetEulerAngles(Vec3(0, 90, 0));
  EXPECT_NEAR(world().Raycast(Vec3(0, 0, 10), Vec3(0, 0, -1))->point.z, 2.0f, kTol);
  EXPECT_NEAR(world().Raycast(Vec3(10, 0, 0), Vec3(-1, 0, 0))->point.x, 0.5f, kTol);
}

// The board's use: a ray from above finds the slot under it by tag and name.
TEST_F(PhysicsTest, RayFromAboveFindsTheTaggedSlotUnderIt) {
  for (int i = 0; i < 16; ++i) {
    rt::GameObject& slot = Object(std::to_string(i + 1), Vec3(1.0f + (i % 4) * 2.0f, 0, 1.0f + (i / 4) * 2.0f), "MergeGrid");
    slot.AddComponent<phys::BoxCollider>().size = Vec3(1.8f, 0.1f, 1.8f);
  }
  auto hit = world().Raycast(Vec3(5.2f, 20, 3.1f), Vec3(0, -1, 0));
  ASSERT_TRUE(hit);
  EXPECT_TRUE(hit->gameObject->CompareTag("MergeGrid"));
  EXPECT_EQ(std::stoi(hit->gameObject->name()), 7);
  EXPECT_NEAR(hit->point.y, 0.05f, kTol);
  EXPECT_FALSE(world().Raycast(Vec3(2.0f, 20, 3.0f), Vec3(0, -1, 0)));  // in the gap between slots
}

TEST_F(PhysicsTest, AFreshRuntimeAtTheSameAddressGetsAFreshWorld) {
  std::optional<rt::Runtime> r;
  r.emplace();
  r->CreateObject("old").AddComponent<phys::BoxCollider>();
  EXPECT_EQ(phys::PhysicsWorld::Of(*r).colliderCount(), 1u);
  r.reset();
  r.emplace();  // same storage
  EXPECT_EQ(phys::PhysicsWorld::Of(*r).colliderCount(), 0u);
  r->CreateObject("new").AddComponent<phys::SphereCollider>();
  auto hit = phys::Raycast(*r, Vec3(0, 5, 0), Vec3(0, -1, 0));
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->gameObject->name(), "new");
}

}  // namespace
