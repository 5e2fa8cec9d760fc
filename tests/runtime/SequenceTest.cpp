// Sequences, delayed calls, time scale and the fixed-step clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/runtime/Runtime.h"

namespace {

// Records what sequences and delayed calls do to their host. The step counter rises only when the
// host gets a fixed step, so it also serves as the clock for the step tests.
struct Host : rt::Component {
  std::vector<std::string> log;
  int fixedSteps = 0;
  int calls = 0;
  void FixedUpdate() override { ++fixedSteps; }
  void Ping() { ++calls; }
};

// The sequence keeps the host by reference across its wait, so the host must outlive it.
rt::Sequence WaitThenMark(Host& h, float seconds) {
  h.log.push_back("begin");
  co_await rt::WaitSeconds{seconds};
  h.log.push_back("after-wait");
}

// Logs the host's step count at each resumption, which shows whether a sequence resumes before or
// after the host's own FixedUpdate.
rt::Sequence StepLoop(Host& h, int steps) {
  for (int i = 0; i < steps; ++i) {
    h.log.push_back("step@" + std::to_string(h.fixedSteps));
    co_await rt::NextFixedStep{};
  }
  h.log.push_back("done");
}

rt::Sequence FrameThenEnd(Host& h) {
  co_await rt::NextFrame{};
  h.log.push_back("frame@" + std::to_string(h.runtime().time().frameCount));
  co_await rt::EndOfFrame{};
  h.log.push_back("end@" + std::to_string(h.runtime().time().frameCount));
}

// The order of these members matters: the object is created from the runtime and the host from the
// object, so each must be initialised after the one it uses.
struct SequenceTest : ::testing::Test {
  rt::Runtime runtime;
  rt::GameObject& obj = runtime.CreateObject("host");
  Host& host = obj.AddComponent<Host>();
};

TEST_F(SequenceTest, StartingRunsToTheFirstWait) {
  host.StartSequence(WaitThenMark(host, 1.0f));
  EXPECT_EQ(host.log, std::vector<std::string>{"begin"});
  EXPECT_EQ(host.RunningSequenceCount(), 1u);
}

// The checks fall on either side of the 0.5 s wait, at 0.45 s and 0.55 s, leaving room for time
// moving in whole frames. A finished sequence leaves the running count.
TEST_F(SequenceTest, WaitSecondsUsesScaledTime) {
  host.StartSequence(WaitThenMark(host, 0.5f));
  runtime.RunSeconds(0.45f);
  EXPECT_EQ(host.log.size(), 1u);
  runtime.RunSeconds(0.1f);
  EXPECT_EQ(host.log.back(), "after-wait");
  EXPECT_EQ(host.RunningSequenceCount(), 0u);
}

// At scale 0, two seconds of real time bring no fixed step and do not shorten the wait. Back at
// scale 1, the 0.1 s wait runs out within the next 0.2 s.
TEST_F(SequenceTest, TimeScaleZeroStopsFixedStepsAndWaits) {
  host.StartSequence(WaitThenMark(host, 0.1f));
  runtime.time().timeScale = 0.0f;
  const int before = host.fixedSteps;
  runtime.RunSeconds(2.0f);
  EXPECT_EQ(host.fixedSteps, before);
  EXPECT_EQ(host.log.size(), 1u);
  runtime.time().timeScale = 1.0f;
  runtime.RunSeconds(0.2f);
  EXPECT_EQ(host.log.back(), "after-wait");
}

TEST_F(SequenceTest, FixedStepsAccumulateAndFrameTimeIsCapped) {
  runtime.Frame(0.02f);
  runtime.Frame(0.05f);  // 0.05: two steps and 0.01 left over
  runtime.Frame(0.01f);  // 0.02 now: one step
  EXPECT_EQ(host.fixedSteps, 4);
  runtime.Frame(5.0f);   // a long stall counts as 0.1 s: five steps
  EXPECT_EQ(host.fixedSteps, 9);
  runtime.time().timeScale = 2.0f;
  // Scale 2 turns a 0.02 s frame into 0.04 s of game time, hence two steps, from 9 to 11.
  runtime.Frame(0.02f);
  EXPECT_EQ(host.fixedSteps, 11);
  EXPECT_EQ(runtime.time().fixedStepCount, 11u);
}

// The first entry is logged on starting, at count 0. Each later resumption follows the host's own
// step, so it sees 1, then 2, and the third ends the loop. The 0.04 s frame resumes it twice, so
// the wait is per step and not per frame.
TEST_F(SequenceTest, NextFixedStepResumesOncePerStepAfterTheStep) {
  runtime.Frame(0.0f);  // let Start run so the host counts steps
  host.StartSequence(StepLoop(host, 3));
  runtime.Frame(0.04f);  // two steps
  runtime.Frame(0.02f);
  EXPECT_EQ(host.log, (std::vector<std::string>{"step@0", "step@1", "step@2", "done"}));
}

// One frame carries the sequence through both waits, and the count already reads 1 during the
// first frame. At 0.016 s the frame is shorter than a fixed step, so neither wait depends on one.
TEST_F(SequenceTest, NextFrameAndEndOfFrame) {
  host.StartSequence(FrameThenEnd(host));
  runtime.Frame(0.016f);
  EXPECT_EQ(host.log, (std::vector<std::string>{"frame@1", "end@1"}));
}

// Covers a timed wait and a step wait. Deactivation drops both for good: switching the host back
// on does not revive them.
TEST_F(SequenceTest, DeactivatingTheHostEndsSequencesWithoutTheirRemainder) {
  host.StartSequence(WaitThenMark(host, 0.1f));
  host.StartSequence(StepLoop(host, 100));
  obj.SetActive(false);
  EXPECT_EQ(host.RunningSequenceCount(), 0u);
  obj.SetActive(true);
  runtime.RunSeconds(1.0f);
  EXPECT_EQ(std::count(host.log.begin(), host.log.end(), "after-wait"), 0);
  EXPECT_EQ(std::count(host.log.begin(), host.log.end(), "done"), 0);
}

// Switching the host off must not free this sequence while it is still running, as the line after
// still uses its frame. It can be dropped only once it suspends again.
rt::Sequence DeactivateSelfMidway(Host& h) {
  h.log.push_back("a");
  co_await rt::NextFixedStep{};
  h.gameObject().SetActive(false);  // the host stops itself inside its own sequence
  h.log.push_back("b");             // runs: it is the same resumption
  co_await rt::NextFixedStep{};
  h.log.push_back("never");
}

TEST_F(SequenceTest, ASequenceThatDeactivatesItsHostNeverResumesAgain) {
  host.StartSequence(DeactivateSelfMidway(host));
  runtime.RunSeconds(0.2f);
  EXPECT_EQ(host.log, (std::vector<std::string>{"a", "b"}));
  obj.SetActive(true);
  runtime.RunSeconds(0.2f);
  EXPECT_EQ(host.log.size(), 2u);
}

TEST_F(SequenceTest, StopAllSequencesEndsThemAndStartOnInactiveHostDoesNothing) {
  host.StartSequence(WaitThenMark(host, 0.1f));
  host.StopAllSequences();
  runtime.RunSeconds(0.5f);
  EXPECT_EQ(host.log, std::vector<std::string>{"begin"});
  obj.SetActive(false);
  // Calling the sequence function runs none of its body; StartSequence does that. On an inactive
  // host it returns a false value and the body never begins, so no second "begin" is logged.
  EXPECT_FALSE(host.StartSequence(WaitThenMark(host, 0.1f)));
  EXPECT_EQ(host.log.size(), 1u);
}

// The call is still pending at 0.4 s, has happened by 0.6 s and does not repeat in the second
// after. A new one is cancelled by switching off, even though the host is back on before it falls
// due.
TEST_F(SequenceTest, DelayedCallsRunOnceAndAreCancelledByDeactivation) {
  host.Invoke<&Host::Ping>(0.5f);
  runtime.RunSeconds(0.4f);
  EXPECT_EQ(host.calls, 0);
  runtime.RunSeconds(0.2f);
  EXPECT_EQ(host.calls, 1);
  runtime.RunSeconds(1.0f);
  EXPECT_EQ(host.calls, 1);
  host.Invoke<&Host::Ping>(0.5f);
  obj.SetActive(false);
  obj.SetActive(true);
  runtime.RunSeconds(1.0f);
  EXPECT_EQ(host.calls, 1);
}

// The hooks write to a local list by reference, so no frame may run after this body returns. A
// 0.02 s frame holds exactly one fixed step, so the phases tied to it show up once.
TEST_F(SequenceTest, HooksRunInFramePhaseOrder) {
  std::vector<std::string> order;
  runtime.AddHook(rt::Phase::Input, [&](rt::Runtime&) { order.push_back("input"); });
  runtime.AddHook(rt::Phase::AfterFixedUpdate, [&](rt::Runtime&) { order.push_back("nav"); });
  runtime.AddHook(rt::Phase::Physics, [&](rt::Runtime&) { order.push_back("physics"); });
  runtime.AddHook(rt::Phase::Pointer, [&](rt::Runtime&) { order.push_back("pointer"); });
  runtime.AddHook(rt::Phase::LateFrame, [&](rt::Runtime&) { order.push_back("late"); });
  runtime.AddHook(rt::Phase::Render, [&](rt::Runtime&) { order.push_back("render"); });
  runtime.Frame(0.02f);
  EXPECT_EQ(order, (std::vector<std::string>{"input", "nav", "physics", "pointer", "late", "render"}));
}

}  // namespace
