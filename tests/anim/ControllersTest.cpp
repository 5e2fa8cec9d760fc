// The game's controllers: unit attack and death clips, board poses, and the
// platform, camera rig and fight button.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/anim/EventReceiver.h"
#include "platform/anim/SceneControllers.h"
#include "platform/anim/UnitControllers.h"
#include "platform/runtime/Runtime.h"

namespace {

// Stands in for a unit: records its named operations and, like a dead unit,
// deactivates itself at the end of the death clip.
struct UnitStandIn : rt::Component, anim::EventReceiver {
  std::vector<std::pair<std::string, uint64_t>> calls;  // name, frame
  // The call is recorded before the object deactivates itself, so the death event can still be
  // found in `calls`.
  void OnAnimationEvent(std::string_view name) override {
    calls.emplace_back(std::string(name), runtime().time().frameCount);
    if (name == anim::unit::kDeathDisableEntity) gameObject().SetActive(false);
  }
  // One entry per delivery, in the order received, so the size doubles as a count.
  std::vector<uint64_t> FramesOf(std::string_view name) const {
    std::vector<uint64_t> out;
    for (const auto& [n, f] : calls)
      if (n == name) out.push_back(f);
    return out;
  }
};

class UnitControllerTest : public ::testing::Test {
 protected:
  void Build(anim::ControllerPtr def) {
    object = &runtime.CreateObject("unit");
    animator = &object->AddComponent<anim::Animator>(std::move(def));
    unit = &object->AddComponent<UnitStandIn>();
  }
  // Frames of 1/60 s until `seconds` of game time have passed.
  void Run(float seconds) { runtime.RunFrames(static_cast<int>(seconds * 60.0f + 0.5f)); }

  rt::Runtime runtime;
  rt::GameObject* object = nullptr;
  anim::Animator* animator = nullptr;
  UnitStandIn* unit = nullptr;
};

// Times are in seconds. At 60 frames a second the hit at 0.3 falls on frame 18 of the clip, the
// extra shot at 0.5 on frame 30, the attack's end at 0.8 on frame 48 and the end of the death clip
// at 1.5 on frame 90. The frame numbers expected below follow from these.
anim::UnitClips TankClips() {
  anim::UnitClips c;
  c.attackLength = 0.8f;
  c.attackHitTime = 0.3f;
  c.extraShotTimes = {0.5f};
  c.deathLength = 1.5f;
  return c;
}

TEST_F(UnitControllerTest, TankAttackHitsThenShowsItsExtraShotThenEndsAndReturnsToIdle) {
  Build(anim::UnitControllers::Tank(TankClips()));
  animator->SetTrigger("Attack");
  runtime.RunFrames(17);  // 0.283 s into the clip
  EXPECT_EQ(animator->currentStateName(), "Attack");
  EXPECT_FLOAT_EQ(animator->pose().recoil, 0.0f);
  // Now 19 frames, or 0.317 s, just past the hit at 0.3 s.
  runtime.RunFrames(2);
  EXPECT_GT(animator->pose().recoil, 0.6f) << "the barrel kicks at the hit";
  // 36 more frames make 55, about 0.92 s, so the 0.8 s clip is over and the state has moved on.
  Run(0.6f);
  std::vector<std::string> names;
  for (const auto& [n, f] : unit->calls) names.push_back(n);
  EXPECT_EQ(names, (std::vector<std::string>{"AttackVFX", "OnlyAttackVFX", "AttackAnimationEnd"}));
  // The trigger was set before the first frame, so clip frames and runtime frames have the same
  // numbers: 0.3 s × 60 = 18.
  EXPECT_EQ(unit->FramesOf("AttackVFX"), std::vector<uint64_t>{18});
  EXPECT_EQ(unit->FramesOf("AttackAnimationEnd"), std::vector<uint64_t>{48});
  EXPECT_EQ(animator->currentStateName(), "Idle");
}

TEST_F(UnitControllerTest, AttacksRepeatAtTheClipLengthAndAreNotCutShort) {
  Build(anim::UnitControllers::Tank(TankClips()));
  // A fighting unit asks for "Attack" again and again, and after a kill it
  // asks for "Idle" while the clip still runs.
  for (int frame = 0; frame < 240; ++frame) {
    // Each clip takes 48 frames, so this falls after the hit in frame 18 and well before the end.
    // An "Idle" trigger that cut the clip here would lose its end event and shift the hits that
    // follow.
    if (frame % 48 == 25) {  // the target died: show idle
      animator->ResetTrigger("Idle");
      animator->SetTrigger("Idle");
    } else if (frame % 48 == 26) {  // a new target: attack again
      animator->ResetTrigger("Move");
      // Takes back the "Idle" request before the clip ends, so that "Attack" is what is waiting
      // when the animator next chooses a state.
      animator->ResetTrigger("Idle");
      animator->SetTrigger("Attack");
    } else {
      animator->SetTrigger("Attack");
    }
    runtime.RunFrames(1);
  }
  const std::vector<uint64_t> hits = unit->FramesOf("AttackVFX");
  // 240 frames hold five clips of 48, with hits expected in frames 18, 66, 114, 162 and 210. The
  // equal spacing also shows that no frame is lost between two clips.
  ASSERT_EQ(hits.size(), 5u);
  for (size_t i = 1; i < hits.size(); ++i) EXPECT_EQ(hits[i] - hits[i - 1], 48u) << "one hit per 0.8 s clip";
  // The fifth end falls on frame 240, the last one run.
  EXPECT_EQ(unit->FramesOf("AttackAnimationEnd").size(), 5u);
}

TEST_F(UnitControllerTest, DeathDisablesAtTheEndOfItsClipEvenWhenDieIsSetAgain) {
  Build(anim::UnitControllers::Helicopter(TankClips()));
  animator->SetTrigger("Attack");
  // Stops short of the hit in frame 18, which is why no "AttackVFX" may appear later.
  runtime.RunFrames(5);
  animator->ResetTrigger("Attack");
  animator->SetTrigger("Die");
  runtime.RunFrames(1);
  EXPECT_EQ(animator->currentStateName(), "Die") << "dying cuts the attack";
  Run(0.75f);
  animator->SetTrigger("Die");  // killed again by a later hit
  // Brings the total to 105 frames. Had the second "Die" restarted the clip around frame 51, its
  // end would lie near frame 141 and no event would have come by now.
  Run(0.9f);
  // Die is entered in frame 6, which already counts as the first of the clip's 90 frames, so the
  // last one is frame 95.
  EXPECT_EQ(unit->FramesOf("DeathDisableEntity"), std::vector<uint64_t>{6 + 89});
  EXPECT_TRUE(unit->FramesOf("AttackVFX").empty());
  EXPECT_FALSE(object->activeSelf());
}

TEST_F(UnitControllerTest, ALeftOverIdleTriggerDoesNotPullABoardUnitOutOfItsPose) {
  Build(anim::UnitControllers::Tank(TankClips()));
  animator->SetTrigger("Idle");  // the end of a fight, on a unit already idle
  runtime.RunFrames(2);
  animator->ResetTrigger("Die");
  animator->SetTrigger("MergeIdle");  // laid out on the board again
  // 60 frames give a left-over "Idle" many chances to fire if it were still set.
  Run(1.0f);
  EXPECT_EQ(animator->currentStateName(), "MergeIdle");
  // The same trigger does leave the pose when set now, so the check above did not pass merely
  // because MergeIdle ignores "Idle".
  animator->SetTrigger("Idle");  // the next battle starts
  runtime.RunFrames(1);
  EXPECT_EQ(animator->currentStateName(), "Idle");
}

TEST_F(UnitControllerTest, MergeShowPopsAndSettlesIntoTheBoardPose) {
  Build(anim::UnitControllers::Tank(TankClips()));
  animator->SetTrigger("MergeShow");
  // 0.05 s in, while the pop is still growing towards full size.
  runtime.RunFrames(3);
  EXPECT_EQ(animator->currentStateName(), "MergeShow");
  EXPECT_LT(animator->pose().arrivalPop, 0.8f);
  // No trigger is set for this step; MergeShow goes on to MergeIdle by itself when its clip is
  // over.
  Run(0.7f);
  EXPECT_EQ(animator->currentStateName(), "MergeIdle");
  EXPECT_NEAR(animator->pose().arrivalPop, 1.0f, 1e-4f);
}

TEST_F(UnitControllerTest, HelicopterHeldPoseFollowsIdleState) {
  Build(anim::UnitControllers::Helicopter(TankClips()));
  animator->SetTrigger("MergeIdle");
  runtime.RunFrames(2);
  EXPECT_EQ(animator->currentStateName(), "MergeIdle");
  // The float alone switches between the resting and the held pose; no trigger is involved.
  animator->SetFloat("IdleState", 1.0f);
  // Half a second lets the lift finish, so the pose can be compared with its exact end value.
  Run(0.5f);
  EXPECT_EQ(animator->currentStateName(), "MergeHeld");
  EXPECT_FLOAT_EQ(animator->pose().heldLift, 1.0f);
  EXPECT_GT(animator->pose().rotorSpeed, 0.0f);
  animator->SetFloat("IdleState", 0.0f);
  Run(0.5f);
  EXPECT_EQ(animator->currentStateName(), "MergeIdle");
  EXPECT_FLOAT_EQ(animator->pose().heldLift, 0.0f);

  EXPECT_EQ(anim::UnitControllers::Tank(TankClips())->FloatIndex("IdleState"), anim::kNone)
      << "tanks have no IdleState";
}

TEST_F(UnitControllerTest, MageAsksForANewIdleVariantAtTheEndOfEveryIdlePass) {
  anim::UnitClips clips = TankClips();
  clips.idleLength = 0.5f;
  Build(anim::UnitControllers::Mage(clips));
  // 123 frames. Idle passes of 0.5 s end near frames 30, 60, 90 and 120, giving four events; the
  // extra 0.05 s keeps rounding at the last end from mattering.
  Run(2.05f);
  EXPECT_EQ(unit->FramesOf("ChangeIdleState").size(), 4u);
  EXPECT_NE(animator->controller()->FloatIndex("IdleState"), anim::kNone);
}

// Fires "Blink" or "Idle" every fixed step, as the fight button does.
struct ButtonDriver : rt::Component {
  // Must be set before the first fixed step, since FixedUpdate uses it unchecked.
  anim::Animator* animator = nullptr;
  bool poor = true;
  // The trigger is set again without a reset, so the controller has to cope with one that is
  // nearly always waiting.
  void FixedUpdate() override { animator->SetTrigger(poor ? "Blink" : "Idle"); }
};

TEST(FightButtonController, BlinkFiredEveryStepKeepsPulsingAndIdleSettles) {
  rt::Runtime runtime;
  rt::GameObject& button = runtime.CreateObject("fight");
  auto& animator = button.AddComponent<anim::Animator>(anim::FightButtonController());
  auto& driver = button.AddComponent<ButtonDriver>();
  driver.animator = &animator;
  runtime.RunFrames(2);  // the first fixed step comes in the second frame
  float lowest = 1.0f, highest = 0.0f;
  for (int i = 0; i < 60; ++i) {
    runtime.RunFrames(1);
    ASSERT_EQ(animator.currentStateName(), "Blink");
    // The extremes over one second show a full swing. A pulse restarted by each trigger would stay
    // close to its starting value.
    lowest = std::min(lowest, animator.pose().blink);
    highest = std::max(highest, animator.pose().blink);
  }
  EXPECT_LT(lowest, 0.1f);
  EXPECT_GT(highest, 0.9f) << "the pulse runs on instead of restarting each step";
  driver.poor = false;
  // Leaves time for a fixed step to set "Idle" and for the transition to follow before the strict
  // check of every frame begins. A "Blink" still waiting from earlier would show up there as a
  // jump back.
  runtime.RunFrames(3);
  for (int i = 0; i < 30; ++i) {
    runtime.RunFrames(1);
    ASSERT_EQ(animator.currentStateName(), "Idle") << "no flicker back to Blink";
  }
  EXPECT_FLOAT_EQ(animator.pose().blink, 0.0f);
}

TEST(PlatformController, TriggersLowerShrinkAndRestoreThePlatform) {
  rt::Runtime runtime;
  auto& animator = runtime.CreateObject("platform").AddComponent<anim::Animator>(anim::PlatformController());
  EXPECT_EQ(animator.currentStateName(), "Idle");
  animator.SetTrigger("Underground");
  // 1.5 s, long enough for the drop to arrive at exactly 1.
  runtime.RunFrames(90);
  EXPECT_EQ(animator.currentStateName(), "Underground");
  EXPECT_FLOAT_EQ(animator.pose().groundDrop, 1.0f);
  animator.SetTrigger("Idle");
  // Just 0.05 s after the trigger the platform is still more than half down, which rules out a
  // snap back to the top.
  runtime.RunFrames(3);
  EXPECT_GT(animator.pose().groundDrop, 0.5f) << "eases back up";
  runtime.RunFrames(60);
  EXPECT_FLOAT_EQ(animator.pose().groundDrop, 0.0f);
  animator.SetTrigger("Scale");
  runtime.RunFrames(90);
  EXPECT_EQ(animator.currentStateName(), "Scale");
  EXPECT_FLOAT_EQ(animator.pose().arrivalPop, 0.0f);
}

TEST(CameraRigController, HasAStatePerViewStartingOnTheBoard) {
  rt::Runtime runtime;
  auto& animator = runtime.CreateObject("rig").AddComponent<anim::Animator>(anim::CameraRigController());
  EXPECT_EQ(animator.currentStateName(), "MergeGrid");
  // MergeGrid comes last, so returning to the starting view is covered too.
  for (const char* view : {"PlayerZone", "Battle", "EntityMiddle", "MergeGrid"}) {
    EXPECT_TRUE(animator.Play(view));
    // Running frames after Play shows that no transition pulls the rig out of the view at once.
    runtime.RunFrames(2);
    EXPECT_EQ(animator.currentStateName(), view);
  }
}

}  // namespace
