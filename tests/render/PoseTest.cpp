/*
 * Checks where render::Posed puts one piece of a unit, and how far it spins a rotor, for the pose
 * an animator holds. Hold builds the unit from a single-state controller and advances it;
 * PosedOrigin then runs Posed on the piece and returns where its origin lands. Hold has to come
 * first in a test, because the pointers it fills start out null.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/anim/Animator.h"
#include "platform/anim/ControllerDef.h"
#include "platform/render/Pose.h"
#include "platform/runtime/Runtime.h"
#include "platform/view/Renderable.h"

namespace {

using rt::Vec3;

// A unit whose animator holds one state's pose at its end: a body at the
// root and one piece above it.
class PoseOfAUnit : public ::testing::Test {
 protected:
  void Hold(anim::PoseCurve curve) {
    auto def = std::make_shared<anim::ControllerDef>("test");
    anim::StateDef state;
    state.name = "Hold";
    state.length = 1.0f;
    state.curve = curve;
    state.curveAt = 0.0f;
    def->AddState(state);
    root = &runtime.CreateObject("unit");
    root->transform().SetPosition(Vec3(5, 0, 0));
    animator = &root->AddComponent<anim::Animator>(def);
    auto& piece = runtime.CreateObject("piece", &root->transform());
    piece.transform().SetLocalPosition(Vec3(0, 1, 0));
    part = &piece.AddComponent<view::Renderable>("mesh");
    part->poseSource = animator;
    // Stops just short of the state's one-second length, so the pose is sampled close to the end
    // of the curve.
    animator->Advance(0.999f);
  }
  Vec3 PosedOrigin(float dt = 0.0f) {
    const render::PosedResult r = render::Posed(*part, part->transform().localToWorld(), scale, dt);
    // Column 3 of the model matrix is its translation, which is where the piece's own origin ends
    // up.
    return Vec3(r.model[3]);
  }

  rt::Runtime runtime;
  render::PoseScale scale;
  rt::GameObject* root = nullptr;
  anim::Animator* animator = nullptr;
  view::Renderable* part = nullptr;
};

TEST_F(PoseOfAUnit, DeathToppleTurnsEveryPieceAboutTheUnitAndSinksIt) {
  Hold(anim::PoseCurve::TankDeath);
  const float a = scale.toppleDegrees * rt::kDeg2Rad;
  // The piece sits at (0, 1, 0) from the root, and turning that by a about Z gives (-sin a, cos a,
  // 0). At 90 degrees it would land at (4, -sinkDepth, 0).
  const Vec3 expected = Vec3(5, 0, 0) + Vec3(-std::sin(a), std::cos(a), 0) - Vec3(0, scale.sinkDepth, 0);
  EXPECT_LT(glm::length(PosedOrigin() - expected), 0.02f);
}

TEST_F(PoseOfAUnit, RecoilKicksOnlyTheBarrelBackAlongItsOwnAxis) {
  Hold(anim::PoseCurve::TankAttack);
  ASSERT_GT(animator->pose().recoil, 0.0f);
  root->transform().SetEulerAngles(Vec3(0, 90, 0));  // facing +X: the kick points to -X
  const Vec3 rest = part->transform().position();
  EXPECT_LT(glm::length(PosedOrigin() - rest), 1e-5f);  // a Whole piece does not kick
  part->posePart = view::PosePart::Barrel;
  const Vec3 kicked = PosedOrigin() - rest;
  EXPECT_NEAR(kicked.x, -animator->pose().recoil * scale.recoilDistance, 1e-4f);
  EXPECT_NEAR(kicked.z, 0.0f, 1e-4f);
}

TEST_F(PoseOfAUnit, RotorsTurnWithTheFrameTimeAndStandStillWithout) {
  Hold(anim::PoseCurve::HeliIdle);
  part->posePart = view::PosePart::Rotor;
  const float speed = animator->pose().rotorSpeed;
  ASSERT_GT(speed, 0.0f);
  PosedOrigin(0.05f);
  // The phase is kept as a fraction of a turn: a speed of 30 over 0.05 s is 1.5 turns, stored as
  // 0.5.
  EXPECT_NEAR(part->spinPhase, std::fmod(speed * 0.05f, 1.0f), 1e-5f);
  PosedOrigin(0.0f);
  EXPECT_NEAR(part->spinPhase, std::fmod(speed * 0.05f, 1.0f), 1e-5f);
}

}  // namespace
