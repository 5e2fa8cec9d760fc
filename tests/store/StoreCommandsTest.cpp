/*
 * Runs the command-line functions for saves and settings in process and checks their status,
 * output and error text. Capture gives a command two string streams and packs the result into an
 * Outcome, which the tests compare with fixtures or pass to ExpectOneErrorLine. The .dat and .json
 * fixtures of one name are two forms of the same save, so each serves as the expected result for
 * converting the other. Failure cases also check that files on disk are left as they were.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "platform/store/StoreCommands.h"
#include "tests/store/StoreTestSupport.h"

namespace {

struct Outcome {
  // Starts at a value that is neither the 0 nor the 1 expected from a command.
  int status = -1;
  std::string out, err;
};

// The command is a callable taking the output and error streams and returning the status. Callers
// use generic lambdas, so they need not name the stream types.
template <typename F>
Outcome Capture(F command) {
  std::ostringstream out, err;
  Outcome r;
  r.status = command(out, err);
  r.out = out.str();
  r.err = err.str();
  return r;
}

// The contract for a failed command: status 1, nothing on the output stream, and one error line
// that ends in a newline.
void ExpectOneErrorLine(const Outcome& r) {
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  // Has to stop the check here: with an empty string, size() - 1 wraps round to npos, which is
  // also what find returns, and the comparison below would pass.
  ASSERT_FALSE(r.err.empty());
  EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
}

class SaveShowFixture : public ::testing::TestWithParam<std::string> {};

TEST_P(SaveShowFixture, PrintsExactlyTheJsonBesideIt) {
  const std::string file = storetest::Fixture(GetParam() + ".dat").string();
  const Outcome r = Capture([&](auto& out, auto& err) { return store::SaveShowCommand(file, out, err); });
  EXPECT_EQ(r.status, 0);
  // Compared byte for byte, so spacing and the final newline count too.
  EXPECT_EQ(r.out, storetest::ReadText(storetest::Fixture(GetParam() + ".json")));
  EXPECT_EQ(r.err, "");
}

INSTANTIATE_TEST_SUITE_P(All, SaveShowFixture, ::testing::ValuesIn(storetest::FixtureNames()));

class StoreCommandsTest : public storetest::TempDirTest {};

TEST_F(StoreCommandsTest, SaveShowOfABadFileIsOneLineAndStatusOne) {
  const auto bytes = storetest::ReadBytes(storetest::Fixture("save-new-game.dat"));
  // Keeps the first 100 bytes of a good save, so the stream begins correctly and then breaks off.
  storetest::WriteBytes(path("cut.dat"), std::string(bytes.begin(), bytes.begin() + 100));
  // Three ways to fail: a truncated file, a file that does not exist, and a directory given as a
  // file.
  for (const std::string& file : {path("cut.dat").string(), path("absent.dat").string(), dir()}) {
    SCOPED_TRACE(file);
    ExpectOneErrorLine(Capture([&](auto& out, auto& err) { return store::SaveShowCommand(file, out, err); }));
  }
}

TEST_F(StoreCommandsTest, SaveFromJsonWritesTheReferenceBytes) {
  for (const std::string& name : storetest::FixtureNames()) {
    const std::string out = path(name + ".dat").string();
    const Outcome r = Capture([&](auto& o, auto& e) {
      return store::SaveFromJsonCommand(storetest::Fixture(name + ".json").string(), out, o, e);
    });
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(storetest::ReadBytes(out), storetest::ReadBytes(storetest::Fixture(name + ".dat"))) << name;
  }
}

TEST_F(StoreCommandsTest, SaveFromBadJsonLeavesNoOutputFile) {
  // Well-formed JSON, but three of the five required keys are missing, so the record is refused
  // and not the syntax.
  storetest::WriteBytes(path("bad.json"), R"({"level":1,"levelLoop":1})");
  const std::string out = path("out.dat").string();
  ExpectOneErrorLine(Capture([&](auto& o, auto& e) { return store::SaveFromJsonCommand(path("bad.json").string(), out, o, e); }));
  ExpectOneErrorLine(Capture([&](auto& o, auto& e) { return store::SaveFromJsonCommand(path("none.json").string(), out, o, e); }));
  // Neither the refused record nor the absent input may leave an output or a temporary file
  // behind.
  EXPECT_FALSE(exists("out.dat"));
  EXPECT_EQ(storetest::CountTemporaryFiles(dir(), "out.dat"), 0);

  // An existing output stays as it was.
  storetest::WriteBytes(path("out.dat"), "old");
  ExpectOneErrorLine(Capture([&](auto& o, auto& e) { return store::SaveFromJsonCommand(path("bad.json").string(), out, o, e); }));
  EXPECT_EQ(storetest::ReadText(out), "old");
  // So does a missing output directory.
  const std::string nowhere = (path("no-such-dir") / "out.dat").string();
  ExpectOneErrorLine(Capture([&](auto& o, auto& e) {
    return store::SaveFromJsonCommand(storetest::Fixture("save-new-game.json").string(), nowhere, o, e);
  }));
}

TEST_F(StoreCommandsTest, SettingsShowPrintsTheStoreAndOnlyReads) {
  Outcome r = Capture([&](auto& o, auto& e) { return store::SettingsShowCommand(dir(), o, e); });
  EXPECT_EQ(r.status, 0);
  // With no settings.json the store counts as empty, which is success and not an error.
  EXPECT_EQ(r.out, "{}\n");

  storetest::WriteBytes(path("settings.json"), R"({"vibration": 1, "TankLVL1": 1, "sound": 0})");
  r = Capture([&](auto& o, auto& e) { return store::SettingsShowCommand(dir(), o, e); });
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "{\"TankLVL1\":1,\"sound\":0,\"vibration\":1}\n");

  storetest::WriteBytes(path("settings.json"), "{broken");
  ExpectOneErrorLine(Capture([&](auto& o, auto& e) { return store::SettingsShowCommand(dir(), o, e); }));
  // Opening a SettingsStore would move this file to settings.json.corrupt; the show command must
  // report it and leave it in place.
  EXPECT_EQ(storetest::ReadText(path("settings.json")), "{broken");
  EXPECT_FALSE(exists("settings.json.corrupt"));
}

}  // namespace
