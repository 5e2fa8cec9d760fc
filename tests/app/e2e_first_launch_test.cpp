// A first launch, played through the screen: the tutorial's hands, then the
// first battle, and the files it leaves behind.
#include <nlohmann/json.hpp>

#include "app/GameCheck.h"
#include "board/MergeGrid.h"
#include "board/TutorialController.h"
#include "core/GameController.h"
#include "platform/store/SaveFile.h"
#include "platform/ui/Button.h"
#include "tests/app/AppFixture.h"
#include "ui/InterfaceBuild.h"
#include "ui/UIController.h"

namespace app::testing {
namespace {

using Json = nlohmann::ordered_json;

bool Shown(const rt::Ref<rt::GameObject>& o) { return o && o->activeInHierarchy(); }

TEST_F(AppTest, FirstLaunchFollowsTheHandsThroughTheTutorialIntoTheFirstBattle) {
  Launch();
  game::TutorialController* tutorial = game::TutorialController::Find(host->runtime());
  ASSERT_NE(tutorial, nullptr);
  const game::BuiltInterface& ui = *scene().interface;
  EXPECT_EQ(tutorial->currentStep, 0);
  EXPECT_TRUE(Shown(tutorial->buyDragonHand));

  // Only the tank's button works: the fight and helicopter buttons do nothing.
  player->TapElement(&ui.fightButton->gameObject());
  player->TapElement(&ui.buyHelicopterButton->gameObject());
  host->Step(5);
  EXPECT_FALSE(Shown(scene().ui->inGamePanel));
  EXPECT_EQ(scene().mergeGrid->GetEntityCount(), 2);

  // The hand points at the tank's button; the tank arrives in the merge step, unsaved.
  player->TapElement(tutorial->buyDragonHand.get());
  host->Step(40);
  EXPECT_EQ(tutorial->currentStep, 1);
  EXPECT_EQ(scene().mergeGrid->GetEntityCount(), 3);
  EXPECT_FALSE(store::SaveFile::AnyExists(dir)) << "nothing is saved before the merge step has ended";

  // The merge hand glides between the two tanks; merging them ends the tutorial and saves.
  ASSERT_TRUE(player->PlayTutorialIfRunning());
  EXPECT_EQ(tutorial->currentStep, 2);
  EXPECT_TRUE(Shown(tutorial->startFightHand));
  EXPECT_EQ(Json::parse(ReadText(File("settings.json"))).value("first_tutorial", 0), 1);
  const store::LoadResult saved = store::SaveFile::Load(dir);
  ASSERT_EQ(saved.status, store::LoadStatus::Loaded);
  EXPECT_EQ(store::RecordToJson(saved.data),
            R"({"level":1,"levelLoop":1,"globalCurrentLevel":1,"money":400,"allEntity":[)"
            R"({"entityName":"HelicopterLVL1","indexInMerge":2},{"entityName":"TankLVL2","indexInMerge":3}]})");

  // The first battle starts from the fight hand, which then goes away.
  const store::SaveData before = LiveRecord(*host);
  const BattleReport battle = player->PlayOneBattle();
  EXPECT_EQ(tutorial->currentStep, 3);
  EXPECT_FALSE(Shown(tutorial->startFightHand));
  ASSERT_TRUE(battle.decided);
  EXPECT_TRUE(battle.won) << "the first level is won with the tutorial's squad";
  EXPECT_EQ(player->misses(), 0) << "every tap and drag went through the screen";
  EXPECT_EQ(CheckBattle(*host, before, battle, 0), "");
  EXPECT_EQ(CheckBoardAndSave(*host), "");

  const std::vector<std::string> reports = ReadLines(File("analytics.jsonl"));
  ASSERT_EQ(reports.size(), 2u);
  const Json start = Json::parse(reports[0]), finish = Json::parse(reports[1]);
  EXPECT_EQ(start["event"], "level_start");
  EXPECT_EQ(start["params"].dump(),
            R"({"level_number":1,"level_name":"01_Meadow","level_count":1,"level_loop":1,)"
            R"("level_random":0,"level_type":"normal","game_mode":"Absorption"})");
  EXPECT_EQ(finish["event"], "level_finish");
  EXPECT_EQ(finish["params"]["result"], "win");
  // The battle's seconds plus the 2.5 s before the result screen, in whole seconds.
  EXPECT_NEAR(finish["params"]["time"].get<double>(), battle.seconds + 2.5, 1.0);
}

}  // namespace
}  // namespace app::testing
