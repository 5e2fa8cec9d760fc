// Services registration, the object pool and the content files' validation.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Content.h"
#include "core/ObjectPooling.h"
#include "core/Singleton.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"

namespace game {
namespace {

// A minimal service with creation work of its own. Its Awake calls the base first, since that is
// where registration happens, and then counts, so a test can see that the work ran even when the
// place was taken.
struct Service : Singleton<Service> {
  int ownCreationWork = 0;

 protected:
  void Awake() override {
    Singleton<Service>::Awake();
    ++ownCreationWork;
  }
};

TEST(SingletonTest, RegistersFirstKeepsItAndReplacesADestroyedOne) {
  rt::Runtime runtime;
  EXPECT_EQ(Service::Find(runtime), nullptr);
  rt::GameObject& a = runtime.CreateObject("a");
  Service& first = a.AddComponent<Service>();
  EXPECT_EQ(Service::Find(runtime), &first);
  EXPECT_EQ(&Service::Of(runtime), &first);
  rt::GameObject& b = runtime.CreateObject("b");
  Service& second = b.AddComponent<Service>();
  EXPECT_EQ(Service::Find(runtime), &first);
  EXPECT_EQ(second.ownCreationWork, 1);  // it still runs its own creation work
  // Destroying the registered service frees the place at once, without a frame. The second one is
  // still alive but does not move up; only a service created later fills the place.
  runtime.Destroy(a);
  EXPECT_EQ(Service::Find(runtime), nullptr);
  rt::GameObject& c = runtime.CreateObject("c");
  Service& third = c.AddComponent<Service>();
  EXPECT_EQ(Service::Find(runtime), &third);
  runtime.Destroy(c);
}

TEST(SingletonTest, EachRuntimeHasItsOwn) {
  // Both runtimes are alive together, so a registry shared by the whole process would show the
  // first service in the second runtime.
  rt::Runtime one;
  Service& mine = one.CreateObject("a").AddComponent<Service>();
  rt::Runtime other;
  EXPECT_EQ(Service::Find(other), nullptr);
  Service& theirs = other.CreateObject("a").AddComponent<Service>();
  EXPECT_EQ(Service::Find(one), &mine);
  EXPECT_EQ(Service::Find(other), &theirs);
}

TEST(SingletonDeathTest, OfWithoutOneStopsWithAMessageSayingWhatToAdd) {
  // In this style the child process runs the test binary again from its start up to the death
  // statement, instead of going on from a fork of the current state.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // No death tests where there are no child processes (the web build under node).
  rt::Runtime runtime;
  EXPECT_DEATH_IF_SUPPORTED(Service::Of(runtime),
                            "No Service in this runtime: add the component to an active object first");
}

struct Marker : rt::Component {};

// Sets up a pool with two entries of the same name, so a test can tell that lookups by name stop
// at the first.
class PoolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    runtime.RegisterTemplate("Coin", [](rt::GameObject& root) { root.AddComponent<Marker>(); });
    rt::GameObject& parent = runtime.CreateObject("Pool");
    rt::GameObject& holder = runtime.CreateObject("ObjectPooling");
    // The component wakes as soon as it is added to an active object, which would be before its
    // parent and entries are set. Keeping the holder inactive delays that until SetActive(true)
    // below.
    holder.SetActive(false);
    pool = &holder.AddComponent<ObjectPooling>();
    pool->objectParent = rt::Ref<rt::Transform>(parent.transform());
    pool->objectToPool.push_back(ObjectToPool{"FlyCoin", "Coin", {}});
    pool->objectToPool.push_back(ObjectToPool{"FlyCoin", "Coin", {}});  // later duplicates are never used
    holder.SetActive(true);
    // Set after the pool has woken, so lines holds only what is logged from here on.
    rt::log::SetSink([this](std::string_view l) { lines.emplace_back(l); });
  }
  void TearDown() override {
    // The sink captured this fixture, so it has to be removed before the fixture is gone; a later
    // log line would write into a destroyed vector.
    rt::log::SetSink(nullptr);
    runtime.Destroy(*runtime.Find("ObjectPooling"));
  }
  rt::Runtime runtime;
  ObjectPooling* pool = nullptr;
  std::vector<std::string> lines;
};

TEST_F(PoolTest, PreCreatesOneInactiveInstancePerEntry) {
  ASSERT_EQ(pool->objectToPool[0].allObjects.size(), 1u);
  EXPECT_FALSE(pool->objectToPool[0].allObjects[0]->activeSelf());
  EXPECT_EQ(pool->objectToPool[0].allObjects[0]->transform().parent(), pool->objectParent.get());
}

TEST_F(PoolTest, FreeInstancesAreReusedInCreationOrderAndNewOnesMadeOnDemand) {
  // With false the instance is handed out but not activated. It still counts as free, so the next
  // call returns the same one; true activates it and takes it out of the free ones.
  rt::GameObject* peek1 = pool->GetObject("FlyCoin", false);
  rt::GameObject* peek2 = pool->GetObject("FlyCoin", false);
  EXPECT_EQ(peek1, peek2);
  rt::GameObject* a = pool->GetObject("FlyCoin", true);
  EXPECT_EQ(a, peek1);
  // The only instance is active now, so a second one is created and kept in the pool. Once the
  // first is switched off it is found again, while the second stays in use.
  rt::GameObject* b = pool->GetObject("FlyCoin", true);
  EXPECT_NE(a, b);
  EXPECT_EQ(pool->objectToPool[0].allObjects.size(), 2u);
  a->SetActive(false);
  EXPECT_EQ(pool->GetObject("FlyCoin", true), a);
}

TEST_F(PoolTest, AnInstanceUnderAnInactiveParentCountsAsFree) {
  rt::GameObject* a = pool->GetObject("FlyCoin", true);
  rt::GameObject& hidden = runtime.CreateObject("panel");
  // The instance's own active flag stays on. It is free because its parent is off, so the pool
  // must judge by the state in the hierarchy.
  a->transform().SetParent(&hidden.transform());
  hidden.SetActive(false);
  EXPECT_EQ(pool->GetObject("FlyCoin", true), a);
}

TEST_F(PoolTest, UnknownNameLogsAndReturnsNothing) {
  EXPECT_EQ(pool->GetObject("Nope", true), nullptr);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), "No object: Nope");
}

TEST(ObjectTimeDisablerTest, DeactivatesAFixedTimeAfterEachActivation) {
  rt::Runtime runtime;
  rt::GameObject& o = runtime.CreateObject("fx");
  // Switched off before the component is added, so that the first activation, in the loop, already
  // finds the time set to 2 s.
  o.SetActive(false);
  o.AddComponent<ObjectTimeDisabler>().time = 2.0f;
  // 1.9 s and then 2.1 s lie on either side of the 2 s limit. The second round shows that the
  // count starts afresh with each activation.
  for (int round = 0; round < 2; ++round) {
    o.SetActive(true);
    runtime.RunSeconds(1.9f);
    EXPECT_TRUE(o.activeSelf());
    runtime.RunSeconds(0.2f);
    EXPECT_FALSE(o.activeSelf());
  }
}

struct ContentCase {
  const char* name;
  const char* json;
  const char* expected;  // part of the error message
};

class LevelTableErrors : public ::testing::TestWithParam<ContentCase> {};

TEST_P(LevelTableErrors, NameTheFileTheEntryAndTheProblem) {
  // Just one unit name is known here, so these cases do not depend on the shipped catalog.
  const auto isUnit = [](std::string_view n) { return n == "TankLVL1"; };
  try {
    ParseLevelTable(GetParam().json, "levels.json", isUnit);
    // FAIL records the failure and returns; it does not throw, so the handler below does not take
    // it for a refusal.
    FAIL() << "accepted";
  } catch (const ContentError& e) {
    EXPECT_NE(std::string(e.what()).find(GetParam().expected), std::string::npos) << e.what();
    EXPECT_EQ(std::string(e.what()).rfind("levels.json: ", 0), 0u) << e.what();
  }
}

// The tables are cut down to one location and at most one level, so the message can be traced to
// one mistake: UnknownLocation, for example, lists only "A" while its level asks for "B".
INSTANTIATE_TEST_SUITE_P(
    Cases, LevelTableErrors,
    ::testing::Values(
        ContentCase{"NotJson", "{", "not valid JSON"},
        ContentCase{"NoLevels", R"({"locations":[{"name":"A","theme":"t","music":"m"}]})", "missing field 'levels'"},
        ContentCase{"UnknownUnit",
                    R"({"locations":[{"name":"A","theme":"t","music":"m"}],"levels":[{"location":"A","statsMultiplier":1,"squads":[["TankLVL9x"]]}]})",
                    "levels[0] (level 1).squads[0][0]: unknown unit name 'TankLVL9x'"},
        ContentCase{"UnknownLocation",
                    R"({"locations":[{"name":"A","theme":"t","music":"m"}],"levels":[{"location":"B","statsMultiplier":1,"squads":[["TankLVL1"]]}]})",
                    "location 'B' is not listed"},
        ContentCase{"BadMultiplier",
                    R"({"locations":[{"name":"A","theme":"t","music":"m"}],"levels":[{"location":"A","statsMultiplier":"x","squads":[["TankLVL1"]]}]})",
                    "statsMultiplier: must be a number"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ContentFilesTest, ShippedTablesAreValid) {
  // A refused file throws out of the test body, which GoogleTest reports as a failure, so loading
  // is itself part of the check.
  const SceneTuning t = LoadSceneTuning(ContentDirectory() + "/scene.json");
  EXPECT_GE(t.anchorsPerFamily, 16);
  // Slot numbers count from 1 here, as in the save.
  for (int n = 1; n <= 16; ++n) EXPECT_GT(glm::length(t.SlotPosition(n)), 0.1f);
  const LevelTable table = LoadLevelTable(ContentDirectory() + "/levels.json", nullptr);
  // A lower bound, so levels can be added without changing this test. The wrapping test in
  // ProgressTest.cpp does need exactly 30, because it expects level 33 to become 3.
  EXPECT_GE(table.levels.size(), 30u);
  EXPECT_GE(table.locations.size(), 5u);
}

}  // namespace
}  // namespace game
