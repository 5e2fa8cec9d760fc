#include <gtest/gtest.h>

#include "platform/runtime/Runtime.h"
#include "platform/view/Camera.h"
#include "platform/view/CameraRig.h"
#include "platform/view/VirtualCamera.h"

namespace {

using rt::Vec3;

// A rig with two fixed framings, "board" and "squad", the squad one following a target.
class Rig : public ::testing::Test {
 protected:
  rt::Runtime runtime;
  view::CameraRig* rig = nullptr;
  rt::Transform* cam = nullptr;
  view::VirtualCamera* board = nullptr;
  view::VirtualCamera* squad = nullptr;
  rt::GameObject* target = nullptr;

  void SetUp() override {
    auto& main = runtime.CreateObject("Main Camera");
    rig = &main.AddComponent<view::CameraRig>();
    cam = &main.transform();

    auto& b = runtime.CreateObject("BoardCam");
    b.transform().SetPosition(Vec3(0, 15, -10));
    board = &b.AddComponent<view::VirtualCamera>();
    board->lookAtPoint = Vec3(0, 0, 0);
    board->fieldOfView = 40.0f;

    target = &runtime.CreateObject("Squad");
    target->transform().SetPosition(Vec3(20, 0, 30));
    auto& s = runtime.CreateObject("SquadCam");
    squad = &s.AddComponent<view::VirtualCamera>();
    squad->follow = &target->transform();
    squad->lookAt = &target->transform();
    squad->SetFollowOffset(Vec3(0, 12, -12));
    squad->fieldOfView = 60.0f;

    board->SetPriority(10);
    squad->SetPriority(1);
  }
  float Fov() const { return main()->fieldOfView; }
  view::Camera* main() const { return cam->gameObject().GetComponent<view::Camera>(); }
};

TEST_F(Rig, FirstFrameCutsToTheHighestPriority) {
  runtime.RunFrames(1);
  EXPECT_EQ(rig->liveCamera(), board);
  EXPECT_FALSE(rig->isBlending());
  EXPECT_TRUE(rt::NearlyEqual(cam->position(), Vec3(0, 15, -10)));
  EXPECT_FLOAT_EQ(Fov(), 40.0f);
}

TEST_F(Rig, ChangeOfPriorityBlendsEasedAndEndsOnTheMovingTarget) {
  runtime.RunFrames(1);
  squad->SetPriority(10);
  board->SetPriority(1);
  runtime.RunFrames(1);
  EXPECT_EQ(rig->liveCamera(), squad);
  EXPECT_TRUE(rig->isBlending());
  // Eased: after a sixth of the blend the camera has covered well under a sixth.
  runtime.RunFrames(5);
  const Vec3 from(0, 15, -10);
  const Vec3 to(20, 12, 18);
  const float covered = glm::length(cam->position() - from) / glm::length(to - from);
  EXPECT_GT(covered, 0.0f);
  EXPECT_LT(covered, 0.12f);  // linear would be 1/6, smoothstep gives 0.074
  // The target moves during the blend; the blend lands on where it is now.
  target->transform().SetPosition(Vec3(25, 0, 35));
  runtime.RunSeconds(0.6f);
  EXPECT_FALSE(rig->isBlending());
  EXPECT_TRUE(rt::NearlyEqual(cam->position(), Vec3(25, 12, 23)));
  EXPECT_LT(glm::length(cam->forward() - glm::normalize(Vec3(0, -12, 12))), 1e-4f);
  EXPECT_FLOAT_EQ(Fov(), 60.0f);
}

TEST_F(Rig, FollowOffsetMovesTheLiveCamera) {
  squad->SetPriority(20);
  runtime.RunFrames(1);
  squad->SetFollowOffset(Vec3(0, 20, -20));
  runtime.RunFrames(1);
  EXPECT_TRUE(rt::NearlyEqual(cam->position(), Vec3(20, 20, 10)));
}

TEST_F(Rig, DisabledLiveCameraHandsOverToTheNextPriority) {
  runtime.RunFrames(1);
  board->SetEnabled(false);
  runtime.RunSeconds(1.0f);
  EXPECT_EQ(rig->liveCamera(), squad);
  EXPECT_TRUE(rt::NearlyEqual(cam->position(), Vec3(20, 12, 18)));
}

TEST_F(Rig, EqualPrioritiesGoToTheMostRecentlyRaised) {
  runtime.RunFrames(1);
  squad->SetPriority(10);  // same as the board, but later
  runtime.RunFrames(1);
  EXPECT_EQ(rig->liveCamera(), squad);
}

TEST_F(Rig, SwitchMidBlendStartsFromTheCurrentPose) {
  runtime.RunFrames(1);
  squad->SetPriority(30);
  runtime.RunSeconds(0.3f);
  const Vec3 midway = cam->position();
  board->SetPriority(40);
  runtime.RunFrames(1);
  // No jump back to either end: the new blend starts where the camera was.
  EXPECT_LT(glm::length(cam->position() - midway), 0.5f);
  runtime.RunSeconds(0.7f);
  EXPECT_TRUE(rt::NearlyEqual(cam->position(), Vec3(0, 15, -10)));
}

}  // namespace
