// The cycle of play through the real scene: board, battle, result, board.
#include <filesystem>
#include <fstream>

#include "battle/BotZone.h"
#include "battle/CircleZone.h"
#include "battle/PlayerZone.h"
#include "board/Entity.h"
#include "board/MergeGrid.h"
#include "core/GameController.h"
#include "core/LevelController.h"
#include "tests/game/GameSceneFixture.h"
#include "ui/UIController.h"

namespace game {
namespace {

using testing::GameSceneTest;

TEST_F(GameSceneTest, AFreshInstallStartsOnTheNewSaveAndWritesNothing) {
  Build();
  EXPECT_EQ(scene.gameController->moneyCount, 600);
  EXPECT_EQ(scene.levelController->currentLevel, 1);
  EXPECT_EQ(scene.levelController->levelLoop, 1);
  ASSERT_TRUE(scene.mergeGrid->allEntity[0]);
  EXPECT_EQ(scene.mergeGrid->allEntity[0]->entityName, "TankLVL1");
  ASSERT_TRUE(scene.mergeGrid->allEntity[1]);
  EXPECT_EQ(scene.mergeGrid->allEntity[1]->entityName, "HelicopterLVL1");
  EXPECT_EQ(prefs.GetInt("sound"), 1);
  EXPECT_EQ(prefs.GetInt("vibration"), 1);
  EXPECT_TRUE(Logged("Empty save data. Creating New"));
  scene.saveLoadManager->SaveData();  // the tutorial is not done: no file
  EXPECT_FALSE(std::filesystem::exists(dir + "/SaveData.dat"));
}

TEST_F(GameSceneTest, ABattleRunsFromStartToResultAndBackToTheBoard) {
  prefs.SetInt("first_tutorial", 1);
  Build();
  GameController& gc = *scene.gameController;
  gc.StartBattle();
  EXPECT_FALSE(scene.mergeGrid->allGrid->activeSelf());
  EXPECT_EQ(scene.playerZone->allEntity.size(), 2u);
  const LevelController& lc = *scene.levelController;
  ASSERT_EQ(lc.botsInLevel.size(), lc.allLevels[0].allBots.size());
  // The first squad stands on the positive z axis.
  EXPECT_NEAR(lc.botsInLevel[0]->transform().position().x, 0.0f, 0.5f);
  EXPECT_GT(lc.botsInLevel[0]->transform().position().z, 20.0f);
  // Steer at the nearest squad until the battle is decided.
  const bool decided = RunUntil(
      [&] {
        const rt::Vec3 me = scene.playerZone->transform().position();
        rt::Vec3 target = me;
        for (auto& b : lc.botsInLevel)
          if (b && b->activeInHierarchy()) target = b->transform().position();
        rt::Vec2 d(target.x - me.x, target.z - me.z);
        services::input::SetAxis(*runtime, "Movement", services::input::Source::Script,
                                 glm::length(d) > 0.1f ? glm::normalize(d) : rt::Vec2(0));
        return gc.gameResult;
      },
      240.0f);
  ASSERT_TRUE(decided);
  services::input::ResetAxes(*runtime);
  Frames(60 * 3);  // the 2.5 s wait, then the result screen
  EXPECT_TRUE(scene.ui->resultScreenPanel->activeSelf());
  const auto& sent = services::Analytics::Of(*runtime).sent();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].name, "level_start");
  EXPECT_EQ(sent[1].name, "level_finish");
  scene.ui->WheelNextLevel();
  EXPECT_TRUE(scene.mergeGrid->allGrid->activeSelf());
  EXPECT_FALSE(gc.gameResult);
}

// Four squads start at 0, 90, 180 and 270 degrees around the centre, each at
// its own distance from 25 to 67.5 per axis, on the mesh; a ring that misses
// the mesh every time gives up after 50 tries and takes the nearest mesh point
// on the same bearing.
TEST_F(GameSceneTest, SquadsStartEvenlyAroundTheCentreAndPlacementGivesUpAfterItsTries) {
  prefs.SetInt("first_tutorial", 1);
  Build();
  LevelController& lc = *scene.levelController;
  LevelData& level = lc.allLevels[static_cast<size_t>(lc.currentLevel - 1)];
  level.allBots.assign(4, BotZoneData{{"TankLowLVL1"}});
  scene.gameController->StartBattle();
  ASSERT_EQ(lc.botsInLevel.size(), 4u);
  // Bearing of each squad: the axis it lies on and the sign along it.
  const struct {
    int axis;  // 0 x, 2 z
    float sign;
  } bearings[4] = {{2, 1.0f}, {0, 1.0f}, {2, -1.0f}, {0, -1.0f}};
  for (size_t k = 0; k < 4; ++k) {
    const rt::Vec3 p = lc.botsInLevel[k]->transform().position();
    const int other = 2 - bearings[k].axis;
    EXPECT_NEAR(p[other], 0.0f, 1e-4f) << "squad " << k;
    EXPECT_GE(p[bearings[k].axis] * bearings[k].sign, 25.0f) << "squad " << k;
    EXPECT_LE(p[bearings[k].axis] * bearings[k].sign, 67.5f) << "squad " << k;
    EXPECT_TRUE(lc.botsInLevel[k]->GetComponent<BotZone>()->agent->isOnNavMesh()) << "squad " << k;
  }

  // An arena far wider than the ground: every try lands off the mesh.
  logLines.clear();
  scene.circleZone->zone->SetLocalScale(rt::Vec3(1.0e6f));
  lc.LoadLevel(-1);
  ASSERT_EQ(lc.botsInLevel.size(), 4u);
  int gaveUp = 0;
  for (const auto& line : logLines)
    if (line == "Enemy squad placement gave up after 50 tries") ++gaveUp;
  EXPECT_EQ(gaveUp, 4);
  for (size_t k = 0; k < 4; ++k) {
    const rt::Vec3 p = lc.botsInLevel[k]->transform().position();
    EXPECT_TRUE(lc.botsInLevel[k]->GetComponent<BotZone>()->agent->isOnNavMesh()) << "squad " << k;
    EXPECT_GT(p[bearings[k].axis] * bearings[k].sign, 25.0f) << "squad " << k << " keeps its bearing";
  }
}

}  // namespace
}  // namespace game
