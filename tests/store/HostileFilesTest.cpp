// The data directory as a hostile user or a failing disk leaves it: links and
// FIFOs planted where the game writes or reads, files it may not open, a
// second game on the same directory.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <sstream>
#include <string>

#include "platform/store/DataDir.h"
#include "platform/store/DataDirLock.h"
#include "platform/store/Nrbf.h"
#include "platform/store/SaveFile.h"
#include "platform/store/SettingsStore.h"
#include "platform/store/StoreCommands.h"
#include "tests/store/StoreTestSupport.h"

namespace {

using store::LoadStatus;
using store::SaveFile;

store::SaveData Record(int32_t level) { return {level, 1, level, 100, {{"TankLVL2", 1}}}; }

class HostileFilesTest : public storetest::TempDirTest {
 protected:
  // A FIFO that blocks an open would hang the test: end it instead.
  void SetUp() override {
    TempDirTest::SetUp();
    ::alarm(30);
    victim_ = path("victim").string();
    storetest::WriteBytes(victim_, "precious");
  }
  void TearDown() override {
    ::alarm(0);
    TempDirTest::TearDown();
  }
  void Link(const std::string& name) { std::filesystem::create_symlink(victim_, path(name)); }
  void Fifo(const std::string& name) { ASSERT_EQ(::mkfifo(path(name).c_str(), 0644), 0); }
  std::string victim() const { return storetest::ReadText(victim_); }

  std::string victim_;
};

TEST_F(HostileFilesTest, PlantedTemporaryNamesAreNeverWrittenThrough) {
  for (const char* name : {"SaveData.dat.tmp", "SaveData.dat.bak.tmp", "settings.json.tmp"}) Link(name);
  ASSERT_TRUE(SaveFile::Write(dir(), Record(2)).ok);
  ASSERT_TRUE(SaveFile::Write(dir(), Record(3)).ok);  // makes the backup too
  store::SettingsStore settings(dir());
  EXPECT_TRUE(settings.SetInt("sound", 1));
  EXPECT_EQ(victim(), "precious");
  EXPECT_EQ(SaveFile::Load(dir()).data, Record(3));
  EXPECT_EQ(storetest::ReadBytes(path("SaveData.dat.bak")), store::EncodeSave(Record(2)));
}

TEST_F(HostileFilesTest, ASaveThatIsALinkIsNeitherReadNorWrittenThrough) {
  Link("SaveData.dat");
  const store::LoadResult r = SaveFile::Load(dir());
  EXPECT_EQ(r.status, LoadStatus::Unreadable);
  EXPECT_FALSE(SaveFile::Write(dir(), Record(2)).ok);
  EXPECT_EQ(victim(), "precious");
  EXPECT_TRUE(std::filesystem::is_symlink(path("SaveData.dat")));
}

TEST_F(HostileFilesTest, FifosInPlaceOfFilesAreRefusedWithoutHanging) {
#ifdef __EMSCRIPTEN__
  GTEST_SKIP() << "emscripten's file system makes no FIFOs";
#endif
  Fifo("SaveData.dat");
  Fifo("settings.json");
  const store::LoadResult r = SaveFile::Load(dir());
  EXPECT_EQ(r.status, LoadStatus::Unreadable);
  EXPECT_NE(r.logLine.find("not a regular file"), std::string::npos) << r.logLine;
  store::SettingsStore settings(dir());  // starts empty, says so
  EXPECT_FALSE(settings.HasKey("sound"));

  std::ostringstream out, err;
  EXPECT_EQ(store::SaveShowCommand(path("SaveData.dat").string(), out, err), 1);
  EXPECT_EQ(store::SaveFromJsonCommand(path("SaveData.dat").string(), path("out.dat").string(), out, err), 1);
  Fifo("settings.json");  // the store above kept its FIFO aside
  EXPECT_EQ(store::SettingsShowCommand(dir(), out, err), 1);
  EXPECT_EQ(out.str(), "");
  EXPECT_FALSE(exists("out.dat"));
}

// An open or read failure is not a corrupt file: nothing is moved, the game
// plays from the backup and never writes over the file it could not read.
TEST_F(HostileFilesTest, ASaveThatCannotBeOpenedIsLeftAloneAndNotWrittenOver) {
  ASSERT_TRUE(SaveFile::Write(dir(), Record(2)).ok);
  ASSERT_TRUE(SaveFile::Write(dir(), Record(3)).ok);
  const std::vector<uint8_t> saved = storetest::ReadBytes(path("SaveData.dat"));
  // Root reads any mode, so an unreadable file is made by a directory in its place when running as root.
  const bool asRoot = ::geteuid() == 0;
  const std::filesystem::path moved = path("real-save");
  if (asRoot) {
    std::filesystem::rename(path("SaveData.dat"), moved);
    std::filesystem::create_directory(path("SaveData.dat"));
  } else {
    ASSERT_EQ(::chmod(path("SaveData.dat").c_str(), 0), 0);
  }
  const store::LoadResult r = SaveFile::Load(dir());
  EXPECT_EQ(r.status, LoadStatus::Unreadable);
  EXPECT_EQ(r.data, Record(2));
  EXPECT_NE(r.logLine.find("left untouched"), std::string::npos) << r.logLine;
  EXPECT_EQ(r.logLine.find('\n'), std::string::npos);
  EXPECT_FALSE(exists("SaveData.dat.corrupt"));

  const store::FileResult w = SaveFile::Write(dir(), Record(4));
  EXPECT_FALSE(w.ok);
  EXPECT_NE(w.error.find("not written over"), std::string::npos) << w.error;
  EXPECT_EQ(storetest::ReadBytes(path("SaveData.dat.bak")), store::EncodeSave(Record(2)));
  if (asRoot) {
    EXPECT_TRUE(std::filesystem::is_directory(path("SaveData.dat")));
  } else {
    ::chmod(path("SaveData.dat").c_str(), 0644);
    EXPECT_EQ(storetest::ReadBytes(path("SaveData.dat")), saved);
  }
}

TEST_F(HostileFilesTest, OneLockPerDataDirectoryUntilItsHolderGoes) {
#ifdef __EMSCRIPTEN__
  GTEST_SKIP() << "emscripten's file system has no locks (a page is one process)";
#endif
  store::DataDirLock::Status status{};
  std::string error;
  auto first = store::DataDirLock::Take(dir(), status, error);
  ASSERT_TRUE(first);
  EXPECT_EQ(status, store::DataDirLock::Status::Held);
  EXPECT_FALSE(store::DataDirLock::Take(dir(), status, error));
  EXPECT_EQ(status, store::DataDirLock::Status::Busy);
  EXPECT_NE(error.find(dir()), std::string::npos) << error;
  first.reset();
  EXPECT_TRUE(store::DataDirLock::Take(dir(), status, error));
}

}  // namespace
