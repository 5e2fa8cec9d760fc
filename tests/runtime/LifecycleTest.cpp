// The runtime's life-cycle and activation rules, as the game relies on them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/runtime/Runtime.h"

namespace {

// Where every Recorder and Switcher writes: the running fixture's event list, set in SetUp and
// null outside a test. It is used without a null check, so life-cycle calls on these components
// must fall between SetUp and TearDown.
std::vector<std::string>* g_events = nullptr;

// Writes "tag:call" for each life-cycle call into one shared list, so the tests can compare order
// across objects as well as counts. The tag comes from the argument given to AddComponent.
struct Recorder : rt::Component {
  std::string tag;
  explicit Recorder(std::string t) : tag(std::move(t)) {}
  void Log(const char* what) { g_events->push_back(tag + ":" + what); }
  void Awake() override { Log("awake"); }
  void OnEnable() override { Log("enable"); }
  void OnDisable() override { Log("disable"); }
  void Start() override { Log("start"); }
  void FixedUpdate() override { Log("fixed"); }
  void Update() override { Log("update"); }
  void OnDestroy() override { Log("destroy"); }
};

class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override { g_events = &events; }
  void TearDown() override { g_events = nullptr; }
  // Matches whole entries, tag included, so "a:fixed" does not count another object's steps.
  size_t Count(const std::string& e) const { return std::count(events.begin(), events.end(), e); }
  std::vector<std::string> events;
  rt::Runtime runtime;
};

// The object is active, so awake and enable have both run by the time AddComponent returns. Start
// waits for the frame, whose 0.02 s is exactly one fixed step, and comes before that step.
TEST_F(LifecycleTest, CreationRunsBeforeFirstActivationAndFirstFramePrecedesFirstFixedStep) {
  rt::GameObject& o = runtime.CreateObject("a");
  o.AddComponent<Recorder>("a");
  EXPECT_EQ(events, (std::vector<std::string>{"a:awake", "a:enable"}));
  runtime.Frame(0.02f);
  // Stops the test here if entries are missing, as the lines below index up to 4.
  ASSERT_GE(events.size(), 5u);
  EXPECT_EQ(events[2], "a:start");
  EXPECT_EQ(events[3], "a:fixed");
  EXPECT_EQ(events[4], "a:update");
}

// A step's calls go in creation order; an object switched on or off by an
// earlier component's step is reached in the same pass only when it comes
// later in that order, and never twice.
struct Switcher : rt::Component {
  // Objects to flip on every fixed step. One listed twice is flipped twice and ends as it began.
  std::vector<rt::GameObject*> toggle;
  void FixedUpdate() override {
    g_events->push_back("switch");
    for (rt::GameObject* o : toggle) o->SetActive(!o->activeSelf());
  }
};

// Creation order is before, host, after, so the switcher's step falls between the two recorders.
// By the time it runs, the walk has passed the first and not yet reached the last.
TEST_F(LifecycleTest, StepsReachObjectsSwitchedDuringTheStepInCreationOrder) {
  rt::GameObject& before = runtime.CreateObject("before");
  before.AddComponent<Recorder>("before");
  rt::GameObject& host = runtime.CreateObject("host");
  Switcher& sw = host.AddComponent<Switcher>();
  rt::GameObject& after = runtime.CreateObject("after");
  after.AddComponent<Recorder>("after");
  runtime.Frame(rt::Time::kFixedStep);  // everything started
  before.SetActive(false);
  after.SetActive(false);
  runtime.Frame(rt::Time::kFixedStep);  // the inactive ones leave the walk at the frame's end

  events.clear();
  sw.toggle = {&before, &after};  // both on again during the switcher's step
  runtime.Frame(rt::Time::kFixedStep);
  EXPECT_EQ(Count("before:fixed"), 0u);  // behind the walk: next step
  EXPECT_EQ(Count("after:fixed"), 1u);   // ahead of it: this step

  events.clear();
  // With nothing left to flip, both objects stay active, and the one missed last time now gets its
  // step.
  sw.toggle.clear();
  runtime.Frame(rt::Time::kFixedStep);
  EXPECT_EQ(Count("before:fixed"), 1u);
  EXPECT_EQ(Count("after:fixed"), 1u);

  // Off and on again within one step keeps its place and is called once.
  events.clear();
  // The two entries turn the object off and straight back on. A single fixed call shows that it
  // neither lost its place in the walk nor was added a second time.
  sw.toggle = {&after, &after};
  runtime.Frame(rt::Time::kFixedStep);
  EXPECT_EQ(Count("after:fixed"), 1u);
  // The object that rejoined late still steps ahead of the switcher: it returned to its place in
  // creation order, not to the end of the walk.
  const std::vector<std::string> order(events.begin(), events.begin() + 2);
  EXPECT_EQ(order, (std::vector<std::string>{"before:fixed", "switch"}));
}

// Adding a component to an inactive object calls nothing, however many frames pass. Awake happens
// once in a component's life, while enable follows each activation: on, off, on gives one awake,
// two enables and one disable.
TEST_F(LifecycleTest, InactiveObjectIsNotCreatedUntilFirstActive) {
  rt::GameObject& o = runtime.CreateObject("a");
  o.SetActive(false);
  o.AddComponent<Recorder>("a");
  runtime.RunFrames(3);
  EXPECT_TRUE(events.empty());
  o.SetActive(true);
  // Both calls ran inside SetActive itself; no frame was needed.
  EXPECT_EQ(events, (std::vector<std::string>{"a:awake", "a:enable"}));
  o.SetActive(false);
  o.SetActive(true);
  EXPECT_EQ(Count("a:awake"), 1u);
  EXPECT_EQ(Count("a:enable"), 2u);
  EXPECT_EQ(Count("a:disable"), 1u);
}

// activeSelf is the object's own switch, and activeInHierarchy also needs its ancestors to be on.
// Switching the parent off leaves the child's own switch alone, which is how the child comes back
// by itself when the parent does.
TEST_F(LifecycleTest, ChildComponentsFollowTheParentsActivation) {
  rt::GameObject& parent = runtime.CreateObject("p");
  rt::GameObject& child = runtime.CreateObject("c", &parent.transform());
  child.AddComponent<Recorder>("c");
  parent.SetActive(false);
  EXPECT_FALSE(child.activeInHierarchy());
  EXPECT_TRUE(child.activeSelf());
  EXPECT_EQ(events.back(), "c:disable");
  parent.SetActive(true);
  EXPECT_TRUE(child.activeInHierarchy());
  EXPECT_EQ(events.back(), "c:enable");
}

TEST_F(LifecycleTest, ReparentingUnderAnInactiveParentDeactivates) {
  rt::GameObject& hidden = runtime.CreateObject("hidden");
  hidden.SetActive(false);
  rt::GameObject& o = runtime.CreateObject("o");
  o.AddComponent<Recorder>("o");
  // Activity is worked out again during SetParent, so the disable call arrives without a frame or
  // a SetActive.
  o.transform().SetParent(&hidden.transform());
  EXPECT_FALSE(o.activeInHierarchy());
  EXPECT_EQ(events.back(), "o:disable");
}

// Awake has already run here, but Start is still owed and is kept until the object is active in a
// frame. The frames spent inactive are not made up afterwards: one 0.02 s frame gives one fixed
// step.
TEST_F(LifecycleTest, InactiveComponentsGetNoStepsAndStartWaitsForActivity) {
  rt::GameObject& o = runtime.CreateObject("a");
  o.AddComponent<Recorder>("a");
  o.SetActive(false);
  runtime.RunFrames(5);
  EXPECT_EQ(Count("a:start"), 0u);
  EXPECT_EQ(Count("a:fixed"), 0u);
  o.SetActive(true);
  runtime.Frame(0.02f);
  EXPECT_EQ(Count("a:start"), 1u);
  EXPECT_EQ(Count("a:fixed"), 1u);
}

// Destroy takes effect before it returns, and takes children with it. From then on the plain C++
// references o, child and rec must not be used; only the Ref handles can still be asked, and they
// read as empty.
TEST_F(LifecycleTest, DestroyRunsDisableThenDestroyAndReferencesReadEmpty) {
  rt::GameObject& o = runtime.CreateObject("a");
  rt::GameObject& child = runtime.CreateObject("b", &o.transform());
  auto& rec = o.AddComponent<Recorder>("a");
  rt::Ref<rt::GameObject> ref(o);
  rt::Ref<rt::GameObject> childRef(child);
  rt::Ref<Recorder> compRef(rec);
  runtime.Destroy(o);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(childRef);
  EXPECT_FALSE(compRef);
  EXPECT_TRUE(ref == nullptr);
  // Only the parent carries a Recorder, so the last two entries are its own: disable, then
  // destroy.
  EXPECT_EQ(events.back(), "a:destroy");
  EXPECT_EQ(events[events.size() - 2], "a:disable");
  EXPECT_EQ(runtime.Find("a"), nullptr);
}

// A handle must not come to mean whatever object later occupies the same storage, so the old one
// is tested only after a new object exists.
TEST_F(LifecycleTest, ReferenceToARecycledSlotStaysEmpty) {
  rt::GameObject& o = runtime.CreateObject("old");
  rt::Ref<rt::GameObject> ref(o);
  runtime.Destroy(o);
  rt::GameObject& fresh = runtime.CreateObject("new");  // may reuse the slot
  EXPECT_FALSE(ref);
  EXPECT_TRUE(rt::Ref<rt::GameObject>(fresh));
}

// The registered function fills in a root that already exists and bears the template's name. It
// reaches the runtime through that root to create children under it.
TEST_F(LifecycleTest, TemplatesBuildConfiguredHierarchiesAndWakeBeforeReturning) {
  runtime.RegisterTemplate("Unit", [](rt::GameObject& root) {
    root.AddComponent<Recorder>("root");
    rt::GameObject& turret = root.runtime().CreateObject("Turret", &root.transform());
    turret.transform().SetLocalPosition({0, 1, 0});
    turret.AddComponent<Recorder>("turret");
  });
  rt::GameObject& parent = runtime.CreateObject("pool");
  parent.transform().SetPosition({10, 0, 0});
  rt::GameObject* u = runtime.Instantiate("Unit", &parent.transform());
  ASSERT_NE(u, nullptr);
  EXPECT_EQ(u->name(), "Unit");
  EXPECT_EQ(events, (std::vector<std::string>{"root:awake", "root:enable", "turret:awake", "turret:enable"}));
  // The turret's local (0, 1, 0) sits under a root at the pool's origin, and the pool is at (10,
  // 0, 0), giving (10, 1, 0).
  EXPECT_EQ(u->transform().GetChild(0)->position(), rt::Vec3(10, 1, 0));
  // An unknown template name gives null, so callers must check before using the result.
  EXPECT_EQ(runtime.Instantiate("Nope"), nullptr);
  events.clear();
  // Passing false builds the same hierarchy inactive, so neither the root's nor the turret's
  // component is woken.
  rt::GameObject* inactive = runtime.Instantiate("Unit", nullptr, false);
  EXPECT_TRUE(events.empty());
  EXPECT_FALSE(inactive->activeInHierarchy());
}

// SetEnabled(false) acts on one component alone. The disable entry is the only one after the
// clear, so the following frame gave it neither a fixed step nor an update.
TEST_F(LifecycleTest, DisabledComponentGetsNoCallsButKeepsItsObject) {
  rt::GameObject& o = runtime.CreateObject("a");
  auto& rec = o.AddComponent<Recorder>("a");
  runtime.Frame(0.02f);
  events.clear();
  rec.SetEnabled(false);
  runtime.Frame(0.02f);
  EXPECT_EQ(events, (std::vector<std::string>{"a:disable"}));
  EXPECT_TRUE(o.activeInHierarchy());
}

// Objects belong to the scene that was current when they were created. Unloading everything before
// the new scene removes the first object, spares the kept one, and leaves the new scene's own
// object.
TEST_F(LifecycleTest, ScenesUnloadExceptObjectsKeptAcrossLoads) {
  rt::GameObject& loading = runtime.CreateObject("loading");
  rt::GameObject& sdk = runtime.CreateObject("sdk");
  runtime.KeepAcrossLoads(sdk);
  const int game = runtime.BeginScene();
  runtime.CreateObject("game");
  // Handles are taken before the unload because the plain reference to a destroyed object could
  // not be tested afterwards.
  rt::Ref<rt::GameObject> l(loading), s(sdk);
  runtime.UnloadScenesBefore(game);
  EXPECT_FALSE(l);
  EXPECT_TRUE(s);
  EXPECT_NE(runtime.Find("game"), nullptr);
}

// Scale applies first, then rotation, then translation. The child's local (0, 0, 1) is doubled to
// (0, 0, 2), turned to (2, 0, 0) and moved by the parent's (1, 0, 0) to x = 3.
TEST(TransformTest, WorldPlacementThroughParents) {
  rt::Runtime runtime;
  rt::GameObject& p = runtime.CreateObject("p");
  p.transform().SetPosition({1, 0, 0});
  p.transform().SetRotation(rt::Euler({0, 90, 0}));
  p.transform().SetLocalScale({2, 2, 2});
  rt::GameObject& c = runtime.CreateObject("c", &p.transform());
  c.transform().SetLocalPosition({0, 0, 1});
  const rt::Vec3 w = c.transform().position();
  EXPECT_NEAR(w.x, 3.0f, 1e-5f);  // forward of a 90-degree turn is +X
  EXPECT_NEAR(w.z, 0.0f, 1e-5f);
  // True keeps the world placement, so what came from the parent is folded into the child: its
  // local scale goes from 1 to 2 and it still faces +X.
  c.transform().SetParent(nullptr, true);
  EXPECT_NEAR(c.transform().position().x, 3.0f, 1e-5f);
  EXPECT_NEAR(c.transform().localScale().x, 2.0f, 1e-5f);
  EXPECT_NEAR(c.transform().forward().x, 1.0f, 1e-5f);
}

// World placements are cached; every change up the chain must reach them.
TEST(TransformTest, CachedWorldPlacementFollowsAncestorsAndReparenting) {
  rt::Runtime runtime;
  rt::GameObject& a = runtime.CreateObject("a");
  rt::GameObject& b = runtime.CreateObject("b", &a.transform());
  rt::GameObject& c = runtime.CreateObject("c", &b.transform());
  c.transform().SetLocalPosition({0, 0, 1});
  EXPECT_NEAR(c.transform().position().z, 1.0f, 1e-5f);  // read once: now cached
  a.transform().SetPosition({5, 0, 0});
  EXPECT_NEAR(c.transform().position().x, 5.0f, 1e-5f);
  // The turn about Y swings the grandchild's offset of 1 from Z to X, so x goes from 5 to 6.
  a.transform().SetRotation(rt::Euler({0, 90, 0}));
  EXPECT_NEAR(c.transform().position().x, 6.0f, 1e-5f);
  EXPECT_NEAR(c.transform().forward().x, 1.0f, 1e-5f);
  // The middle object's scale stretches that offset from 1 to 3, so x becomes 5 + 3 = 8.
  b.transform().SetLocalScale({3, 3, 3});
  EXPECT_NEAR(c.transform().position().x, 8.0f, 1e-5f);

  rt::GameObject& d = runtime.CreateObject("d");
  d.transform().SetPosition({0, 10, 0});
  // The new parent is unrotated, so the offset points along Z again. It is still 3 long because
  // the middle object keeps its scale, which gives (0, 10, 3).
  b.transform().SetParent(&d.transform(), false);  // keeps local placement
  EXPECT_NEAR(c.transform().position().y, 10.0f, 1e-5f);
  EXPECT_NEAR(c.transform().position().z, 3.0f, 1e-5f);
  // The version is compared without touching the grandchild itself: a move two levels up must show
  // in it, or code that watches it would keep stale placements.
  const uint32_t before = c.transform().version();
  d.transform().SetPosition({0, 20, 0});
  EXPECT_NE(c.transform().version(), before);
  EXPECT_NEAR(c.transform().TransformPoint({0, 0, 0}).y, 20.0f, 1e-5f);
}

// Local matrices and inverse world matrices are cached too. Reparenting can
// leave a transform's own change count where it was (the new chain's counts
// make up the difference), so the local cache must not trust it; and a world
// placement set under a parent must use the parent's latest inverse.
TEST(TransformTest, CachedLocalAndInverseMatricesFollowReparentingAndMoves) {
  rt::Runtime runtime;
  rt::GameObject& a = runtime.CreateObject("a");
  rt::GameObject& b = runtime.CreateObject("b");
  a.transform().SetPosition({1, 0, 0});
  b.transform().SetPosition({0, 5, 0});
  b.transform().SetPosition({0, 7, 0});  // one change more than a
  rt::GameObject& c = runtime.CreateObject("c", &a.transform());
  c.transform().SetLocalPosition({0, 0, 2});
  EXPECT_NEAR(c.transform().TransformPoint({0, 0, 0}).x, 1.0f, 1e-5f);  // caches c's local matrix
  // Keeping the world point (1, 0, 2) under a parent at (0, 7, 0) needs a new local position of
  // (1, -7, 2). Using the cached local matrix for (0, 0, 2) instead would put the point at (0, 7,
  // 2).
  c.transform().SetParent(&b.transform(), true);
  const rt::Vec3 kept = c.transform().TransformPoint({0, 0, 0});
  EXPECT_NEAR(kept.x, 1.0f, 1e-5f);
  EXPECT_NEAR(kept.y, 0.0f, 1e-5f);
  EXPECT_NEAR(kept.z, 2.0f, 1e-5f);

  c.transform().SetPosition({4, 4, 4});  // caches b's inverse
  b.transform().SetPosition({0, -3, 0});
  // With the parent now at y = -3, a world y of 4 needs a local y of 7. The inverse cached when
  // the parent stood at 7 would give -3.
  c.transform().SetPosition({4, 4, 4});
  EXPECT_NEAR(c.transform().localPosition().y, 7.0f, 1e-5f);
  EXPECT_NEAR(c.transform().position().y, 4.0f, 1e-5f);
  // The combined setter follows the same rule: 2 - (-3) = 5.
  c.transform().SetPositionAndRotation({2, 2, 2}, rt::Euler({0, 90, 0}));
  EXPECT_NEAR(c.transform().localPosition().y, 5.0f, 1e-5f);
  EXPECT_NEAR(c.transform().forward().x, 1.0f, 1e-5f);
}

// Forward is +Z before turning. The direction need not have unit length: (1, 0, 1) comes back as
// (0.707, 0, 0.707).
TEST(TransformTest, LookRotationPointsForwardAlongDirection) {
  const rt::Quat q = rt::LookRotation({1, 0, 1});
  const rt::Vec3 f = q * rt::Vec3(0, 0, 1);
  EXPECT_NEAR(f.x, 0.70710678f, 1e-5f);
  EXPECT_NEAR(f.z, 0.70710678f, 1e-5f);
  EXPECT_NEAR(rt::EulerAngles(rt::Euler({0, 45, 0})).y, 45.0f, 1e-3f);
}

// Integer ranges leave out their upper end, while float ranges may reach it. Two generators with
// the same seed must agree draw for draw.
TEST(RandomTest, RangesAndDeterminism) {
  rt::Random a(42), b(42), c(43);
  bool differs = false;
  for (int i = 0; i < 1000; ++i) {
    const int x = a.Range(1, 5);
    EXPECT_EQ(x, b.Range(1, 5));
    EXPECT_GE(x, 1);
    EXPECT_LT(x, 5);
    const float f = a.Range(25.0f, 67.5f);
    EXPECT_EQ(f, b.Range(25.0f, 67.5f));
    EXPECT_GE(f, 25.0f);
    EXPECT_LE(f, 67.5f);
    differs |= c.Range(0, 1000000) != a.Range(0, 1000000);
    // Repeats the draw made from the first generator just above, result unused. Without it the
    // equally seeded pair would fall out of step and the next pass would fail.
    b.Range(0, 1000000);
  }
  EXPECT_TRUE(differs);
  // An empty integer range gives its lower bound.
  EXPECT_EQ(a.Range(3, 3), 3);
}

}  // namespace
