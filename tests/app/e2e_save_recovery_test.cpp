// The game's files after what a phone does to them: a save file replaced by
// garbage, and the game killed between writing the new save and putting it
// in place.
#include <filesystem>

#include "app/GameCheck.h"
#include "board/MergeGrid.h"
#include "core/GameController.h"
#include "platform/runtime/Runtime.h"
#include "platform/store/AtomicFile.h"
#include "platform/store/Nrbf.h"
#include "platform/store/SaveFile.h"
#include "tests/app/AppFixture.h"
#include "ui/UIController.h"

namespace app::testing {
namespace {

namespace fs = std::filesystem;

void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// Played up to a save file and its backup: the tutorial's merge, then a purchase.
class SaveRecovery : public AppTest {
 protected:
  void PlayUntilSaved() {
    Launch();
    ASSERT_TRUE(player->PlayTutorialIfRunning());
    player->PrepareBoard();
    ASSERT_TRUE(fs::exists(File("SaveData.dat")));
    ASSERT_TRUE(fs::exists(File("SaveData.dat.bak")));
  }
};

struct GarbageCase {
  const char* name;
  std::string bytes;
  bool keepBackup;
};

class GarbageSave : public SaveRecovery, public ::testing::WithParamInterface<GarbageCase> {};

TEST_P(GarbageSave, IsKeptAsideAndTheGameStartsFromTheBackupOrANewGame) {
  const GarbageCase& c = GetParam();
  PlayUntilSaved();
  host.reset();
  const std::string kept = ReadText(File("SaveData.dat.bak"));
  const store::ReadResult older = store::DecodeSave(std::span(reinterpret_cast<const uint8_t*>(kept.data()), kept.size()));
  ASSERT_TRUE(older.ok);
  WriteBytes(File("SaveData.dat"), c.bytes);
  if (!c.keepBackup) fs::remove(File("SaveData.dat.bak"));

  Launch();
  EXPECT_TRUE(host->sceneReady());
  EXPECT_EQ(ReadText(File("SaveData.dat.corrupt")), c.bytes) << "the garbage is kept, byte for byte";
  const store::SaveData live = LiveRecord(*host);
  if (c.keepBackup)
    EXPECT_EQ(live, older.data);
  else
    EXPECT_EQ(live, store::NewSaveDefaults());

  // The game goes on and saves again.
  player->PrepareBoard();
  const BattleReport r = player->PlayOneBattle();
  EXPECT_TRUE(r.decided);
  EXPECT_EQ(CheckBoardAndSave(*host), "");
}

INSTANTIATE_TEST_SUITE_P(
    Files, GarbageSave,
    ::testing::Values(GarbageCase{"TextWithBackup", "this is not a save file", true},
                      GarbageCase{"EmptyWithBackup", "", true},
                      GarbageCase{"TruncatedHeaderWithoutBackup", std::string("\x00\x01\x00\x00\x00\xff", 6), false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaveRecovery, AKillBetweenWritingAndRenamingLeavesTheLastGoodSave) {
  PlayUntilSaved();
  const store::SaveData good = store::SaveFile::Load(dir).data;
  ASSERT_EQ(good, LiveRecord(*host));

  // The next save dies after its temporary file is on disk.
  int crashes = 0;
  store::SetCrashHookForTesting([&](const std::string& target) {
    if (target.find("SaveData.dat") == std::string::npos) return false;
    ++crashes;
    return true;
  });
  game::GameController& gc = *scene().gameController;
  gc.moneyCount += game::UIController::kUnitPrice;
  player->PrepareBoard();  // a purchase saves
  store::SetCrashHookForTesting(nullptr);
  ASSERT_GE(crashes, 1);
  ASSERT_NE(LiveRecord(*host), good);
  host.reset();  // the process is gone

  Launch();
  EXPECT_EQ(LiveRecord(*host), good);
  EXPECT_EQ(store::SaveFile::Load(dir).data, good);
  EXPECT_FALSE(fs::exists(File("SaveData.dat.corrupt")));
}

}  // namespace
}  // namespace app::testing

namespace app::testing {
namespace {

// The window's view of a failing save: a notice over the game, play going on
// in memory, and the next save trying again.
TEST_F(SaveRecovery, AFailedSaveShowsANoticeAndTheNextSaveTriesAgain) {
  PlayUntilSaved();
  host.reset();
  fs::rename(File("SaveData.dat"), File("kept.dat"));
  fs::create_directory(File("SaveData.dat"));  // cannot be read, even by root
  Launch();
  const rt::GameObject* notice = host->runtime().Find("SaveNoticePanel");
  ASSERT_NE(notice, nullptr);
  EXPECT_FALSE(notice->activeInHierarchy());
  scene().gameController->moneyCount = 1000;
  ASSERT_TRUE(scene().mergeGrid->HaveEmptySlots());
  const int money = scene().gameController->moneyCount;
  scene().ui->BuyDragon();
  host->Step(2);
  EXPECT_TRUE(notice->activeInHierarchy());
  EXPECT_EQ(scene().gameController->moneyCount, money - game::UIController::kUnitPrice) << "play goes on";
  host->StepSeconds(5.0f);
  EXPECT_FALSE(notice->activeInHierarchy()) << "the notice is short";
  EXPECT_TRUE(fs::is_directory(File("SaveData.dat")));

  fs::remove(File("SaveData.dat"));  // the player mends it
  scene().ui->BuyDragon();
  host->Step(2);
  EXPECT_FALSE(notice->activeInHierarchy());
  const store::LoadResult saved = store::SaveFile::Load(dir);
  ASSERT_EQ(saved.status, store::LoadStatus::Loaded);
  EXPECT_EQ(saved.data, LiveRecord(*host));
}

}  // namespace
}  // namespace app::testing
