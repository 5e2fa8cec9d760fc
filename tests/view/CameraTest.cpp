/*
 * Checks how a camera maps world points to screen points and rays and back, and which camera a
 * runtime reports as its main one. Screen points are pixels from the bottom left, with the depth
 * along the camera's forward axis in z. The parameterised fixture runs one round trip over several
 * placements, and the other tests build their own runtimes.
 */
#include <gtest/gtest.h>

#include "platform/runtime/Runtime.h"
#include "platform/view/Camera.h"

namespace {

using rt::Vec2;
using rt::Vec3;

struct Placement {
  const char* name;
  Vec3 cameraPosition;
  Vec3 cameraEuler;  // degrees
  Vec3 world;
};

class CameraProjection : public ::testing::TestWithParam<Placement> {
 protected:
  rt::Runtime runtime;
  // Owned by the runtime above and set in SetUp, so it is valid only as long as that runtime
  // lives.
  view::Camera* camera = nullptr;
  void SetUp() override {
    auto& go = runtime.CreateObject("Main Camera");
    go.SetTag("MainCamera");
    camera = &go.AddComponent<view::Camera>();
    go.transform().SetPosition(GetParam().cameraPosition);
    go.transform().SetEulerAngles(GetParam().cameraEuler);
  }
};

TEST_P(CameraProjection, ScreenPointRoundTripsAndDepthIsDistanceAlongForward) {
  const Placement& p = GetParam();
  const Vec3 screen = camera->WorldToScreenPoint(p.world);
  const rt::Transform& t = camera->transform();
  // Depth is the projection on the forward axis, not the straight distance: OffCentre at (3, -2,
  // 7) has depth 7, though it is about 7.87 away.
  EXPECT_NEAR(screen.z, glm::dot(p.world - t.position(), t.forward()), 1e-3f);
  const Vec3 back = camera->ScreenToWorldPoint(screen);
  EXPECT_NEAR(glm::length(back - p.world), 0.0f, 1e-3f) << p.name;
  // The ray through that screen point passes through the world point.
  const view::Ray ray = camera->ScreenPointToRay(screen);
  // With a unit direction this is how far along the ray its closest point to the world point lies,
  // so a zero gap means that the ray passes through it.
  const float along = glm::dot(p.world - ray.origin, ray.direction);
  EXPECT_NEAR(glm::length(ray.GetPoint(along) - p.world), 0.0f, 1e-3f) << p.name;
}

INSTANTIATE_TEST_SUITE_P(
    Placements, CameraProjection,
    ::testing::Values(Placement{"Ahead", Vec3(0), Vec3(0), Vec3(0, 0, 10)},
                      Placement{"OffCentre", Vec3(0), Vec3(0), Vec3(3, -2, 7)},
                      Placement{"OffScreen", Vec3(0), Vec3(0), Vec3(40, 30, 5)},
                      Placement{"BoardView", Vec3(0, 14, -9), Vec3(55, 0, 0), Vec3(1.5f, 0, 2)},
                      Placement{"TurnedAndRolled", Vec3(5, 3, -2), Vec3(20, 130, 10), Vec3(9, 1, -6)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Camera, ScreenHasOriginBottomLeftWithWorldRightOnTheRight) {
  rt::Runtime runtime;
  auto& camera = runtime.CreateObject("cam").AddComponent<view::Camera>();
  camera.SetScreenSize(540, 960);
  const Vec3 centre = camera.WorldToScreenPoint(Vec3(0, 0, 10));
  EXPECT_NEAR(centre.x, 270.0f, 1e-3f);
  EXPECT_NEAR(centre.y, 480.0f, 1e-3f);
  EXPECT_GT(camera.WorldToScreenPoint(Vec3(1, 0, 10)).x, centre.x);
  EXPECT_GT(camera.WorldToScreenPoint(Vec3(0, 1, 10)).y, centre.y);
  // A point behind the camera is told by its negative depth.
  EXPECT_LT(camera.WorldToScreenPoint(Vec3(0, 0, -10)).z, 0.0f);
  // The top edge of a 60 degree view at depth 10 sits tan(30) * 10 above the axis.
  EXPECT_NEAR(camera.WorldToScreenPoint(Vec3(0, std::tan(30 * rt::kDeg2Rad) * 10, 10)).y, 960.0f, 1e-2f);
}

TEST(Camera, RayThroughScreenCentreRunsAlongForwardFromTheNearPlane) {
  rt::Runtime runtime;
  auto& go = runtime.CreateObject("cam");
  auto& camera = go.AddComponent<view::Camera>();
  go.transform().SetPosition(Vec3(2, 10, -8));
  go.transform().SetEulerAngles(Vec3(50, 30, 0));
  const view::Ray ray = camera.ScreenPointToRay(Vec2(camera.pixelWidth(), camera.pixelHeight()) * 0.5f);
  EXPECT_NEAR(glm::length(ray.direction - go.transform().forward()), 0.0f, 1e-4f);
  // The ray starts on the near plane, not at the camera. Only at the screen centre is that exactly
  // nearClipPlane away; toward the edges the slanted ray meets the plane farther out.
  EXPECT_NEAR(glm::length(ray.origin - (Vec3(2, 10, -8) + go.transform().forward() * camera.nearClipPlane)),
              0.0f, 1e-4f);
}

TEST(Camera, MainPrefersTheTaggedEnabledCameraOfItsOwnRuntime) {
  rt::Runtime a;
  rt::Runtime b;
  EXPECT_EQ(view::Camera::Main(a), nullptr);
  auto& plain = a.CreateObject("plain").AddComponent<view::Camera>();
  auto& tagged = a.CreateObject("tagged");
  tagged.SetTag("MainCamera");
  auto& main = tagged.AddComponent<view::Camera>();
  auto& other = b.CreateObject("other").AddComponent<view::Camera>();
  // The plain camera was created first, so the tag outranks the order of creation.
  EXPECT_EQ(view::Camera::Main(a), &main);
  // An untagged camera serves when its runtime has no tagged one, and the tagged camera in the
  // other runtime does not count.
  EXPECT_EQ(view::Camera::Main(b), &other);
  // Deactivating the object rules out its camera, so the choice falls back to the plain one;
  // disabling that as well leaves null, which callers must handle.
  tagged.SetActive(false);
  EXPECT_EQ(view::Camera::Main(a), &plain);
  plain.SetEnabled(false);
  EXPECT_EQ(view::Camera::Main(a), nullptr);
}

}  // namespace
