// The shipped content files with one value spoiled: every refusal is one
// printable line that names the file, the entry and the field, whatever the
// value was (a number past every type, a name full of control characters).
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "board/ParticleRecipes.h"
#include "board/UnitCatalog.h"
#include "core/Content.h"
#include "tests/game/ShippedContent.h"

namespace game {
namespace {

using Json = nlohmann::json;

// The enumerators' order is used as an index into the test's list of file names, so a new one goes
// at the same place in both and needs its own case in ErrorOf.
enum class File { Units, Levels, Scene, Effects };

struct Spoiled {
  const char* name;
  File file;
  const char* pointer;  // the value replaced, as a JSON pointer
  // Raw JSON text, so a string row carries its own quotes and escapes. It can also hold numbers
  // such as 1e400 that no double, and so no parsed Json value, can keep.
  const char* raw;      // what stands there instead, as written in the file
  const char* says;     // part of the error
};

// Reads the file's bytes unchanged. A file that cannot be opened gives an empty string, which
// Json::parse in the test then refuses by throwing.
std::string Shipped(const char* name) {
  std::ifstream in(ContentDirectory() + "/" + name, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The error of loading `text` as `file`, or "" when it was accepted.
std::string ErrorOf(File file, const std::string& text) {
  // Unit names are checked against the shipped catalog, so the real squads in levels.json pass and
  // only the spoiled value can be the reason for a refusal.
  const auto isUnit = [](std::string_view n) { return testing::ShippedCatalog().Find(n) != nullptr; };
  // Refusals come in two ways: UnitCatalog returns false and fills a string, the other three throw
  // ContentError. Both end up as a returned string. An exception of another type leaves this
  // function and fails the caller's ASSERT_NO_THROW.
  try {
    switch (file) {
      case File::Units: {
        UnitCatalog catalog;
        std::string error;
        // A refusal that left the error empty would look like an acceptance to the caller, so it
        // fails the test as well.
        return catalog.LoadText(text, "units.json", error) ? "" : error;
      }
      case File::Levels: ParseLevelTable(text, "levels.json", isUnit); return "";
      case File::Scene: ParseSceneTuning(text, "scene.json"); return "";
      case File::Effects: ParseEffectRecipes(text, "effects.json"); return "";
    }
  } catch (const ContentError& e) {
    return e.what();
  }
  return "";
}

class SpoiledContent : public ::testing::TestWithParam<Spoiled> {};

// Each row parses the shipped file, puts a marker at the pointer, writes the document out again
// and swaps the marker for the raw text. Everything else stays valid, so the error must be about
// that one place.
TEST_P(SpoiledContent, IsRefusedInOnePrintableLineNamingTheFile) {
  const Spoiled& c = GetParam();
  const char* names[] = {"units.json", "levels.json", "scene.json", "effects.json"};
  const char* fileName = names[static_cast<int>(c.file)];
  Json doc = Json::parse(Shipped(fileName));
  // On an object, operator[] with a pointer adds a key that is not there yet. EffectFieldMisspelt
  // depends on this: "coneAngel" becomes an extra field beside the shipped ones.
  doc[Json::json_pointer(c.pointer)] = "@SPOILED@";
  std::string text = doc.dump();
  // The swap is made in the text because the raw value may be one that Json cannot hold. 11 is the
  // length of the marker with its two quotes: 9 + 2.
  text.replace(text.find("\"@SPOILED@\""), 11, c.raw);

  std::string error;
  ASSERT_NO_THROW(error = ErrorOf(c.file, text));
  ASSERT_FALSE(error.empty()) << "accepted";
  // Searching backwards from position 0 can only match at the start, so this is a test for the
  // prefix.
  EXPECT_EQ(error.rfind(std::string(fileName) + ": ", 0), 0u) << error;
  EXPECT_NE(error.find(c.says), std::string::npos) << error;
  // Without the cast, a byte above 0x7f would be negative where char is signed and count as below
  // 0x20, so UTF-8 text would fail. A line feed (0x0a) is in the refused range, which is what
  // keeps the error to one line.
  for (const char ch : error) EXPECT_FALSE(static_cast<unsigned char>(ch) < 0x20 || ch == 0x7f) << error;
}

// Large numbers are refused at two stages. 1e400 is past double, so the parser itself reports
// "number overflow"; 1e300 fits a double but not a float (about 3.4e38), so it parses and the
// field's own check must refuse it. Array positions in messages count from 0 and levels from 1, so
// /levels/2 is "levels[2] (level 3)". In the escape rows the expected "\\x1b" is four visible
// characters, not the control byte.
INSTANTIATE_TEST_SUITE_P(
    Cases, SpoiledContent,
    ::testing::Values(
        Spoiled{"LevelMultiplierPastEveryType", File::Levels, "/levels/0/statsMultiplier", "1e400",
                "not valid JSON: levels[0].statsMultiplier: number overflow"},
        Spoiled{"LevelMultiplierPastFloat", File::Levels, "/levels/2/statsMultiplier", "1e300",
                "levels[2] (level 3).statsMultiplier: must be between"},
        Spoiled{"LocationWithEscapes", File::Levels, "/levels/1/location", R"("B\n\u001b[31mred")",
                "levels[1] (level 2): location 'B\\x0a\\x1b[31mred' is not listed"},
        Spoiled{"SquadUnitWithEscapes", File::Levels, "/levels/0/squads/0/0", R"("Tank\u001b]0;title\u0007")",
                "squads[0][0]: unknown unit name 'Tank\\x1b]0;title\\x07'"},
        Spoiled{"SceneSpacingPastEveryType", File::Scene, "/board/slotSpacing", "-1e999",
                "not valid JSON: board.slotSpacing: number overflow"},
        Spoiled{"SceneVectorPastFloat", File::Scene, "/camera/battleOffset/1", "1e300",
                "camera.battleOffset: must be an array of three numbers"},
        Spoiled{"SceneColumnsPastInt", File::Scene, "/board/columns", "99999999999999999999999", "board.columns"},
        Spoiled{"UnitHealthPastEveryType", File::Units, "/units/0/health", "1e400",
                "not valid JSON: units[0].health: number overflow"},
        Spoiled{"UnitHealthPast64Bits", File::Units, "/units/3/health", "18446744073709551615",
                "entry 3 (TankLVL4): field \"health\""},
        Spoiled{"UnitClipPastFloat", File::Units, "/units/1/attackClipLength", "1e300",
                "field \"attackClipLength\": must be a number"},
        Spoiled{"UnitColourPastFloat", File::Units, "/units/0/look/primaryColor/0", "-1e300", "look.primaryColor"},
        Spoiled{"UnitNameWithEscapes", File::Units, "/units/0/entityName", R"("Tank\r\n\u001b[2J")",
                "\"Tank\\x0d\\x0a\\x1b[2J\" is not a unit name"},
        Spoiled{"NextNameWithEscapes", File::Units, "/units/0/nextLevelEntityName", R"("X\u007f")",
                "\"X\\x7f\" names no template"},
        Spoiled{"UnitCoinsBackwards", File::Units, "/units/2/coins", "[44, 40]",
                "entry 2 (TankLVL3): field \"coins\": must be [least, most]"},
        Spoiled{"EffectSpeedPastEveryType", File::Effects, "/effects/tankShot/startSpeed/1", "1e400",
                "not valid JSON: effects.tankShot.startSpeed[1]: number overflow"},
        Spoiled{"EffectRangeBackwards", File::Effects, "/effects/gunBurst/startLifetime", "[0.5, 0.1]",
                "effects.gunBurst.startLifetime: must be [least, most]"},
        Spoiled{"EffectColourPastOne", File::Effects, "/effects/hit/startColor/3", "1.5",
                "effects.hit.startColor: must be an array of 4 numbers from 0 to 1"},
        Spoiled{"EffectBurstCountNotWhole", File::Effects, "/effects/mergeCloud/bursts/0/1", "2.5",
                "effects.mergeCloud.bursts[0]: must be a whole number"},
        Spoiled{"EffectShapeUnknown", File::Effects, "/effects/hit/shape", R"("Cube\u001b")",
                "effects.hit.shape: must be \"Cone\" or \"Sphere\""},
        Spoiled{"EffectFieldMisspelt", File::Effects, "/effects/dustTrail/coneAngel", "35",
                "effects.dustTrail.coneAngel: is not a field of a particle effect"},
        Spoiled{"EffectRecipeMissing", File::Effects, "/effects/tankShot", "null",
                "effects.tankShot: must be an object"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game
