// The headless commands as a player of the command line sees them: what
// autoplay prints and leaves in its data directory, what simulate prints, and
// one clear error line for bad arguments.
#include <nlohmann/json.hpp>

#include <cstdio>

#include "app/Commands.h"
#include "platform/store/SaveFile.h"
#include "tests/app/AppFixture.h"

namespace app::testing {
namespace {

using Json = nlohmann::ordered_json;

// Splits captured output so that the number of elements is the number of printed lines. A newline
// at the very end adds no empty element: "a\nb\n" gives two lines, and empty text gives none. A
// blank line in between still counts, as an empty string.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

// Plays the battles with the checks switched on and returns what went to stdout. The exit status
// comes back only through `status`; a caller that leaves it out compares text alone. Fetching the
// text also ends the capture, which gtest needs before another one can start.
std::string Autoplay(const std::string& dir, uint64_t seed, int battles, int* status = nullptr) {
  AutoplayOptions o;
  o.dataDir = dir;
  o.seed = seed;
  o.battles = battles;
  o.check = true;
  ::testing::internal::CaptureStdout();
  const int rc = RunAutoplay(o);
  if (status) *status = rc;
  return ::testing::internal::GetCapturedStdout();
}

TEST(AutoplayCommand, PrintsABattleLinePerBattleThenTheSummaryTheSaveAgreesWith) {
  const std::string dir = FreshDir("autoplay");
  int rc = -1;
  const std::vector<std::string> lines = Lines(Autoplay(dir, 5, 3, &rc));
  ASSERT_EQ(rc, 0);
  // Three battle lines and one summary. This has to stop the test on failure, because lines[0] to
  // lines[3] are indexed below.
  ASSERT_EQ(lines.size(), 4u);
  for (int i = 0; i < 3; ++i) {
    // battle 3: level 2 win, 41.2 s, +96 coins, wheel x2
    int n = 0, level = 0, coins = 0, wheel = 0, end = 0;
    char result[8] = {};
    float seconds = 0.0f;
    // The width in %7[a-z] leaves the last of the 8 bytes for the terminator. sscanf counts six
    // conversions, since %n is not counted; `end` is set only when the whole pattern has matched
    // and otherwise stays 0.
    ASSERT_EQ(std::sscanf(lines[i].c_str(), "battle %d: level %d %7[a-z], %f s, +%d coins, wheel x%d%n", &n, &level,
                          result, &seconds, &coins, &wheel, &end),
              6)
        << lines[i];
    // sscanf ignores whatever follows the pattern, so comparing the consumed length with the
    // line's length is what rules out trailing text after the wheel factor.
    EXPECT_EQ(end, static_cast<int>(lines[i].size())) << lines[i];
    EXPECT_EQ(n, i + 1);
    EXPECT_TRUE(std::string(result) == "win" || std::string(result) == "lose") << lines[i];
    EXPECT_GE(wheel, 1);
    EXPECT_LE(wheel, 3);
    EXPECT_NE(lines[i].find(" s, +"), std::string::npos) << "seconds with one decimal: " << lines[i];
  }
  const Json summary = Json::parse(lines[3]);
  EXPECT_EQ(summary["battles"], 3);
  EXPECT_EQ(summary["wins"].get<int>() + summary["losses"].get<int>(), 3);
  const store::LoadResult saved = store::SaveFile::Load(dir);
  ASSERT_EQ(saved.status, store::LoadStatus::Loaded);
  EXPECT_EQ(summary["level"], saved.data.level);
  EXPECT_EQ(summary["globalCurrentLevel"], saved.data.globalCurrentLevel);
  EXPECT_EQ(summary["levelLoop"], saved.data.levelLoop);
  EXPECT_EQ(summary["money"], saved.data.money);
  // The sizes must agree before the loop indexes both lists side by side. The units are compared
  // in the order of the save, not as a set.
  ASSERT_EQ(summary["units"].size(), saved.data.allEntity.size());
  for (size_t i = 0; i < saved.data.allEntity.size(); ++i)
    EXPECT_EQ(summary["units"][i], saved.data.allEntity[i].entityName);
  // Two reports per battle, a level_start and a level_finish, so 3 battles leave 6 lines.
  EXPECT_EQ(ReadLines(dir + "/analytics.jsonl").size(), 6u);
  EXPECT_TRUE(std::filesystem::exists(dir + "/settings.json"));
  std::filesystem::remove_all(dir);
}

TEST(AutoplayCommand, TheSameSeedPrintsTheSameGame) {
  // A game continues from the save in its directory, so the two runs need one each. With a shared
  // directory the second would start where the first had stopped.
  const std::string a = FreshDir("autoplay-a"), b = FreshDir("autoplay-b");
  EXPECT_EQ(Autoplay(a, 9, 2), Autoplay(b, 9, 2));
  std::filesystem::remove_all(a);
  std::filesystem::remove_all(b);
}

TEST(SimulateCommand, PrintsTheStatisticsThenOneJsonLine) {
  SimulateOptions o;
  o.level = 2;
  o.squad = "TankLVL3,HelicopterLVL3";
  o.runs = 3;
  ::testing::internal::CaptureStdout();
  ::testing::internal::CaptureStderr();
  ASSERT_EQ(RunSimulate(o), 0);
  const std::vector<std::string> lines = Lines(::testing::internal::GetCapturedStdout());
  ::testing::internal::GetCapturedStderr();
  ASSERT_EQ(lines.size(), 2u);
  // rfind with position 0 can match only at the start of the string, which makes this a prefix
  // test.
  EXPECT_EQ(lines[0].rfind("level 2, 3 runs: win rate ", 0), 0u) << lines[0];
  const Json j = Json::parse(lines[1]);
  std::vector<std::string> keys;
  for (const auto& [k, v] : j.items()) keys.push_back(k);
  // ordered_json keeps the keys as they stand in the text, so this pins their order as well as
  // their names. The plain json type would sort them and hide a change of order.
  EXPECT_EQ(keys, (std::vector<std::string>{"level", "runs", "winRate", "medianTime", "p90Time", "meanCoins"}));
  EXPECT_EQ(j["level"], 2);
  EXPECT_EQ(j["runs"], 3);
  EXPECT_GE(j["winRate"].get<double>(), 0.0);
  EXPECT_LE(j["winRate"].get<double>(), 1.0);
  EXPECT_LE(j["medianTime"].get<double>(), j["p90Time"].get<double>());
  EXPECT_GT(j["medianTime"].get<double>(), 0.0);
}

// Runs the command on a fixed level and squad, so that results differ only by runs, seed and jobs.
// The status is checked with EXPECT because ASSERT cannot be used in a function that returns a
// value. Both captures are closed before returning, which lets calls follow one another.
std::string Simulate(int runs, uint64_t seed, int jobs) {
  SimulateOptions o;
  o.level = 2;
  o.squad = "TankLVL3,HelicopterLVL2";
  o.runs = runs;
  o.seed = seed;
  o.jobs = jobs;
  ::testing::internal::CaptureStdout();
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(RunSimulate(o), 0);
  ::testing::internal::GetCapturedStderr();
  return ::testing::internal::GetCapturedStdout();
}

TEST(SimulateCommand, ARunDependsOnItsSeedAloneAndJobsPrintTheSame) {
  const std::string together = Simulate(3, 4, 1);
  // The whole output is compared, statistics line included. Three jobs match the number of runs,
  // while two jobs cannot share three runs evenly.
  EXPECT_EQ(Simulate(3, 4, 3), together);
  EXPECT_EQ(Simulate(3, 4, 2), together);
  // Runs 2 and 3 of seed 4 are the runs of seeds 5 and 6 played alone.
  double coins = 0.0;
  // Element 1 is the JSON line. With a single run, meanCoins is that run's own coins, so runs of
  // 90, 96 and 105 coins would add up to 291 and the batch of three should report 97.
  for (uint64_t seed : {4u, 5u, 6u}) coins += Json::parse(Lines(Simulate(1, seed, 1))[1])["meanCoins"].get<double>();
  EXPECT_NEAR(Json::parse(Lines(together)[1])["meanCoins"].get<double>(), coins / 3.0, 0.051) << together;
}

// One refused call. `name` becomes the end of the test's name, so it must be unique and hold only
// characters gtest accepts there. `error` is a part of the expected message, not all of it. `jobs`
// stands last with a valid default, so that cases about other arguments can leave it out.
struct BadSimulate {
  const char* name;
  int level;
  const char* squad;
  int runs;
  const char* error;
  int jobs = 1;
};

class SimulateRefuses : public ::testing::TestWithParam<BadSimulate> {};

TEST_P(SimulateRefuses, WithOneLineAndStatusOne) {
  const BadSimulate& c = GetParam();
  SimulateOptions o;
  o.level = c.level;
  o.squad = c.squad;
  o.runs = c.runs;
  o.jobs = c.jobs;
  ::testing::internal::CaptureStdout();
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(RunSimulate(o), 1);
  // A refused call must leave stdout empty, so that a reader of the results does not take an error
  // for data.
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(Lines(err).size(), 1u) << err;
  EXPECT_NE(err.find(c.error), std::string::npos) << err;
}

// The bad values sit on both sides of the valid ranges: level 0 and 999, 17 units against a limit
// of 16. Positions in the messages count from 1, and a comma at the end opens one more name, so
// "TankLVL1," has its empty name at position 2.
INSTANTIATE_TEST_SUITE_P(
    Arguments, SimulateRefuses,
    ::testing::Values(BadSimulate{"UnknownUnit", 1, "TankLVL1,Dragon", 1, "unknown unit name 'Dragon'"},
                      BadSimulate{"EmptySquad", 1, ",", 1, "--squad"},
                      BadSimulate{"SeventeenUnits", 1,
                                  "TankLVL1,TankLVL1,TankLVL1,TankLVL1,TankLVL1,TankLVL1,TankLVL1,TankLVL1,TankLVL1,"
                                  "TankLVL1,TankLVL1,TankLVL1,TankLVL1,TankLVL1,TankLVL1,TankLVL1,TankLVL1",
                                  1, "1 to 16"},
                      BadSimulate{"EmptyNameBetween", 1, "TankLVL1,,TankLVL1", 1, "empty unit name at position 2"},
                      BadSimulate{"EmptyNameAtTheEnd", 1, "TankLVL1,", 1, "empty unit name at position 2"},
                      BadSimulate{"NoRuns", 1, "TankLVL1", 0, "--runs"},
                      BadSimulate{"NoJobs", 1, "TankLVL1", 1, "--jobs must be at least 1", 0},
                      BadSimulate{"LevelPastTheTable", 999, "TankLVL1", 1, "--level must be between 1 and"},
                      BadSimulate{"LevelZero", 0, "TankLVL1", 1, "--level"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace app::testing
