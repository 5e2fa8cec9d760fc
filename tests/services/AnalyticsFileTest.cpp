// analytics.jsonl holds whole lines only, whatever the disk does, and is
// never written through a link or into a special file.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/runtime/Log.h"
#include "platform/services/Analytics.h"
#include "tests/TempDir.h"

namespace {

std::string ReadText(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::string Stamp() { return "2026-01-01T00:00:00.000Z"; }

class AnalyticsFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ::alarm(30);  // a FIFO that blocked the open would hang the test
    dir_ = rt::testing::MakeTempDir("analytics");
    file_ = (dir_ / "analytics.jsonl").string();
    rt::log::SetQuiet(true);
    rt::log::SetSink([this](std::string_view line) { logged_.emplace_back(line); });
    analytics_.SetClock(Stamp);
  }
  void TearDown() override {
    ::alarm(0);
    rt::log::SetSink(nullptr);
    rt::log::SetQuiet(false);
    std::filesystem::remove_all(dir_);
  }
  void Report() {
    analytics_.ReportEvent("level_start", {{"level_number", 1}, {"level_type", "normal"}});
    analytics_.Send();
  }
  std::string Line() const {
    return services::Analytics::ToJsonLine({"level_start", {{"level_number", 1}, {"level_type", "normal"}}, Stamp()}) +
           "\n";
  }
  void Write(const std::string& text) const { std::ofstream(file_, std::ios::binary) << text; }

  services::Analytics analytics_;
  std::filesystem::path dir_;
  std::string file_;
  std::vector<std::string> logged_;
};

TEST_F(AnalyticsFileTest, ATornLastLineIsCutAtStartWithOneLogLine) {
  Write(Line() + "{\"event\":\"level_fin");
  analytics_.SetOutputFile(file_);
  EXPECT_EQ(ReadText(file_), Line());
  ASSERT_EQ(logged_.size(), 1u);
  EXPECT_NE(logged_[0].find("torn line"), std::string::npos) << logged_[0];
  Report();
  EXPECT_EQ(ReadText(file_), Line() + Line());

  logged_.clear();
  analytics_.SetOutputFile(file_);  // whole lines: nothing to say
  EXPECT_TRUE(logged_.empty());
}

TEST_F(AnalyticsFileTest, AWriteCutShortLeavesOnlyWholeLines) {
#ifdef __EMSCRIPTEN__
  GTEST_SKIP() << "emscripten has no file size limit to cut a write short";
#endif
  analytics_.SetOutputFile(file_);
  Report();
  // The file may grow by a few bytes more only, as on a disk that is full.
  struct rlimit before {};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit tight = before;
  tight.rlim_cur = static_cast<rlim_t>(Line().size() + 10);
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &tight), 0);
  Report();
  ::setrlimit(RLIMIT_FSIZE, &before);
  std::signal(SIGXFSZ, oldHandler);

  EXPECT_EQ(ReadText(file_), Line());
  ASSERT_FALSE(logged_.empty());
  EXPECT_NE(logged_.back().find("Analytics not written"), std::string::npos) << logged_.back();
  Report();  // room again: the next report goes on from a whole line
  EXPECT_EQ(ReadText(file_), Line() + Line());
}

TEST_F(AnalyticsFileTest, ALinkOrAFifoInPlaceOfTheFileIsNotWrittenTo) {
  const std::string victim = (dir_ / "victim").string();
  std::ofstream(victim) << "precious";
  std::filesystem::create_symlink(victim, file_);
  analytics_.SetOutputFile(file_);
  Report();
  EXPECT_EQ(ReadText(victim), "precious");
  ASSERT_FALSE(logged_.empty());
  EXPECT_NE(logged_.back().find("link"), std::string::npos) << logged_.back();

  std::filesystem::remove(file_);
#ifdef __EMSCRIPTEN__
  GTEST_SKIP() << "the link is refused; emscripten's file system makes no FIFOs";
#endif
  ASSERT_EQ(::mkfifo(file_.c_str(), 0644), 0);
  analytics_.SetOutputFile(file_);
  Report();
  EXPECT_NE(logged_.back().find("Analytics not written"), std::string::npos) << logged_.back();
  // The events of the run are still kept for the game.
  EXPECT_EQ(analytics_.sent().size(), 2u);
}

}  // namespace
