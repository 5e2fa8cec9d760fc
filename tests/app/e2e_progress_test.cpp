// Progress through the level table, played by the built-in player: a loss and
// its replay, the last level into the next loop, and a restart from the files
// between battles.
#include <nlohmann/json.hpp>

#include "app/GameCheck.h"
#include "board/Entity.h"
#include "board/MergeGrid.h"
#include "core/GameController.h"
#include "core/GameScene.h"
#include "core/LevelController.h"
#include "platform/services/Analytics.h"
#include "platform/store/SaveFile.h"
#include "tests/app/AppFixture.h"

namespace app::testing {
namespace {

using Json = nlohmann::ordered_json;

// Builds a save whose units fill the board from the first slot without gaps. Slots in the record
// count from 1, so {"TankLVL2", "HelicopterLVL1"} become indexInMerge 1 and 2.
store::SaveData Progress(int level, int loop, int global, int money, std::vector<std::string> units) {
  store::SaveData d{level, loop, global, money, {}};
  for (size_t i = 0; i < units.size(); ++i) d.allEntity.push_back({units[i], static_cast<int32_t>(i + 1)});
  return d;
}

class Progression : public AppTest {
 protected:
  // Starts the game from a save a player left.
  void LaunchFrom(const store::SaveData& progress, uint64_t seed = 1) {
    // The save must be on disk before the launch, which reads it. The record is compared again
    // once the game is up, so a test starts from exactly the progress it asked for.
    ASSERT_TRUE(store::SaveFile::Write(dir, progress).ok);
    Launch(seed);
    ASSERT_EQ(LiveRecord(*host), progress);
  }
  // One battle, checked as autoplay --check checks it.
  BattleReport Battle() {
    EXPECT_EQ(CheckBoardAndSave(*host), "");
    // The record and the number of reports sent have to be taken before the battle, which changes
    // both. CheckBattle needs them to judge what this one battle added.
    const store::SaveData before = LiveRecord(*host);
    const size_t reports = services::Analytics::Of(host->runtime()).sent().size();
    const BattleReport r = player->PlayOneBattle();
    EXPECT_EQ(CheckBattle(*host, before, r, reports), "");
    EXPECT_EQ(CheckBoardAndSave(*host), "");
    EXPECT_EQ(player->misses(), 0);
    return r;
  }
  // Returns the parameters of one kind of event in the order they were written. It reads the file
  // rather than the running game's list, so reports from before a restart are included.
  std::vector<Json> Reports(const char* event) const {
    std::vector<Json> out;
    for (const std::string& line : ReadLines(File("analytics.jsonl"))) {
      Json j = Json::parse(line);
      if (j["event"] == event) out.push_back(j["params"]);
    }
    return out;
  }
};

TEST_F(Progression, ALostBattleIsReplayedOnTheSameLevelWithTheSameReports) {
  // A boss against a single scout tank cannot be won.
  LaunchFrom(Progress(5, 1, 5, 0, {"TankLVL1"}));
  const BattleReport lost = Battle();
  ASSERT_TRUE(lost.decided);
  EXPECT_FALSE(lost.won);
  EXPECT_EQ(scene().levelController->currentLevel, 5);
  EXPECT_TRUE(scene().mergeGrid->allGrid->activeInHierarchy()) << "the replay button leads back to the board";

  const BattleReport replayed = Battle();  // CheckBattle: the replay pays only its own coins
  EXPECT_FALSE(replayed.won);
  const std::vector<Json> starts = Reports("level_start");
  ASSERT_EQ(starts.size(), 2u);
  // Comparing the dumped text covers all parameters at once. It also shows that a replay after a
  // loss does not raise level_count.
  EXPECT_EQ(starts[0].dump(), starts[1].dump()) << "same level_number, level_name, level_count and level_loop";
  EXPECT_EQ(starts[0]["level_name"], "05_Desert");
  const std::vector<Json> finishes = Reports("level_finish");
  ASSERT_EQ(finishes.size(), 2u);
  EXPECT_EQ(finishes[0]["result"], "lose");
  EXPECT_EQ(store::SaveFile::Load(dir).data.level, 5);
}

TEST_F(Progression, WinningTheLastLevelStartsTheTableOverInANewLoop) {
  // Levels count from 1, so the size of the table is also the number of its last level. Taking it
  // from the content keeps the test valid when levels are added.
  const int last = static_cast<int>(game::LoadGameContent(game::ContentDirectory())->levels.levels.size());
  LaunchFrom(Progress(last, 1, last, 0,
                      {"TankLVL10", "HelicopterLVL10", "TankLVL9", "HelicopterLVL9", "TankLVL8", "HelicopterLVL8"}));
  const BattleReport won = Battle();
  ASSERT_TRUE(won.won);
  const store::SaveData after = LiveRecord(*host);
  // The table level wraps to 1 and the loop goes up, while the global level counts on: with a
  // table of 10 levels, the win leads to level 1, loop 2, global level 11.
  EXPECT_EQ(after.level, 1);
  EXPECT_EQ(after.levelLoop, 2);
  EXPECT_EQ(after.globalCurrentLevel, last + 1);
  EXPECT_EQ(store::SaveFile::Load(dir).data, after);

  // The new loop shows in the reports only once a battle starts in it. There level_number follows
  // the global level, and level_name follows the table.
  ASSERT_TRUE(Battle().won);
  const std::vector<Json> starts = Reports("level_start");
  ASSERT_EQ(starts.size(), 2u);
  EXPECT_EQ(starts[0]["level_loop"], 1);
  EXPECT_EQ(starts[1]["level_number"], last + 1);
  EXPECT_EQ(starts[1]["level_name"], "01_Meadow");
  EXPECT_EQ(starts[1]["level_loop"], 2);
  EXPECT_EQ(starts[1]["level_count"], 2);
}

TEST_F(Progression, ARestartBetweenBattlesBringsBackTheBoardBalanceAndLevel) {
  Launch();
  ASSERT_TRUE(player->PlayTutorialIfRunning());
  for (int i = 0; i < 2; ++i) {
    player->PrepareBoard();
    Battle();
  }
  const store::SaveData left = LiveRecord(*host);
  std::vector<std::string> names;
  // The names are copied because the restart destroys these entities. Empty slots are kept as
  // empty strings, so a unit that comes back in another slot is noticed.
  for (const auto& e : scene().mergeGrid->allEntity) names.push_back(e ? e->entityName : "");

  Launch();  // the game closes and starts again from its files
  EXPECT_EQ(LiveRecord(*host), left);
  for (size_t i = 0; i < names.size(); ++i) {
    const game::Entity* e = scene().mergeGrid->allEntity[i].get();
    EXPECT_EQ(e ? e->entityName : "", names[i]) << "slot " << i + 1;
  }
  EXPECT_EQ(CheckBoardAndSave(*host), "");
  EXPECT_EQ(scene().levelController->tempCurrentLevel, 1);

  player->PrepareBoard();
  Battle();
  const std::vector<Json> starts = Reports("level_start");
  ASSERT_EQ(starts.size(), 3u) << "the analytics file keeps the earlier run's reports";
  // Taken from the record left before the restart, so it holds whether the second battle was won
  // or lost.
  EXPECT_EQ(starts[2]["level_number"], left.globalCurrentLevel);
  EXPECT_EQ(starts[2]["level_count"], 1) << "counts the levels of this run only";
  // The count reaches 2 because the first battle was won; after a loss the second start would
  // repeat 1.
  EXPECT_EQ(starts[1]["level_count"], 2);
}

TEST_F(Progression, TheCheckFindsABoardUnitCarryingAnEnemysStrength) {
  LaunchFrom(Progress(1, 1, 1, 0, {"TankLVL2", "HelicopterLVL1"}));
  // The board must pass before it is tampered with, so that the finding below can come only from
  // the two changes to this unit. Index 0 of the grid is reported as slot 1.
  ASSERT_EQ(CheckBoardAndSave(*host), "");
  game::Entity& unit = *scene().mergeGrid->allEntity[0];
  unit.isEnemyEntity = true;
  unit.SetStatsMultiplier(2.0f);
  const std::string found = CheckBoardAndSave(*host);
  EXPECT_NE(found.find("slot 1 (TankLVL2)"), std::string::npos) << found;
  EXPECT_NE(found.find("an enemy's"), std::string::npos) << found;
}

}  // namespace
}  // namespace app::testing
