// The command line as typed: options shared by the commands mean the same
// wherever they stand, bad values are refused in one line, and each command's
// help says what it takes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/CommandOptions.h"
#include "app/GameHost.h"
#include "tests/app/AppFixture.h"

namespace app::testing {
namespace {

// Runs the command line inside the test process: Cli makes an argument vector, captures both
// output streams and returns them with the exit status. The fixture points XDG_DATA_HOME at a
// temporary folder, so a command that overlooks --data-dir leaves a trace there for DefaultDirUsed
// to find. Refused argument lists sit in a table run through one parameterised test, and seed
// parsing is also tested directly.
struct CliRun {
  int status = -1;
  std::string out, err;
};

CliRun Cli(std::vector<std::string> args) {
  // Takes the place of the program name, which has to be in the list before the pointers below are
  // taken: an insertion later could move the strings.
  args.insert(args.begin(), "rotortread");
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  ::testing::internal::CaptureStdout();
  ::testing::internal::CaptureStderr();
  CliRun r;
  r.status = RunCommandLine(static_cast<int>(argv.size()), argv.data());
  // Fetching the text also ends the capture. GoogleTest allows one capture per stream at a time,
  // so both must be ended before Cli can run again.
  r.out = ::testing::internal::GetCapturedStdout();
  r.err = ::testing::internal::GetCapturedStderr();
  return r;
}

// Counts line ends, so a result of 1 means a single, finished line.
int LineCount(const std::string& text) {
  int n = 0;
  for (const char c : text) n += c == '\n';
  return n;
}

// Each test sees a default data directory of its own, so that a command that
// fell back to it shows up there and the player's real one is never touched.
class CommandLineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    home_ = FreshDir("xdg");
    const char* old = std::getenv("XDG_DATA_HOME");
    oldXdg_ = old ? old : "";
    // Tells a variable that was unset from one set to nothing, so TearDown can restore either.
    hadXdg_ = old != nullptr;
    ::setenv("XDG_DATA_HOME", home_.c_str(), 1);
    dir_ = FreshDir("cli");
  }
  void TearDown() override {
    // The environment belongs to the whole process, and later tests would otherwise inherit a
    // folder that is deleted just below.
    hadXdg_ ? ::setenv("XDG_DATA_HOME", oldXdg_.c_str(), 1) : ::unsetenv("XDG_DATA_HOME");
    std::filesystem::remove_all(home_);
    std::filesystem::remove_all(dir_);
  }
  // Looks for the outer folder, so even a default directory that was only partly created is
  // noticed.
  bool DefaultDirUsed() const { return std::filesystem::exists(home_ + "/RotorTread"); }

  std::string home_, dir_, oldXdg_;
  bool hadXdg_ = false;
};

TEST_F(CommandLineTest, DataDirBeforeOrAfterTheCommandIsTheOneAutoplayPlaysIn) {
  // Zero battles keep the run short, yet a save file is still written, which is enough to see
  // where the game put its data. Separate folders keep the two orders from covering for each
  // other.
  for (const auto& args : {std::vector<std::string>{"--data-dir", dir_ + "/a", "autoplay", "--battles", "0"},
                           std::vector<std::string>{"autoplay", "--battles", "0", "--data-dir", dir_ + "/b"}}) {
    const CliRun r = Cli(args);
    EXPECT_EQ(r.status, 0) << r.err;
  }
  EXPECT_TRUE(std::filesystem::exists(dir_ + "/a/SaveData.dat"));
  EXPECT_TRUE(std::filesystem::exists(dir_ + "/b/SaveData.dat"));
  EXPECT_FALSE(DefaultDirUsed());
}

TEST_F(CommandLineTest, SettingsShowReadsTheGivenDirectoryWhereverItStands) {
  std::filesystem::create_directories(dir_);
  // The unnamed stream closes at the end of the statement, so the file is complete before the
  // command reads it.
  std::ofstream(dir_ + "/settings.json") << "{\"sound\": 0}";
  for (const auto& args : {std::vector<std::string>{"--data-dir", dir_, "settings", "show"},
                           std::vector<std::string>{"settings", "show", "--data-dir", dir_}}) {
    const CliRun r = Cli(args);
    EXPECT_EQ(r.status, 0) << r.err;
    // The space from the file is gone: the settings are parsed and printed anew, not copied
    // through.
    EXPECT_EQ(r.out, "{\"sound\":0}\n");
  }
  EXPECT_EQ(Cli({"settings", "show"}).out, "{}\n");  // the default directory: nothing there, nothing made
  EXPECT_FALSE(DefaultDirUsed());
}

struct Refusal {
  // Becomes part of the test's name, so it must be unique and made of letters, digits or
  // underscores.
  const char* name;
  // An argument starting with FILE stands for the path of a plain file that the test creates.
  std::vector<std::string> args;
  // Text the error line must contain; the rest of the line is left open.
  const char* says;
};

class CommandLineRefuses : public CommandLineTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(CommandLineRefuses, WithOneLineAndStatusOneTouchingNothing) {
  std::ofstream(dir_ + "/a-file") << "x";
  std::vector<std::string> args;
  for (std::string a : GetParam().args) {
    // Replaces the four letters and keeps what follows, so "FILE/sub" becomes the path of "sub"
    // beneath a plain file. The folder differs per run, so the table cannot hold the real path.
    if (a.rfind("FILE", 0) == 0) a = dir_ + "/a-file" + a.substr(4);
    args.push_back(a);
  }
  const CliRun r = Cli(args);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(LineCount(r.err), 1) << r.err;
  EXPECT_NE(r.err.find(GetParam().says), std::string::npos) << r.err;
  EXPECT_EQ(r.out, "");
  EXPECT_FALSE(DefaultDirUsed());
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, CommandLineRefuses,
    ::testing::Values(
        Refusal{"EmptyDataDirAfter", {"autoplay", "--data-dir", ""}, "--data-dir must not be empty"},
        Refusal{"UnknownAntiAliasing", {"--antialias", "4x"}, "--antialias must be auto, off or on"},
        Refusal{"EmptyDataDirBefore", {"--data-dir", "", "autoplay"}, "--data-dir must not be empty"},
        Refusal{"EmptyDataDirForSettings", {"settings", "show", "--data-dir", ""}, "--data-dir must not be empty"},
        Refusal{"DataDirThatIsAFile", {"autoplay", "--data-dir", "FILE"}, "is not a directory"},
        Refusal{"DataDirUnderAFile", {"autoplay", "--data-dir", "FILE/sub"}, "data directory"},
        Refusal{"NegativeSeed", {"simulate", "--level", "1", "--squad", "TankLVL1", "--runs", "1", "--seed", "-1"},
                "--seed must be a whole number"},
        Refusal{"SeedPast64Bits", {"autoplay", "--seed", "18446744073709551616"}, "--seed must be a whole number"},
        Refusal{"SeedWithSign", {"--seed", "+5", "screenshot", "x.png", "--scene", "board"}, "--seed"},
        Refusal{"EmptyNameInSquad", {"simulate", "--level", "1", "--squad", "TankLVL1,,TankLVL1", "--runs", "1"},
                "empty unit name"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Seed, TakesTheWholeRangeAndNothingElse) {
  struct Case {
    const char* text;
    bool ok;
    uint64_t value;
  };
  // 18446744073709551615 is 2^64 - 1, the largest value a uint64_t holds; the next number up must
  // be refused, not wrapped to 0.
  for (const Case& c : {Case{"0", true, 0}, Case{"42", true, 42}, Case{"18446744073709551615", true, UINT64_MAX},
                        Case{"18446744073709551616", false, 0}, Case{"99999999999999999999", false, 0},
                        Case{"-1", false, 0}, Case{"", false, 0}, Case{"1e3", false, 0}, Case{" 1", false, 0}}) {
    // None of the accepted cases expects 7, so a parser that reports success without storing a
    // value is caught.
    uint64_t seed = 7;
    std::string error;
    EXPECT_EQ(ParseSeed(c.text, seed, error), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(seed, c.value) << c.text;
    }
  }
}

TEST_F(CommandLineTest, ASecondGameOnTheSameDirectoryIsRefusedNamingIt) {
#ifdef __EMSCRIPTEN__
  GTEST_SKIP() << "emscripten's file system has no locks (a page is one process)";
#endif
  HostOptions o;
  o.dataDir = dir_;
  o.visuals = false;
  o.quiet = true;
  // Lives until the end of the test and so keeps the directory occupied while the command below
  // tries to use it.
  GameHost first(o);
  const CliRun r = Cli({"autoplay", "--battles", "1", "--data-dir", dir_});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(LineCount(r.err), 1) << r.err;
  EXPECT_NE(r.err.find(dir_), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("in use by another game"), std::string::npos) << r.err;
  // Reading needs no lock.
  EXPECT_EQ(Cli({"settings", "show", "--data-dir", dir_}).status, 0);
}

TEST_F(CommandLineTest, EachCommandsHelpListsItsOptionsWithDefaults) {
  struct Case {
    std::vector<std::string> args;
    std::vector<std::string> mentions;
  };
#ifdef __EMSCRIPTEN__
  const std::string defaultDir = "/data";  // the page's folder kept in the browser
#else
  // The default lies two folders deep below XDG_DATA_HOME, which SetUp has pointed at home_, so
  // the help text has to reflect the current environment.
  const std::string defaultDir = home_ + "/RotorTread/RotorTread";
#endif
  for (const Case& c : {
           Case{{"--help"}, {"--data-dir", "--seed", "--size", "540x960", defaultDir, "autoplay", "screenshot"}},
           Case{{"autoplay", "--help"}, {"--data-dir", defaultDir, "--seed", "(default: 1)", "--battles", "10", "--check"}},
           Case{{"simulate", "--help"}, {"--squad", "TankLVL1", "HelicopterLVL10", "TankLowLVL10", "--runs", "--level"}},
           Case{{"screenshot", "--help"}, {"--scene", "board", "--size", "540x960", "--seed"}},
           Case{{"settings", "show", "--help"}, {"--data-dir", defaultDir}},
       }) {
    const CliRun r = Cli(c.args);
    EXPECT_EQ(r.status, 0) << c.args.front();
    for (const std::string& m : c.mentions) EXPECT_NE(r.out.find(m), std::string::npos) << c.args.front() << ": " << m << "\n" << r.out;
  }
  // Asking for help names the default directory but must not create it.
  EXPECT_FALSE(DefaultDirUsed());
}

}  // namespace
}  // namespace app::testing
