// Money and the level counters at the ends of their int32 range: loaded from
// a hand-edited save and pushed further by play, they never wrap.
#include <cstdint>
#include <limits>

#include "core/GameController.h"
#include "core/LevelController.h"
#include "platform/store/SaveFile.h"
#include "tests/game/GameSceneFixture.h"

namespace game {
namespace {

using testing::GameSceneTest;
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
// A unit on the board, so that a low balance is not topped up as for a stuck player.
const std::vector<store::EntityData> kOneUnit = {{"TankLVL1", 1}};

struct LoadedCase {
  const char* name;
  store::SaveData save;
  int32_t money, loop, global;
  int64_t levelBeforeWrap;  // the level as a 1-based position, wrapped into the table
  const char* logged;       // a line that must say what was mended, or ""
};

class LoadedCounters : public GameSceneTest, public ::testing::WithParamInterface<LoadedCase> {};

TEST_P(LoadedCounters, AreMendedWithOneLineEach) {
  const LoadedCase& c = GetParam();
  prefs.SetInt("first_tutorial", 1);
  ASSERT_TRUE(store::SaveFile::Write(dir, c.save).ok);
  Build();
  const LevelController& lc = *scene.levelController;
  const int64_t count = static_cast<int64_t>(lc.allLevels.size());
  EXPECT_EQ(scene.gameController->moneyCount, c.money);
  EXPECT_EQ(lc.levelLoop, c.loop);
  EXPECT_EQ(lc.globalCurrentLevel, c.global);
  EXPECT_EQ(lc.currentLevel, ((c.levelBeforeWrap - 1) % count + count) % count + 1);
  if (*c.logged) {
    int lines = 0;
    for (const std::string& l : logLines) lines += l.find(c.logged) != std::string::npos;
    EXPECT_EQ(lines, 1) << c.logged;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Saves, LoadedCounters,
    ::testing::Values(LoadedCase{"NegativeMoneyIsZero", {1, 1, 1, -50, kOneUnit}, 0, 1, 1, 1, "Saved money -50 is negative"},
                      LoadedCase{"LowestMoneyIsZero", {1, 1, 1, kMin, kOneUnit}, 0, 1, 1, 1, "is negative; using 0"},
                      LoadedCase{"NegativeLoopIsANewGamesLoop", {2, -3, 2, 10, kOneUnit}, 10, 1, 2, 2, "Saved levelLoop -3"},
                      LoadedCase{"NegativeGlobalLevelIsANewGames", {2, 4, kMin, 10, kOneUnit}, 10, 4, 1, 2,
                                 "Saved globalCurrentLevel"},
                      LoadedCase{"LowestLevelWrapsWithoutOverflow", {kMin, 1, 1, 0, kOneUnit}, 0, 1, 1, kMin, "Saved level"},
                      LoadedCase{"HighestLevelWraps", {kMax, 1, 1, 0, kOneUnit}, 0, 1, 1, kMax, "Saved level"},
                      LoadedCase{"HighestValuesStay", {1, kMax, kMax, kMax, kOneUnit}, kMax, kMax, kMax, 1, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameSceneTest, CountersAndMoneyStopAtTheEndsOfTheirRange) {
  prefs.SetInt("first_tutorial", 1);
  Build();
  LevelController& lc = *scene.levelController;
  GameController& gc = *scene.gameController;
  const int last = static_cast<int>(lc.allLevels.size());

  gc.moneyCount = kMax - 3;
  gc.CollectMoney(4);
  EXPECT_EQ(gc.moneyCount, kMax);

  lc.globalCurrentLevel = kMax;
  lc.tempCurrentLevel = kMax;
  lc.levelLoop = kMax;
  lc.currentLevel = last;
  lc.NextLevel();  // past the table's end: a new loop
  EXPECT_EQ(lc.globalCurrentLevel, kMax);
  EXPECT_EQ(lc.tempCurrentLevel, kMax);
  EXPECT_EQ(lc.levelLoop, kMax);
  EXPECT_EQ(lc.currentLevel, 1);

  lc.levelLoop = kMin;
  lc.PrevLevel();  // before the first level: the loop before
  EXPECT_EQ(lc.levelLoop, kMin);
  EXPECT_EQ(lc.currentLevel, last);
  const store::LoadResult saved = store::SaveFile::Load(dir);
  ASSERT_EQ(saved.status, store::LoadStatus::Loaded);
  EXPECT_EQ(saved.data.levelLoop, kMin);
  EXPECT_EQ(saved.data.money, kMax);
}

}  // namespace
}  // namespace game
