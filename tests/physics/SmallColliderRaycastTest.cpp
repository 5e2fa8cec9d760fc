// Ray casts against small colliders from many directions and distances: the
// hit must not depend on how long the cast happens to be.
#include <string>

#include "tests/physics/PhysicsFixture.h"

namespace {

using rt::Vec3;

struct SmallCase {
  const char* name;
  phys::ColliderShape shape;
  Vec3 size;  // box: edges; sphere: x = radius; capsule: x = radius, y = height along Y
  Vec3 center;
  Vec3 point;   // where the ray meets the surface
  Vec3 direction;
  Vec3 normal;  // of the surface there
};

class SmallColliderRaycastTest : public PhysicsTest, public ::testing::WithParamInterface<SmallCase> {
 protected:
  phys::Collider& Make(const SmallCase& c) {
    rt::GameObject& o = Object("small", Vec3(0));
    phys::Collider* collider = nullptr;
    switch (c.shape) {
      case phys::ColliderShape::Box: {
        auto& b = o.AddComponent<phys::BoxCollider>();
        b.size = c.size;
        collider = &b;
        break;
      }
      case phys::ColliderShape::Sphere: {
        auto& s = o.AddComponent<phys::SphereCollider>();
        s.radius = c.size.x;
        collider = &s;
        break;
      }
      case phys::ColliderShape::Capsule: {
        auto& k = o.AddComponent<phys::CapsuleCollider>();
        k.radius = c.size.x;
        k.height = c.size.y;
        collider = &k;
        break;
      }
    }
    collider->center = c.center;
    return *collider;
  }
};

TEST_P(SmallColliderRaycastTest, RayAndLinecastHitFromEveryStartingDistance) {
  const SmallCase& c = GetParam();
  const phys::Collider& collider = Make(c);
  const Vec3 dir = glm::normalize(c.direction);
  // Start distances spread unevenly, so that the casts take many lengths.
  for (float d = 0.3f; d < 40.0f; d = d * 1.07f + 0.013f) {
    const Vec3 origin = c.point - dir * d;
    SCOPED_TRACE("start distance " + std::to_string(d));
    const auto ray = world().Raycast(origin, c.direction);
    ASSERT_TRUE(ray);
    EXPECT_EQ(ray->collider, &collider);
    EXPECT_NEAR(ray->distance, d, 1e-3f);
    EXPECT_NEAR(glm::length(ray->point - c.point), 0.0f, 1e-3f);
    EXPECT_NEAR(glm::length(ray->normal - c.normal), 0.0f, 1e-3f);

    const auto line = world().Linecast(origin, c.point + dir * (0.01f + 0.37f * d));
    ASSERT_TRUE(line);
    EXPECT_NEAR(line->distance, d, 1e-3f);
  }
}

// Rays that pass just beside the shape find nothing, whatever their length.
TEST_P(SmallColliderRaycastTest, RayJustBesideTheShapeMisses) {
  const SmallCase& c = GetParam();
  Make(c);
  const Vec3 dir = glm::normalize(c.direction);
  // Sideways off the surface point, away from the shape: along the normal's
  // part across the ray.
  Vec3 side = c.normal - dir * glm::dot(c.normal, dir);
  if (glm::length(side) < 1e-3f) side = glm::cross(dir, glm::abs(dir.x) < 0.9f ? Vec3(1, 0, 0) : Vec3(0, 1, 0));
  side = glm::normalize(side);
  // Past the whole shape sideways: its largest extent plus the centre offset.
  const float clear = glm::length(c.center) + glm::length(c.size) + 0.01f;
  for (float d = 0.3f; d < 40.0f; d = d * 1.3f + 0.017f) {
    const Vec3 origin = c.point - dir * d + side * clear;
    EXPECT_FALSE(world().Raycast(origin, c.direction)) << "start distance " << d;
  }
}

constexpr auto kBox = phys::ColliderShape::Box;
constexpr auto kSphere = phys::ColliderShape::Sphere;
constexpr auto kCapsule = phys::ColliderShape::Capsule;
// A tall thin box standing on the ground, as units' bodies are.
const Vec3 kUnitBox(0.69f, 0.97f, 1.59f);
const Vec3 kUnitCentre(0, 0.49f, 0);

INSTANTIATE_TEST_SUITE_P(
    Shapes, SmallColliderRaycastTest,
    ::testing::Values(
        SmallCase{"BoxFromAbove", kBox, kUnitBox, kUnitCentre, Vec3(0.1f, 0.975f, 0), Vec3(0, -1, 0), Vec3(0, 1, 0)},
        SmallCase{"BoxFromBelow", kBox, kUnitBox, kUnitCentre, Vec3(-0.2f, 0.005f, 0.7f), Vec3(0, 1, 0), Vec3(0, -1, 0)},
        SmallCase{"BoxFromTheSide", kBox, kUnitBox, kUnitCentre, Vec3(0.345f, 0.5f, 0.2f), Vec3(-1, 0, 0), Vec3(1, 0, 0)},
        SmallCase{"BoxFromBehind", kBox, kUnitBox, kUnitCentre, Vec3(0.1f, 0.3f, -0.795f), Vec3(0, 0, 1), Vec3(0, 0, -1)},
        // Slanting down onto the top face, clear of the side faces.
        SmallCase{"BoxSlanting", kBox, kUnitBox, kUnitCentre, Vec3(0, 0.975f, 0.1f), Vec3(-1, -1, -0.5f), Vec3(0, 1, 0)},
        SmallCase{"TinyCube", kBox, Vec3(0.05f), Vec3(0), Vec3(0.01f, 0.025f, -0.01f), Vec3(0, -1, 0), Vec3(0, 1, 0)},
        SmallCase{"FlatSlab", kBox, Vec3(1.8f, 0.02f, 1.8f), Vec3(0), Vec3(0.7f, 0.01f, -0.6f), Vec3(0.2f, -1, 0.1f),
                  Vec3(0, 1, 0)},
        SmallCase{"SphereFromAbove", kSphere, Vec3(0.05f), Vec3(0), Vec3(0, 0.05f, 0), Vec3(0, -1, 0), Vec3(0, 1, 0)},
        SmallCase{"SphereOffCentre", kSphere, Vec3(0.2f), Vec3(0.3f, 0.1f, 0), Vec3(0.3f, 0.1f, -0.2f), Vec3(0, 0, 1),
                  Vec3(0, 0, -1)},
        SmallCase{"SphereSlanting", kSphere, Vec3(0.1f), Vec3(0), Vec3(0.0577350f, 0.0577350f, 0.0577350f),
                  Vec3(-1, -1, -1), Vec3(0.5773503f, 0.5773503f, 0.5773503f)},
        SmallCase{"CapsuleTop", kCapsule, Vec3(0.1f, 0.5f, 0), Vec3(0), Vec3(0, 0.25f, 0), Vec3(0, -1, 0), Vec3(0, 1, 0)},
        SmallCase{"CapsuleSide", kCapsule, Vec3(0.1f, 0.5f, 0), Vec3(0), Vec3(-0.1f, 0.1f, 0), Vec3(1, 0, 0),
                  Vec3(-1, 0, 0)},
        SmallCase{"CapsuleUnderneathSlanting", kCapsule, Vec3(0.08f, 0.4f, 0), Vec3(0, 0.2f, 0), Vec3(0, 0, 0),
                  Vec3(0.05f, 1, -0.02f), Vec3(0, -1, 0)}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
