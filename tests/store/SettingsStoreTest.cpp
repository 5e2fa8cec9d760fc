/*
 * Drives SettingsStore through a real settings.json in a scratch directory, covering loading,
 * saving after a set, setting damaged files aside and recovering from failed writes. The fixture
 * collects log lines in `logged`, which lets tests check that trouble is reported and that a
 * missing file is not. Durability is checked by opening a second store on the same directory,
 * since the first would answer from memory. Failed writes are simulated with the process-wide
 * crash hook, which has to be cleared before a later write can succeed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/runtime/Log.h"
#include "platform/store/AtomicFile.h"
#include "platform/store/SettingsStore.h"
#include "tests/store/StoreTestSupport.h"

namespace {

class SettingsStoreTest : public storetest::TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    rt::log::SetQuiet(true);
    // The sink captures `this`, so it must be removed before the fixture is destroyed.
    rt::log::SetSink([this](std::string_view line) { logged.emplace_back(line); });
  }
  void TearDown() override {
    rt::log::SetSink(nullptr);
    rt::log::SetQuiet(false);
    // Also cleared here because a failed ASSERT leaves the test body early, and a hook left in
    // place would make writes fail in later tests.
    store::SetCrashHookForTesting(nullptr);
    TempDirTest::TearDown();
  }
  std::vector<std::string> logged;
};

TEST_F(SettingsStoreTest, MissingFileIsAnEmptyStoreAndNothingIsWrittenUntilASet) {
  store::SettingsStore s(dir());
  EXPECT_FALSE(s.HasKey("sound"));
  EXPECT_EQ(s.GetInt("sound"), 0);
  EXPECT_EQ(s.GetInt("sound", 7), 7);
  EXPECT_FALSE(exists("settings.json"));
  EXPECT_TRUE(logged.empty());
}

TEST_F(SettingsStoreTest, EverySetIsOnDiskInSortedOrder) {
  {
    store::SettingsStore s(dir());
    EXPECT_TRUE(s.SetInt("vibration", 1));
    EXPECT_TRUE(s.SetInt("TankLVL2", 1));
    EXPECT_TRUE(s.SetInt("have_new_card_tank", -3));
    EXPECT_TRUE(s.SetInt("vibration", 0));
    // The stored 0 must win over the fallback 5; a store that took zero for a missing key would
    // return 5.
    EXPECT_EQ(s.GetInt("vibration", 5), 0);
  }
  // The order is by byte value, so the capital T comes before the lower-case keys. The second set
  // of "vibration" replaces its entry rather than adding another.
  EXPECT_EQ(storetest::ReadText(path("settings.json")),
            "{\n  \"TankLVL2\": 1,\n  \"have_new_card_tank\": -3,\n  \"vibration\": 0\n}\n");
  EXPECT_EQ(storetest::CountTemporaryFiles(dir(), "settings.json"), 0);

  const store::SettingsStore reopened(dir());
  EXPECT_TRUE(reopened.HasKey("vibration"));
  EXPECT_EQ(reopened.GetInt("vibration", 5), 0);
  EXPECT_EQ(reopened.GetInt("have_new_card_tank"), -3);
}

TEST_F(SettingsStoreTest, MissingDataDirectoryIsCreatedOnTheFirstSet) {
  // Neither "a" nor "b" exists yet, so the first set has to create two levels.
  const std::string nested = (path("a") / "b").string();
  store::SettingsStore s(nested);
  EXPECT_TRUE(s.SetInt("sound", 1));
  EXPECT_EQ(store::SettingsStore(nested).GetInt("sound"), 1);
}

class UnreadableSettings : public SettingsStoreTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(UnreadableSettings, AreKeptAsideLoggedOnceAndTheStoreStartsEmpty) {
  storetest::WriteBytes(path("settings.json"), GetParam());
  store::SettingsStore s(dir());
  EXPECT_TRUE(s.Values().empty());
  EXPECT_FALSE(exists("settings.json"));
  // The content must be moved unchanged, including the empty file, which counts as unreadable and
  // not as an empty store.
  EXPECT_EQ(storetest::ReadText(path("settings.json.corrupt")), GetParam());
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_NE(logged[0].find("settings.json.corrupt"), std::string::npos) << logged[0];
}

// 4294967296 is 2 to the power 32, which would become 0 if it were cut to 32 bits instead of
// refused.
INSTANTIATE_TEST_SUITE_P(Contents, UnreadableSettings,
                         ::testing::Values("", "{\"sound\":1", "[1,2]", "{\"sound\":\"on\"}", "{\"sound\":1.5}",
                                           "{\"sound\":4294967296}", "\xff\xfe{}"));

TEST_F(SettingsStoreTest, AnEarlierCorruptFileIsNeverOverwritten) {
  // Opening the store moves the junk away, so the next round writes a new settings.json. The names
  // tried are .corrupt, then .corrupt.1, then .corrupt.2.
  for (const char* junk : {"first", "second", "third"}) {
    storetest::WriteBytes(path("settings.json"), junk);
    store::SettingsStore s(dir());
  }
  EXPECT_EQ(storetest::ReadText(path("settings.json.corrupt")), "first");
  EXPECT_EQ(storetest::ReadText(path("settings.json.corrupt.1")), "second");
  EXPECT_EQ(storetest::ReadText(path("settings.json.corrupt.2")), "third");
}

TEST_F(SettingsStoreTest, CrashBeforeTheRenameLeavesThePreviousFile) {
  store::SettingsStore s(dir());
  ASSERT_TRUE(s.SetInt("first_tutorial", 1));
  // Returning true makes the write stop as if the process had died there.
  store::SetCrashHookForTesting([](const std::string&) { return true; });
  EXPECT_FALSE(s.SetInt("sound", 0));
  store::SetCrashHookForTesting(nullptr);

  const store::SettingsStore reopened(dir());
  EXPECT_EQ(reopened.Values(), (store::SettingsMap{{"first_tutorial", 1}}));
  EXPECT_EQ(logged.size(), 1u);  // the failed write
}

TEST_F(SettingsStoreTest, TheSameValueAgainWritesNothingUnlessTheLastWriteFailed) {
  store::SettingsStore s(dir());
  ASSERT_TRUE(s.SetInt("sound", 1));
  // Marks the file, so a rewrite would show.
  storetest::WriteBytes(path("settings.json"), "{\"sound\": 1, \"marked\": 1}");
  // Succeeds without touching the file, so the marker is still there on the next line.
  EXPECT_TRUE(s.SetInt("sound", 1));
  EXPECT_EQ(storetest::ReadText(path("settings.json")), "{\"sound\": 1, \"marked\": 1}");

  store::SetCrashHookForTesting([](const std::string&) { return true; });
  EXPECT_FALSE(s.SetInt("sound", 0));
  store::SetCrashHookForTesting(nullptr);
  EXPECT_TRUE(s.SetInt("sound", 0));  // unchanged in memory, behind on disk
  // The retry writes the whole map from memory, which is why "marked" is gone: the running store
  // never read it.
  EXPECT_EQ(store::SettingsStore(dir()).Values(), (store::SettingsMap{{"sound", 0}}));
}

}  // namespace
