/*
 * Exercises saving and loading in a temporary directory, where a save, its backup and any files
 * set aside lie next to each other. A write moves the previous good save to the backup and then
 * replaces the save; a load takes the save, falls back to the backup, and ends with the defaults
 * for a new game. The tests put junk in place of files, remove them, or stop a write half way,
 * then check the status, the record, the log line and the files left behind. The crash hook is
 * state shared by the whole program, so it has to be cleared after use.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/store/AtomicFile.h"
#include "platform/store/DataDir.h"
#include "platform/store/Nrbf.h"
#include "platform/store/SaveFile.h"
#include "tests/store/StoreTestSupport.h"

namespace {

using store::LoadStatus;
using store::SaveFile;

// The level fills both level and globalCurrentLevel, with levelLoop fixed at 1, so two records
// differ as soon as one argument does.
store::SaveData Record(int32_t level, int32_t money) {
  return {level, 1, level, money, {{"TankLVL3", 3}, {"HelicopterLVL2", 7}}};
}

class SaveFileTest : public storetest::TempDirTest {
 protected:
  // The hook lives outside the fixture, so one left set by a test that ended early would make
  // writes in later tests fail.
  void TearDown() override {
    store::SetCrashHookForTesting(nullptr);
    TempDirTest::TearDown();
  }
  void Junk(const std::string& name, const std::string& bytes = "not a save") { storetest::WriteBytes(path(name), bytes); }
  int TemporaryFiles(const std::string& target) const { return storetest::CountTemporaryFiles(dir(), target); }
};

TEST(DataDir, SavePathIsTheDirectoryFollowedDirectlyBySaveDataDat) {
  EXPECT_EQ(store::SavePath("/home/p/.local/share/rt"), "/home/p/.local/share/rt/SaveData.dat");
  // The name is appended without looking at the end of the directory, so a trailing slash gives
  // two. POSIX systems read these as one.
  EXPECT_EQ(store::SavePath("/data/"), "/data//SaveData.dat");
  EXPECT_EQ(store::SaveBackupPath("d"), "d/SaveData.dat.bak");
  EXPECT_EQ(store::SettingsPath("d"), "d/settings.json");
}

TEST_F(SaveFileTest, NoFileGivesTheNewSaveDefaultsAndWritesNothing) {
  const store::LoadResult r = SaveFile::Load(dir());
  EXPECT_EQ(r.status, LoadStatus::Missing);
  EXPECT_EQ(r.data, store::NewSaveDefaults());
  EXPECT_EQ(r.logLine, "");
  EXPECT_TRUE(std::filesystem::is_empty(dir()));
  EXPECT_FALSE(SaveFile::AnyExists(dir()));
}

TEST_F(SaveFileTest, WritesReplaceTheFileAndKeepThePreviousAsBackup) {
  ASSERT_TRUE(SaveFile::Write(dir(), Record(2, 100)).ok);
  // The first write finds no earlier save, so there is nothing to back up.
  EXPECT_FALSE(exists("SaveData.dat.bak"));
  ASSERT_TRUE(SaveFile::Write(dir(), Record(3, 50)).ok);

  EXPECT_EQ(storetest::ReadBytes(path("SaveData.dat")), store::EncodeSave(Record(3, 50)));
  EXPECT_EQ(storetest::ReadBytes(path("SaveData.dat.bak")), store::EncodeSave(Record(2, 100)));
  EXPECT_EQ(TemporaryFiles("SaveData.dat"), 0);
  const store::LoadResult r = SaveFile::Load(dir());
  EXPECT_EQ(r.status, LoadStatus::Loaded);
  EXPECT_EQ(r.data, Record(3, 50));
  EXPECT_EQ(r.logLine, "");
}

TEST_F(SaveFileTest, EmptyBoardIsWrittenAsAnEmptyArray) {
  ASSERT_TRUE(SaveFile::Write(dir(), {7, 1, 7, 0, {}}).ok);
  EXPECT_EQ(storetest::ReadBytes(path("SaveData.dat")),
            storetest::ReadBytes(storetest::Fixture("save-empty-board.dat")));
}

TEST_F(SaveFileTest, UnreadableSaveIsKeptAsideAndTheBackupLoaded) {
  ASSERT_TRUE(SaveFile::Write(dir(), Record(2, 100)).ok);
  ASSERT_TRUE(SaveFile::Write(dir(), Record(3, 50)).ok);
  Junk("SaveData.dat");

  const store::LoadResult r = SaveFile::Load(dir());
  EXPECT_EQ(r.status, LoadStatus::RecoveredFromBackup);
  EXPECT_EQ(r.data, Record(2, 100));
  EXPECT_EQ(storetest::ReadText(path("SaveData.dat.corrupt")), "not a save");
  // The bad file was renamed, not copied, so the next load finds no save at all and goes to the
  // backup.
  EXPECT_FALSE(exists("SaveData.dat"));
  EXPECT_NE(r.logLine.find("kept as SaveData.dat.corrupt"), std::string::npos) << r.logLine;
  EXPECT_NE(r.logLine.find("SaveData.dat.bak"), std::string::npos) << r.logLine;
  EXPECT_EQ(r.logLine.find('\n'), std::string::npos);
}

// Each load moves the junk away, which clears the name for the next round. The first file takes
// the plain .corrupt name and later ones the next free number, .1 and then .2. With no backup
// present the status is Corrupt each time.
TEST_F(SaveFileTest, EarlierCorruptFilesAreNeverOverwritten) {
  for (const char* junk : {"one", "two", "three"}) {
    Junk("SaveData.dat", junk);
    EXPECT_EQ(SaveFile::Load(dir()).status, LoadStatus::Corrupt);
  }
  EXPECT_EQ(storetest::ReadText(path("SaveData.dat.corrupt")), "one");
  EXPECT_EQ(storetest::ReadText(path("SaveData.dat.corrupt.1")), "two");
  EXPECT_EQ(storetest::ReadText(path("SaveData.dat.corrupt.2")), "three");
}

TEST_F(SaveFileTest, NothingReadableGivesDefaultsAndSaysSoInOneLine) {
  Junk("SaveData.dat");
  Junk("SaveData.dat.bak");
  const store::LoadResult r = SaveFile::Load(dir());
  EXPECT_EQ(r.status, LoadStatus::Corrupt);
  EXPECT_EQ(r.data, store::NewSaveDefaults());
  EXPECT_NE(r.logLine.find("backup unreadable"), std::string::npos) << r.logLine;
  EXPECT_NE(r.logLine.find("starting a new save"), std::string::npos) << r.logLine;
  EXPECT_EQ(r.logLine.find('\n'), std::string::npos);
}

// A missing save counts as a new game only if the backup is missing too; otherwise the player
// would lose progress that is still on disk.
TEST_F(SaveFileTest, MissingSaveWithABackupLoadsTheBackup) {
  ASSERT_TRUE(SaveFile::Write(dir(), Record(2, 100)).ok);
  ASSERT_TRUE(SaveFile::Write(dir(), Record(3, 50)).ok);
  std::filesystem::remove(path("SaveData.dat"));
  EXPECT_TRUE(SaveFile::AnyExists(dir()));
  const store::LoadResult r = SaveFile::Load(dir());
  EXPECT_EQ(r.status, LoadStatus::RecoveredFromBackup);
  EXPECT_EQ(r.data, Record(2, 100));
}

TEST_F(SaveFileTest, ARecordTheGameCannotUseAsItIsStillLoads) {
  // The file judges the format only; a level past the table or negative
  // money is the game's to repair, and the backup must stay the backup.
  ASSERT_TRUE(SaveFile::Write(dir(), Record(2, 100)).ok);
  ASSERT_TRUE(SaveFile::Write(dir(), Record(99999, -5)).ok);
  const store::LoadResult r = SaveFile::Load(dir());
  EXPECT_EQ(r.status, LoadStatus::Loaded);
  EXPECT_EQ(r.data, Record(99999, -5));
  EXPECT_FALSE(exists("SaveData.dat.corrupt"));
}

// A write must check the old save before making it the backup. Copying the junk across would
// destroy Record(2, 100), the only good record left at that point.
TEST_F(SaveFileTest, WriteAfterACorruptSaveKeepsTheGoodBackup) {
  ASSERT_TRUE(SaveFile::Write(dir(), Record(2, 100)).ok);
  ASSERT_TRUE(SaveFile::Write(dir(), Record(3, 50)).ok);
  Junk("SaveData.dat");
  ASSERT_TRUE(SaveFile::Write(dir(), Record(4, 10)).ok);
  EXPECT_EQ(storetest::ReadBytes(path("SaveData.dat.bak")), store::EncodeSave(Record(2, 100)));
  EXPECT_EQ(SaveFile::Load(dir()).data, Record(4, 10));
}

TEST_F(SaveFileTest, CrashAtEitherReplaceLeavesTheLastGoodSave) {
  // Both rounds use the same directory, so the second one starts with the files left by the first,
  // Record(5, 5) as the save among them.
  for (const char* crashing : {"SaveData.dat", "SaveData.dat.bak"}) {
    SCOPED_TRACE(crashing);
    ASSERT_TRUE(SaveFile::Write(dir(), Record(2, 100)).ok);
    const std::string target = path(crashing).string();
    // Returning true for the target stops the write at the replacement of that one file, as if the
    // process had died there.
    store::SetCrashHookForTesting([target](const std::string& p) { return p == target; });
    EXPECT_FALSE(SaveFile::Write(dir(), Record(3, 50)).ok);
    store::SetCrashHookForTesting(nullptr);

    // The new content was already written under a temporary name when the crash came, and nothing
    // cleaned it up.
    EXPECT_EQ(TemporaryFiles(crashing), 1);
    const store::LoadResult r = SaveFile::Load(dir());
    EXPECT_EQ(r.status, LoadStatus::Loaded);
    // Holds for both targets: a write stopped at the backup must not go on to replace the save, or
    // Record(3, 50) would be loaded here.
    EXPECT_EQ(r.data, Record(2, 100));
    // The next write is not disturbed by the leftover temporary file.
    ASSERT_TRUE(SaveFile::Write(dir(), Record(5, 5)).ok);
    EXPECT_EQ(SaveFile::Load(dir()).data, Record(5, 5));
  }
}

TEST_F(SaveFileTest, RecordsThatCouldNotBeReadBackAreNotWritten) {
  ASSERT_TRUE(SaveFile::Write(dir(), Record(2, 100)).ok);
  store::SaveData tooMany = Record(3, 0);
  // One unit over the limit: the two units from Record stay and fifteen are added.
  tooMany.allEntity.resize(17, {"TankLVL1", 1});
  const store::FileResult w = SaveFile::Write(dir(), tooMany);
  EXPECT_FALSE(w.ok);
  EXPECT_NE(w.error.find("more than 16 units"), std::string::npos) << w.error;
  // The refusal comes before the save is touched, so the earlier record is still the one loaded.
  EXPECT_EQ(SaveFile::Load(dir()).data, Record(2, 100));
}

}  // namespace
