// autoplay on a data directory that cannot keep the progress: it plays on in
// memory, says every failure on standard error, and ends with status 1.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>

#include "app/Commands.h"
#include "tests/app/AppFixture.h"

namespace app::testing {
namespace {

struct Outcome {
  int status = -1;
  std::string out, err;
};

Outcome Autoplay(const std::string& dir, int battles) {
  AutoplayOptions o;
  o.dataDir = dir;
  o.battles = battles;
  ::testing::internal::CaptureStdout();
  ::testing::internal::CaptureStderr();
  Outcome r;
  r.status = RunAutoplay(o);
  r.out = ::testing::internal::GetCapturedStdout();
  r.err = ::testing::internal::GetCapturedStderr();
  return r;
}

std::string LastLine(const std::string& text) {
  const size_t end = text.find_last_not_of('\n');
  if (end == std::string::npos) return "";
  const size_t start = text.rfind('\n', end);
  return text.substr(start == std::string::npos ? 0 : start + 1, end - (start == std::string::npos ? 0 : start + 1) + 1);
}

void ExpectPlayedButNotSaved(const Outcome& r) {
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.out.find("battle 1: level 1"), std::string::npos) << r.out;
  EXPECT_NE(r.err.find("Game data could not be saved"), std::string::npos) << r.err;
  EXPECT_EQ(LastLine(r.err).rfind("rotortread: the progress could not be saved in ", 0), 0u) << r.err;
}

TEST(AutoplayFailure, ASaveThatCannotBeReadIsNotWrittenOverAndTheRunFails) {
  const std::string dir = FreshDir("unreadable-save");
  std::filesystem::create_directory(dir + "/SaveData.dat");  // unreadable even to root
  const Outcome r = Autoplay(dir, 1);
  ExpectPlayedButNotSaved(r);
  EXPECT_NE(r.err.find("left untouched"), std::string::npos) << r.err;
  EXPECT_TRUE(std::filesystem::is_directory(dir + "/SaveData.dat"));
  std::filesystem::remove_all(dir);
}

// Reads all of `fd` into `out`.
void Drain(int fd, std::string& out) {
  char buf[4096];
  for (ssize_t n; (n = ::read(fd, buf, sizeof buf)) > 0;) out.append(buf, static_cast<size_t>(n));
  ::close(fd);
}

TEST(AutoplayFailure, AFullDiskIsSaidAndTheRunFails) {
#ifdef __EMSCRIPTEN__
  GTEST_SKIP() << "emscripten has no child processes and no file size limit";
#endif
  // A file size limit stands in for the full disk. It holds for the whole
  // process, so the run is a child whose output goes through pipes.
  const std::string dir = FreshDir("full-disk");
  int out[2], err[2];
  ASSERT_EQ(::pipe(out), 0);
  ASSERT_EQ(::pipe(err), 0);
  std::fflush(nullptr);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::dup2(out[1], 1);
    ::dup2(err[1], 2);
    ::close(out[0]);
    ::close(err[0]);
    std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit tight {};
    ::getrlimit(RLIMIT_FSIZE, &tight);
    tight.rlim_cur = 16;  // room for nothing the game writes
    ::setrlimit(RLIMIT_FSIZE, &tight);
    AutoplayOptions o;
    o.dataDir = dir;
    o.battles = 1;
    const int rc = RunAutoplay(o);
    std::fflush(nullptr);
    ::_exit(rc);
  }
  ::close(out[1]);
  ::close(err[1]);
  Outcome r;
  Drain(out[0], r.out);
  Drain(err[0], r.err);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << r.err;
  r.status = WEXITSTATUS(status);
  ExpectPlayedButNotSaved(r);
  EXPECT_NE(r.err.find("Analytics not written"), std::string::npos) << r.err;
  EXPECT_FALSE(std::filesystem::exists(dir + "/SaveData.dat"));
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace app::testing
