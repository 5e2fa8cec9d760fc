// Levels, saving, start-up from the files, camera views, music and analytics
// through the real scene.
#include <algorithm>
#include <filesystem>
#include <fstream>

#include "battle/PlayerZone.h"
#include "board/Entity.h"
#include "board/MergeGrid.h"
#include "core/AudioManager.h"
#include "core/CameraController.h"
#include "core/GameController.h"
#include "core/LevelController.h"
#include "core/LoadingScreen.h"
#include "platform/audio/AudioSource.h"
#include "platform/store/Nrbf.h"
#include "platform/store/SaveFile.h"
#include "platform/view/VirtualCamera.h"
#include "tests/game/GameSceneFixture.h"

namespace game {
namespace {

using testing::GameSceneTest;

// Uses EXPECT because ASSERT cannot return from a function that has a value. After a failed load
// the caller goes on with whatever data the result holds.
store::SaveData ReadSave(const std::string& dir) {
  const store::LoadResult r = store::SaveFile::Load(dir);
  EXPECT_EQ(r.status, store::LoadStatus::Loaded);
  return r.data;
}

// Has to run before Build(), which reads the save. A failed ASSERT leaves only this helper, not
// the test that called it.
void WriteSave(const std::string& dir, const store::SaveData& data) {
  ASSERT_TRUE(store::SaveFile::Write(dir, data).ok);
}

// One step through the level table. A level of -1, in startLevel or level, means the last level,
// whose number is known only once the scene is built.
struct ProgressCase {
  const char* name;
  int startLevel;
  int startLoop;
  bool next;  // NextLevel, else PrevLevel
  // Rows are filled by position and global comes before loop here: {4, 41, 1, 2} is level 4,
  // global level 41, loop 1, temp 2.
  int level, global, loop, temp;
};

class LevelProgression : public GameSceneTest, public ::testing::WithParamInterface<ProgressCase> {};

TEST_P(LevelProgression, MovesThroughTheTableAndSavesAtOnce) {
  const ProgressCase& c = GetParam();
  prefs.SetInt("first_tutorial", 1);
  store::SaveData save = store::NewSaveDefaults();
  // 30 only gives the save a usable level for the -1 case. The true last level is set after
  // Build(), from the size of the loaded table.
  save.level = c.startLevel == -1 ? 30 : c.startLevel;
  save.levelLoop = c.startLoop;
  save.globalCurrentLevel = 40;
  WriteSave(dir, save);
  Build();
  LevelController& lc = *scene.levelController;
  const int last = static_cast<int>(lc.allLevels.size());
  if (c.startLevel == -1) lc.currentLevel = last;
  // No save is asked for here, so the record read back below proves that the step itself wrote it.
  c.next ? lc.NextLevel() : lc.PrevLevel();
  EXPECT_EQ(lc.currentLevel, c.level == -1 ? last : c.level);
  EXPECT_EQ(lc.globalCurrentLevel, c.global);
  EXPECT_EQ(lc.levelLoop, c.loop);
  // The temp counter is not taken from the save: it is 2 after one step forward and still 1 after
  // a step back, although the global level started at 40.
  EXPECT_EQ(lc.tempCurrentLevel, c.temp);
  const store::SaveData written = ReadSave(dir);
  EXPECT_EQ(written.level, lc.currentLevel);
  EXPECT_EQ(written.levelLoop, lc.levelLoop);
  EXPECT_EQ(written.globalCurrentLevel, lc.globalCurrentLevel);
}

// Going forward from the last level of loop 2 gives level 1 of loop 3; going back from level 1 of
// loop 2 gives the last level of loop 1. The global level rises to 41 going forward but stays at
// 40 going back.
INSTANTIATE_TEST_SUITE_P(Table, LevelProgression,
                         ::testing::Values(ProgressCase{"Next", 3, 1, true, 4, 41, 1, 2},
                                           ProgressCase{"NextWrapsIntoANewLoop", -1, 2, true, 1, 41, 3, 2},
                                           ProgressCase{"Prev", 3, 1, false, 2, 40, 1, 1},
                                           ProgressCase{"PrevWrapsBackALoop", 1, 2, false, -1, 40, 1, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameSceneTest, StartsFromTheSavedRecord) {
  prefs.SetInt("first_tutorial", 1);
  store::SaveData save;
  save.level = 4;
  save.levelLoop = 2;
  save.globalCurrentLevel = 34;
  save.money = 1234;
  // Saved slots count from 1 and allEntity from 0, so slots 3 and 7 are read below as elements 2
  // and 6.
  save.allEntity = {{"TankLVL3", 3}, {"HelicopterLVL2", 7}};
  WriteSave(dir, save);
  Build();
  EXPECT_TRUE(Logged("Game data loaded!"));
  EXPECT_EQ(scene.gameController->moneyCount, 1234);
  EXPECT_EQ(scene.levelController->currentLevel, 4);
  EXPECT_EQ(scene.levelController->levelLoop, 2);
  EXPECT_EQ(scene.levelController->globalCurrentLevel, 34);
  ASSERT_TRUE(scene.mergeGrid->allEntity[2]);
  EXPECT_EQ(scene.mergeGrid->allEntity[2]->entityName, "TankLVL3");
  ASSERT_TRUE(scene.mergeGrid->allEntity[6]);
  EXPECT_EQ(scene.mergeGrid->GetEntityCount(), 2);
  // A write builds a fresh record; the loaded one stays as it was.
  scene.gameController->moneyCount = 5;
  // Saved twice on purpose: if units were appended to a kept record, the file would list more than
  // two after the second write.
  scene.saveLoadManager->SaveData();
  scene.saveLoadManager->SaveData();
  EXPECT_EQ(scene.saveLoadManager->saveData.money, 1234);
  const store::SaveData written = ReadSave(dir);
  EXPECT_EQ(written.money, 5);
  ASSERT_EQ(written.allEntity.size(), 2u);
  EXPECT_EQ(written.allEntity[0].indexInMerge, 3);
  EXPECT_EQ(written.allEntity[1].indexInMerge, 7);
}

TEST_F(GameSceneTest, ASavedLevelOutsideTheTableWrapsAndBadSlotsAreLeftOut) {
  prefs.SetInt("first_tutorial", 1);
  store::SaveData save = store::NewSaveDefaults();
  // Wrapped as a position counted from 1: (33 - 1) % 30 + 1 = 3.
  save.level = 33;  // the table has 30 levels
  // The second unit claims slot 1, which is already taken, and the third names slot 17. Both are
  // dropped and the first to claim slot 1 keeps it.
  save.allEntity = {{"TankLVL1", 1}, {"TankLVL2", 1}, {"HelicopterLVL1", 17}};
  WriteSave(dir, save);
  Build();
  EXPECT_EQ(scene.levelController->currentLevel, 3);
  EXPECT_EQ(scene.mergeGrid->GetEntityCount(), 1);
  EXPECT_EQ(scene.mergeGrid->allEntity[0]->entityName, "TankLVL1");
}

TEST_F(GameSceneTest, LostSettingsDoNotSendAPlayerWithProgressBackIntoTheTutorial) {
  store::SaveData save = store::NewSaveDefaults();
  save.allEntity = {{"TankLVL4", 2}};
  WriteSave(dir, save);  // settings are empty: as after losing settings.json
  Build();
  // The test never set this key; it is there because the saved board shows progress. The unit's
  // own key, checked next, is restored in the same way.
  EXPECT_TRUE(prefs.HasKey("first_tutorial"));
  EXPECT_EQ(prefs.GetInt("TankLVL4"), 1);
}

TEST_F(GameSceneTest, CameraViewsGoByPriorityAndTheSquadViewFollowsItsSize) {
  Build();
  CameraController& cc = *scene.cameraController;
  cc.SetTargets(CameraTarget::Battle);
  EXPECT_EQ(cc.battleVirtualCamera->priority(), 10);
  EXPECT_EQ(cc.mergeGridVirtualCamera->priority(), 1);
  EXPECT_EQ(cc.playerZoneVirtualCamera->priority(), 1);
  EXPECT_EQ(cc.entityMiddleVirtualCamera->priority(), 1);
  // A distance above 1 ends exactly at the maximum offset, not beyond it. 120 frames give the move
  // time to finish.
  cc.SetCameraDistance(1.7f);
  Frames(120);
  EXPECT_TRUE(rt::NearlyEqual(cc.playerZoneVirtualCamera->followOffset(), cc.playerZoneMaxCameraOffset));
  // Starts a move away from the maximum. One frame later it is still under way, which the next
  // call needs in order to interrupt it.
  cc.SetCameraDistance(-0.2f);
  Frames(1);
  const rt::Vec3 midway = cc.playerZoneVirtualCamera->followOffset();
  // The first change stops where it is; the second moves on from there at
  // once, by one frame's worth.
  cc.SetCameraDistance(1.0f);
  // Read without running a frame, so any movement since midway was made by the call itself. The
  // two checks allow at most one frame's worth and require that it went towards the maximum.
  const rt::Vec3 now = cc.playerZoneVirtualCamera->followOffset();
  EXPECT_LE(glm::length(now - midway), cc.changeOffsetSpeed / 60.0f + 1e-4f);
  EXPECT_LT(glm::length(cc.playerZoneMaxCameraOffset - now), glm::length(cc.playerZoneMaxCameraOffset - midway));
}

TEST_F(GameSceneTest, SoundSettingSetsTheVolumesAndMusicReturnsToIt) {
  Build();
  AudioManager& am = *scene.audioManager;
  prefs.SetInt("sound", 0);
  am.UpdateSettings();
  EXPECT_EQ(am.musicSource->volume(), 0.0f);
  EXPECT_EQ(am.soundSource->volume(), 0.0f);
  EXPECT_EQ(am.ambienceSource->volume(), 0.0f);
  prefs.SetInt("sound", 1);
  am.UpdateSettings();
  Frames(90);  // the first music also comes in through a fade of about a second
  const audio::AudioClip first = am.musicSource->clip();
  ASSERT_TRUE(first);
  // Another level's music: fades out, switches, comes back to full volume.
  const audio::AudioClip other = scene.levelController->allLevels.back().locationMusic;
  // ChangeMusic ignores the clip that is already playing, so the test would prove nothing if both
  // levels shared their music.
  ASSERT_FALSE(other == first);
  am.ChangeMusic(other);
  Frames(60 * 4);
  EXPECT_TRUE(am.musicSource->clip() == other);
  EXPECT_FLOAT_EQ(am.musicSource->volume(), 1.0f);
  // Compared with the count before the call, not with zero, because other sequences may be
  // running.
  const int running = static_cast<int>(am.RunningSequenceCount());
  am.ChangeMusic(other);  // the same clip changes nothing
  EXPECT_EQ(static_cast<int>(am.RunningSequenceCount()), running);
}

// The new clip's return reads the "sound" setting at every step: sound off
// before or during the return leaves the music silent, sound on again brings it back.
TEST_F(GameSceneTest, MusicAfterAChangeFollowsTheSoundSettingAtEachStep) {
  Build();
  AudioManager& am = *scene.audioManager;
  // Lets the first music's own fade finish, so that it cannot be mistaken for the return measured
  // below.
  Frames(90);
  const auto& levels = scene.levelController->allLevels;
  auto switchSound = [&](int on) {  // as the settings toggle does
    prefs.SetInt("sound", on);
    am.UpdateSettings();
  };
  // Returns as soon as the new clip is in place, when its return to volume is only beginning. It
  // gives false if the switch takes longer than 3 s.
  auto change = [&](const audio::AudioClip& clip) {
    am.ChangeMusic(clip);
    return RunUntil([&] { return am.musicSource->clip() == clip; }, 3.0f);
  };
  // Two clips other than the one playing and each other.
  std::vector<audio::AudioClip> clips;
  // Levels can share music, so clips already collected are skipped along with the one playing.
  // Each change below needs a clip that is not playing, or nothing would happen.
  for (const auto& level : levels) {
    const audio::AudioClip& c = level.locationMusic;
    if (c == am.musicSource->clip() || std::find(clips.begin(), clips.end(), c) != clips.end()) continue;
    clips.push_back(c);
  }
  ASSERT_GE(clips.size(), 2u);

  switchSound(0);
  ASSERT_TRUE(change(clips[0]));
  Frames(60 * 2);
  EXPECT_EQ(am.musicSource->volume(), 0.0f);

  switchSound(1);
  ASSERT_TRUE(change(clips[1]));
  // Waits for a volume between 0.2 and 1, so that the sound is switched off in the middle of the
  // return.
  ASSERT_TRUE(RunUntil([&] { return am.musicSource->volume() > 0.2f; }, 2.0f));
  ASSERT_LT(am.musicSource->volume(), 1.0f) << "still coming back";
  switchSound(0);
  Frames(60 * 2);
  EXPECT_EQ(am.musicSource->volume(), 0.0f);
  switchSound(1);
  // Full volume is back at once, with no frame run. The ten frames after it show that nothing left
  // of the interrupted return pulls it down again.
  EXPECT_EQ(am.musicSource->volume(), 1.0f);
  Frames(10);
  EXPECT_EQ(am.musicSource->volume(), 1.0f);
}

TEST(LoadingScreenTest, ShowsTheProgressWithTheFractionDropped) {
  // 45.6 must give 45, not 46. 0.9f is stored slightly below 0.9, so cutting off a product taken
  // in double precision would show 89%.
  EXPECT_EQ(LoadingScreen::ProgressLabel(0.456f), "45%");
  EXPECT_EQ(LoadingScreen::ProgressLabel(0.9f), "90%");
  EXPECT_EQ(LoadingScreen::ProgressLabel(0.0f), "0%");
}

TEST_F(GameSceneTest, ReportsCarryTheirKeysInOrderWithTheirTypes) {
  prefs.SetInt("first_tutorial", 1);
  Build();
  // No enemy squad: the battle is decided when the test says so.
  LevelController& lc = *scene.levelController;
  // Emptied before StartBattle, which creates the squads from this list. currentLevel counts from
  // 1, hence the - 1.
  lc.allLevels[static_cast<size_t>(lc.currentLevel - 1)].allBots.clear();
  scene.gameController->StartBattle();
  // A reference to the live list: the wait further down sees the second report arrive through it.
  const auto& sent = services::Analytics::Of(*runtime).sent();
  ASSERT_EQ(sent.size(), 1u);
  const auto& start = sent.front();
  const std::vector<std::string> keys = {"level_number", "level_name", "level_count", "level_loop",
                                         "level_random", "level_type",  "game_mode"};
  ASSERT_EQ(start.params.size(), keys.size());
  for (size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(start.params[i].first, keys[i]);
  // std::get throws if the variant holds another type, so these lines check the type as well as
  // the value.
  EXPECT_EQ(std::get<int32_t>(start.params[0].second), 1);
  EXPECT_EQ(std::get<std::string>(start.params[1].second).rfind("01_", 0), 0u);
  EXPECT_EQ(std::get<std::string>(start.params[6].second), "Absorption");
  // Read while the scene is still running, so the report must already have reached the file and
  // not wait for shutdown.
  std::ifstream in(dir + "/analytics.jsonl");
  std::string line;
  std::getline(in, line);
  EXPECT_EQ(line.rfind("{\"event\":\"level_start\",\"params\":{\"level_number\":1,\"level_name\":\"01_", 0), 0u) << line;

  // Decided 12.9 s after the start (645 fixed steps), reported with the
  // result screen 2.5 s later: "time" is 15.4 s without its fraction.
  const uint64_t started = runtime->time().fixedStepCount;
  ASSERT_TRUE(RunUntil([&] { return runtime->time().fixedStepCount - started >= 645; }, 14.0f));
  // The wait ends on "at least 645"; this makes sure no step was overshot, since the expected time
  // is worked out from exactly 645 steps of 0.02 s.
  ASSERT_EQ(runtime->time().fixedStepCount - started, 645u);
  scene.playerZone->WinFightVoid();  // no squad left: the battle is won
  ASSERT_TRUE(scene.gameController->gameResult);
  ASSERT_TRUE(RunUntil([&] { return sent.size() == 2; }, 3.0f));
  const auto& finish = sent.back();
  EXPECT_EQ(finish.name, "level_finish");
  ASSERT_EQ(finish.params.size(), keys.size() + 2);
  for (size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(finish.params[i].first, keys[i]);
  EXPECT_EQ(finish.params[keys.size()].first, "result");
  EXPECT_EQ(std::get<std::string>(finish.params[keys.size()].second), "win");
  EXPECT_EQ(finish.params[keys.size() + 1].first, "time");
  // The clock runs until the report: 12.9 + 2.5 = 15.4 gives 15. Stopping it when the battle was
  // decided would give 12.
  EXPECT_EQ(std::get<int32_t>(finish.params[keys.size() + 1].second), 15);
}

}  // namespace
}  // namespace game
