// How an animator moves between states, holds its triggers and fires its clip
// events, driven by real runtime frames.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/anim/EventReceiver.h"
#include "platform/runtime/Runtime.h"

namespace {

// Steps one Animator through a Runtime frame by frame and checks its state name, triggers, clip
// time and received events. The fixture puts the animator and a Recorder on the same object; the
// Recorder notes each event with the clip time and frame number, and can deactivate the object or
// start another state from inside the callback. Tests that need a different controller swap it in
// with SetController or call Build again for a new object. A trigger set between frames is acted
// on when the next frame runs, while Play takes effect at once.
struct Fired {
  std::string name;
  float stateTime;
  uint64_t frame;
};

// Records the events it receives; optionally acts on one of them.
struct Recorder : rt::Component, anim::EventReceiver {
  std::vector<Fired> fired;
  std::string deactivateOn;
  std::string playOn, playState;
  // Set by Build before the first frame runs; OnAnimationEvent dereferences it without a check.
  anim::Animator* animator = nullptr;

  // The event is recorded before it is acted on, so the one that deactivates the object or
  // switches the state still shows up in `fired`. The name is copied because the record outlives
  // the call. Read from inside the callback, stateTime() gives the event's own time, not the time
  // the frame ends at.
  void OnAnimationEvent(std::string_view name) override {
    fired.push_back({std::string(name), animator->stateTime(), runtime().time().frameCount});
    if (name == deactivateOn) gameObject().SetActive(false);
    if (name == playOn) animator->Play(playState);
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> out;
    for (const Fired& f : fired) out.push_back(f.name);
    return out;
  }
};

// Lengths are in seconds of clip time at speed 1. The state starts without events; callers add
// them through the index AddState returns.
anim::StateDef State(std::string name, float length, bool loop) {
  anim::StateDef s;
  s.name = std::move(name);
  s.length = length;
  s.loop = loop;
  return s;
}

// Idle (loop) <-> Run by triggers; Shot plays once and leaves for Idle at its end.
std::shared_ptr<anim::ControllerDef> SmallController() {
  auto d = std::make_shared<anim::ControllerDef>("Small");
  const int idle = d->AddState(State("Idle", 1.0f, true));
  const int run = d->AddState(State("Run", 0.5f, true));
  const int shot = d->AddState(State("Shot", 1.0f, false));
  d->AddTriggerTransition(idle, run, "Run");
  d->AddTriggerTransition(run, idle, "Stop");
  d->AddTriggerTransition(idle, shot, "Shoot");
  // Needs no trigger: Shot leaves by itself once its clip has run out.
  d->AddExitTransition(shot, idle);
  // No transition uses this trigger, so once set it can only be cleared from outside the state
  // graph. The reactivation test relies on that.
  d->AddTrigger("Unused");
  d->AddEvent(shot, 0.1f, "A");
  d->AddEvent(shot, 0.2f, "C");
  // Added after "C" although it comes earlier in the clip, so the tests can tell firing by time
  // from firing in the order of adding.
  d->AddEvent(shot, 0.15f, "B");
  // Lies exactly at the clip's length, so it has to fire before the exit transition leaves the
  // state.
  d->AddEvent(shot, 1.0f, "End");
  return d;
}

// The pointers refer to what the latest Build made; the objects themselves are created in
// `runtime`.
class AnimatorTest : public ::testing::Test {
 protected:
  // Calling this a second time does not remove the earlier object. It stays in the runtime, and
  // just the fixture's pointers move on to the new one.
  void Build(anim::ControllerPtr def) {
    object = &runtime.CreateObject("animated");
    animator = &object->AddComponent<anim::Animator>(std::move(def));
    recorder = &object->AddComponent<Recorder>();
    recorder->animator = animator;
  }
  void SetUp() override { Build(SmallController()); }

  rt::Runtime runtime;
  rt::GameObject* object = nullptr;
  anim::Animator* animator = nullptr;
  Recorder* recorder = nullptr;
};

TEST_F(AnimatorTest, StartsInTheDefaultStateAndTriggersMoveItOn) {
  EXPECT_EQ(animator->currentStateName(), "Idle");
  animator->SetTrigger("Run");
  EXPECT_TRUE(animator->IsTriggerSet("Run"));
  runtime.RunFrames(1);
  EXPECT_EQ(animator->currentStateName(), "Run");
  EXPECT_FALSE(animator->IsTriggerSet("Run")) << "a transition consumes its trigger";
}

TEST_F(AnimatorTest, TriggerStaysSetUntilATransitionUsesItOrItIsReset) {
  animator->SetTrigger("Stop");  // no transition from Idle uses it
  runtime.RunFrames(30);
  EXPECT_EQ(animator->currentStateName(), "Idle");
  EXPECT_TRUE(animator->IsTriggerSet("Stop"));
  animator->SetTrigger("Run");
  runtime.RunFrames(1);  // Idle -> Run
  EXPECT_EQ(animator->currentStateName(), "Run");
  // Both triggers were set before the previous frame, yet that frame took one transition and
  // stopped in Run; the second one needs a frame of its own.
  runtime.RunFrames(1);  // the left-over "Stop" takes Run -> Idle
  EXPECT_EQ(animator->currentStateName(), "Idle");
  EXPECT_FALSE(animator->IsTriggerSet("Stop"));

  animator->SetTrigger("Run");
  // No frame runs between the set and the reset, so the animator has had no chance to act on the
  // trigger.
  animator->ResetTrigger("Run");
  runtime.RunFrames(5);
  EXPECT_EQ(animator->currentStateName(), "Idle");
  EXPECT_FALSE(animator->IsTriggerSet("Run"));
}

// Triggers are also kept as bits for the first 64; a controller with more
// must still fire the transitions of the ones past them.
TEST_F(AnimatorTest, TriggersPastTheSixtyFourthStillFireTheirTransitions) {
  auto d = std::make_shared<anim::ControllerDef>("Many");
  const int idle = d->AddState(State("Idle", 1.0f, true));
  const int run = d->AddState(State("Run", 0.5f, true));
  // Makes T0 to T69. Counting from zero, T63 is the sixty-fourth and the last to have a bit, while
  // T66 lies past them, so the two transitions cover both sides of the limit.
  for (int i = 0; i < 70; ++i) d->AddTrigger("T" + std::to_string(i));
  d->AddTriggerTransition(idle, run, "T63");
  d->AddTriggerTransition(run, idle, "T66");
  // Replaces the object SetUp made; from here the fixture's pointers mean the new one.
  Build(d);
  animator->SetTrigger("T66");  // not Idle's: waits
  runtime.RunFrames(2);
  EXPECT_EQ(animator->currentStateName(), "Idle");
  animator->SetTrigger("T63");
  runtime.RunFrames(1);
  EXPECT_EQ(animator->currentStateName(), "Run");
  runtime.RunFrames(1);
  EXPECT_EQ(animator->currentStateName(), "Idle");
  EXPECT_FALSE(animator->IsTriggerSet("T66"));
}

TEST_F(AnimatorTest, EventsFireInClipOrderAtTheirTimes) {
  animator->SetTrigger("Shoot");
  // 70 frames of 1/60 s are about 1.17 s, enough for the 1 s clip to end and the exit transition
  // to be taken.
  runtime.RunFrames(70);
  ASSERT_EQ(recorder->Names(), (std::vector<std::string>{"A", "B", "C", "End"}));
  const float dt = rt::Runtime::kHeadlessFrame;
  const float times[] = {0.1f, 0.15f, 0.2f, 1.0f};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_FLOAT_EQ(recorder->fired[i].stateTime, times[i]) << recorder->fired[i].name;
    // Delivered in the first frame whose clip time reaches the event.
    const float clipTimeAtFrame = dt * static_cast<float>(recorder->fired[i].frame);
    // Frame number times frame length equals clip time here because the trigger was set before the
    // first frame, and the frame that enters Shot already advances it. "B" at 0.15 s is thus due
    // in frame 9. The small tolerance absorbs float rounding.
    EXPECT_GE(clipTimeAtFrame + 1e-4f, times[i]);
    // One frame earlier the clip had not yet reached the event, so it was not delivered late.
    EXPECT_LT(clipTimeAtFrame - dt, times[i] + 1e-4f);
  }
  EXPECT_EQ(animator->currentStateName(), "Idle") << "left through the exit transition";
}

TEST_F(AnimatorTest, AFrameSkippingSeveralEventsFiresThemAllInOrder) {
  animator->SetTrigger("Shoot");
  runtime.Frame(0.25f);  // capped to 0.1 s of scaled time: enters, reaches 0.1
  runtime.Frame(0.1f);   // 0.2: passes B and C in one frame
  EXPECT_EQ(recorder->Names(), (std::vector<std::string>{"A", "B", "C"}));
  ASSERT_EQ(recorder->fired.size(), 3u);
  EXPECT_EQ(recorder->fired[1].frame, recorder->fired[2].frame);
  // Nine steps of 0.1 s take the clip from 0.2 s past its end at 1.0 s, with a step to spare for
  // rounding.
  for (int i = 0; i < 9; ++i) runtime.Frame(0.1f);
  EXPECT_EQ(recorder->Names().back(), "End");
  EXPECT_EQ(animator->currentStateName(), "Idle");
  EXPECT_EQ(recorder->fired.size(), 4u) << "a clip that has ended fires nothing more";
}

TEST_F(AnimatorTest, LoopingStateFiresItsEventsOnEveryPassEvenWithinOneFrame) {
  auto d = std::make_shared<anim::ControllerDef>("Loop");
  const int spin = d->AddState(State("Spin", 0.25f, true));
  d->AddEvent(spin, 0.0f, "Start");
  d->AddEvent(spin, 0.125f, "Half");
  // The swap happens on the same animator, so the recorder from SetUp keeps receiving the events.
  animator->SetController(d);
  animator->SetSpeed(10.0f);
  runtime.Frame(0.1f);  // 1 s of clip: four passes in one advance
  const std::vector<std::string> four = {"Start", "Half", "Start", "Half", "Start", "Half", "Start", "Half"};
  std::vector<std::string> got = recorder->Names();
  // One second lands exactly on the border between the fourth and fifth pass, where a further
  // "Start" may or may not be due. Only the first eight names are compared.
  ASSERT_GE(got.size(), four.size());
  got.resize(four.size());
  EXPECT_EQ(got, four);
  EXPECT_GE(animator->loopCount(), 4);
  EXPECT_LT(animator->normalizedTime(), 1.0f);
}

// What a trigger for the state already playing does, per transition setting.
struct SelfCase {
  // Setting given to the transition from any state into "Hit".
  anim::ToSelf toSelf;
  // Whether the second "Hit" trigger is cleared although the state is already playing.
  bool consumed;
  // Whether the clip goes back to its start.
  bool restarted;
};

// SetUp still builds the small controller first; the test then replaces it with one that has the
// transition under test.
class AnyStateToSelfTest : public AnimatorTest, public ::testing::WithParamInterface<SelfCase> {};

TEST_P(AnyStateToSelfTest, AnyStateTransitionIntoTheCurrentStateFollowsItsSetting) {
  auto d = std::make_shared<anim::ControllerDef>("Any");
  d->AddState(State("Idle", 1.0f, true));
  const int hit = d->AddState(State("Hit", 2.0f, false));
  d->AddTriggerTransition(anim::kAnyState, hit, "Hit", GetParam().toSelf);
  animator->SetController(d);
  animator->SetTrigger("Hit");
  runtime.RunFrames(1);
  ASSERT_EQ(animator->currentStateName(), "Hit") << "fires from any state";
  // About 0.5 s into a 2 s clip, so "Hit" is still playing when the trigger comes again. A restart
  // then leaves the time near 0.017 s, and running on takes it to about 0.53 s; the limits below
  // tell the two apart.
  runtime.RunFrames(30);
  const float before = animator->stateTime();
  animator->SetTrigger("Hit");
  runtime.RunFrames(1);
  EXPECT_EQ(animator->currentStateName(), "Hit");
  EXPECT_EQ(animator->IsTriggerSet("Hit"), !GetParam().consumed);
  if (GetParam().restarted)
    EXPECT_LT(animator->stateTime(), 0.05f);
  else
    EXPECT_GT(animator->stateTime(), before);
}

// Never leaves the trigger waiting, Restart uses it up and rewinds the clip, and Continue uses it
// up but lets the clip run on.
INSTANTIATE_TEST_SUITE_P(Settings, AnyStateToSelfTest,
                         ::testing::Values(SelfCase{anim::ToSelf::Never, false, false},
                                           SelfCase{anim::ToSelf::Restart, true, true},
                                           SelfCase{anim::ToSelf::Continue, true, false}));

TEST_F(AnimatorTest, PlayStartsANamedStateFromItsStart) {
  animator->SetTrigger("Shoot");
  runtime.RunFrames(20);
  ASSERT_EQ(animator->currentStateName(), "Shot");
  EXPECT_TRUE(animator->Play("Shot"));
  EXPECT_FLOAT_EQ(animator->stateTime(), 0.0f);
  // The first 20 frames, 0.33 s, already fired A, B and C; they must not count for the replay.
  recorder->fired.clear();
  // 7 frames are 0.117 s: past "A" at 0.1 s but short of "B" at 0.15 s.
  runtime.RunFrames(7);
  EXPECT_EQ(recorder->Names(), (std::vector<std::string>{"A"})) << "events of the replayed clip fire again";

  EXPECT_TRUE(animator->Play("Run"));  // no transition leads there from Shot; Play ignores them
  EXPECT_EQ(animator->currentStateName(), "Run");
  EXPECT_FALSE(animator->Play("Nowhere"));
  EXPECT_EQ(animator->currentStateName(), "Run");
}

TEST_F(AnimatorTest, FloatConditionsDriveTransitionsBothWays) {
  auto d = std::make_shared<anim::ControllerDef>("Floats");
  const int rest = d->AddState(State("Rest", 1.0f, true));
  const int up = d->AddState(State("Up", 1.0f, true));
  // The returned index is what the float conditions below refer to; 0.25 is the value the float
  // has before anyone sets it.
  const int lift = d->AddFloat("Lift", 0.25f);
  anim::TransitionDef go;
  go.from = rest;
  go.to = up;
  // No trigger is named, so the comparison alone drives the transition.
  go.floats = {{lift, anim::Compare::Greater, 0.5f}};
  d->AddTransition(go);
  anim::TransitionDef back;
  back.from = up;
  back.to = rest;
  back.floats = {{lift, anim::Compare::Less, 0.5f}};
  d->AddTransition(back);
  animator->SetController(d);

  EXPECT_FLOAT_EQ(animator->GetFloat("Lift"), 0.25f) << "starts at its default";
  EXPECT_FLOAT_EQ(animator->GetFloat("Missing"), 0.0f);
  animator->SetFloat("Lift", 0.5f);  // not above the threshold
  runtime.RunFrames(2);
  EXPECT_EQ(animator->currentStateName(), "Rest");
  animator->SetFloat("Lift", 1.0f);
  runtime.RunFrames(1);
  EXPECT_EQ(animator->currentStateName(), "Up");
  EXPECT_FLOAT_EQ(animator->GetFloat("Lift"), 1.0f);
  animator->SetFloat("Lift", 0.0f);
  runtime.RunFrames(1);
  EXPECT_EQ(animator->currentStateName(), "Rest");
}

TEST_F(AnimatorTest, AnEventThatDeactivatesTheObjectStopsTheRestAndReactivationStartsOver) {
  recorder->deactivateOn = "B";
  animator->SetTrigger("Shoot");
  runtime.RunFrames(1);
  animator->SetTrigger("Unused");
  // The clip stands at about 0.117 s after this frame, so "A" has fired. The next one ends near
  // 0.217 s, past both "B" and "C".
  runtime.Frame(0.1f);
  runtime.Frame(0.1f);  // passes B and C; B deactivates
  EXPECT_FALSE(object->activeSelf());
  EXPECT_EQ(recorder->Names(), (std::vector<std::string>{"A", "B"}));
  object->SetActive(true);
  // Checked before another frame runs: activation itself puts the animator back in its default
  // state.
  EXPECT_EQ(animator->currentStateName(), "Idle");
  EXPECT_FLOAT_EQ(animator->stateTime(), 0.0f);
  EXPECT_FALSE(animator->IsTriggerSet("Unused")) << "triggers are cleared on activation";
  // Two seconds would be long enough for "C" and "End" to appear if the old clip were still
  // running.
  runtime.RunFrames(120);
  EXPECT_EQ(recorder->fired.size(), 2u);
}

TEST_F(AnimatorTest, AnEventThatPlaysAnotherStateEndsTheOldClipsEvents) {
  recorder->playOn = "A";
  recorder->playState = "Run";
  animator->SetTrigger("Shoot");
  // Reaches 0.1 s, where "A" fires and the recorder calls Play from inside the callback. The two
  // frames after it would have taken Shot past "B" and "C".
  runtime.Frame(0.1f);
  runtime.Frame(0.1f);
  runtime.Frame(0.1f);
  EXPECT_EQ(recorder->Names(), (std::vector<std::string>{"A"}));
  EXPECT_EQ(animator->currentStateName(), "Run");
}

TEST_F(AnimatorTest, ClipTimeIsScaledGameTimeTimesSpeed) {
  animator->SetTrigger("Run");
  runtime.RunFrames(1);
  const float t0 = animator->stateTime();
  runtime.time().timeScale = 0.0f;
  runtime.RunFrames(30);
  EXPECT_FLOAT_EQ(animator->stateTime(), t0) << "paused game, paused clip";
  runtime.time().timeScale = 1.0f;
  animator->SetSpeed(2.0f);
  // 0.1 s at speed 2 adds 0.2 s of clip, which stays within Run's 0.5 s, so the loop does not
  // wrap.
  runtime.Frame(0.1f);
  EXPECT_NEAR(animator->stateTime(), t0 + 0.2f, 1e-5f);
  // A negative speed is stored as 0; clips do not run backwards.
  animator->SetSpeed(-1.0f);
  EXPECT_FLOAT_EQ(animator->speed(), 0.0f);
}

TEST_F(AnimatorTest, UnknownNamesAndAMissingControllerAreHarmless) {
  animator->SetTrigger("Nope");
  animator->SetFloat("Nope", 1.0f);
  runtime.RunFrames(2);
  EXPECT_EQ(animator->currentStateName(), "Idle");

  rt::GameObject& bare = runtime.CreateObject("bare");
  // Without a controller the animator still runs its frames: it has an empty state name, Play
  // reports failure and floats read as 0.
  auto& empty = bare.AddComponent<anim::Animator>();
  empty.SetTrigger("Idle");
  EXPECT_FALSE(empty.Play("Idle"));
  runtime.RunFrames(2);
  EXPECT_EQ(empty.currentStateName(), "");
  EXPECT_FLOAT_EQ(empty.GetFloat("IdleState"), 0.0f);
}

}  // namespace
