// The unit content file: the shipped values obey the balance rules, and a
// broken file is refused with an error naming the file, the entry and the field.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "board/EntityTypes.h"
#include "board/UnitCatalog.h"
#include "tests/game/ShippedContent.h"

namespace game {
namespace {

// Exercises the unit catalog from two sides. The shipped catalog is queried by name and by family,
// and its levels are compared with one another. The refusal cases start instead from a made-up set
// of 30 entries built as JSON, change one spot in it and hand the text to a fresh UnitCatalog. The
// shipped catalog is only read through a const reference and each refusal case builds its own
// JSON, so the tests do not depend on their order.
TEST(UnitNames, AUnitIsFoundByItsExactName) {
  const UnitCatalog& c = testing::ShippedCatalog();
  // Comparing addresses, not names, shows that Find returns the catalog's own entry. It also rules
  // out duplicates, since two entries with one name could not both be the one found.
  for (const UnitTemplate& u : c.units()) EXPECT_EQ(c.Find(u.entityName), &u);
  ASSERT_TRUE(c.Find("HelicopterLVL1"));
  EXPECT_EQ(c.Find("HelicopterLVL1")->entityName, "HelicopterLVL1");
  // Lookup neither folds case nor trims: the lower-case name and the one with a trailing space
  // both find nothing.
  EXPECT_FALSE(c.Find("tanklvl1"));
  EXPECT_FALSE(c.Find("TankLVL1 "));
  EXPECT_EQ(AnimationStateFromString("MergeIdle"), AnimationState::MergeIdle);
  EXPECT_EQ(EntityTypeFromString("Helicopter"), EntityType::Helicopter);
}

TEST(ShippedUnits, MergingTwoUnitsAlwaysPaysAndFamiliesDifferAsDesigned) {
  const UnitCatalog& c = testing::ShippedCatalog();
  // Three families of ten levels each; a unit added outside them fails here.
  ASSERT_EQ(c.units().size(), 30u);
  for (const char* family : {"TankLVL", "HelicopterLVL", "TankLowLVL"}) {
    // Stops at 9 because each pass compares a level with the one above it; level 10 has no
    // successor and is checked after the loop.
    for (int level = 1; level < 10; ++level) {
      const UnitTemplate* a = c.Find(family + std::to_string(level));
      const UnitTemplate* b = c.Find(family + std::to_string(level + 1));
      // The fields are read through these pointers next, so a missing unit has to end the test
      // here. Passing for levels 1 to 9 and their successors also proves that all 30 names exist,
      // which the unchecked lookups further down rely on.
      ASSERT_TRUE(a && b) << family << level;
      EXPECT_EQ(a->nextLevelEntityName, b->entityName);
      for (auto [lo, hi] : {std::pair{a->health, b->health}, std::pair{a->damage, b->damage}}) {
        // The cast keeps the fraction: 100 to 215 gives 2.15, while whole-number division would
        // give 2 and fail the lower bound. A ratio of at least 2.1 makes the merged unit stronger
        // than the two it replaces together.
        const double ratio = static_cast<double>(hi) / lo;
        EXPECT_GE(ratio, 2.1) << b->entityName;
        EXPECT_LE(ratio, 2.3) << b->entityName;
      }
    }
    EXPECT_EQ(c.Find(family + std::string("10"))->nextLevelEntityName, "");
  }
  for (int level = 1; level <= 10; ++level) {
    const auto* tank = c.Find("TankLVL" + std::to_string(level));
    const auto* heli = c.Find("HelicopterLVL" + std::to_string(level));
    const auto* low = c.Find("TankLowLVL" + std::to_string(level));
    EXPECT_LT(heli->health, tank->health);
    EXPECT_GT(heli->damage, tank->damage);
    EXPECT_LT(low->health, tank->health);
    EXPECT_LT(low->damage, tank->damage);
    EXPECT_EQ(heli->kind, UnitKind::Helicopter);
    // Family and kind are separate: TankLow is a family of its own, but its units are of kind
    // Tank.
    EXPECT_EQ(low->kind, UnitKind::Tank);
    EXPECT_LE(tank->attackHitTime, tank->attackClipLength);
  }
  // A family by level is its merge chain.
  for (const char* family : {"Tank", "Helicopter", "TankLow"}) {
    // Family takes the bare family name, without the "LVL" that the name prefixes above carry.
    const std::vector<const UnitTemplate*> chain = c.Family(family);
    ASSERT_EQ(chain.size(), 10u) << family;
    for (size_t i = 0; i < chain.size(); ++i) {
      EXPECT_EQ(chain[i]->level, static_cast<int>(i) + 1);
      // The last unit, at index 9, must name no successor, so the chain ends there rather than
      // looping or leading into another family.
      EXPECT_EQ(chain[i]->nextLevelEntityName, i + 1 < chain.size() ? chain[i + 1]->entityName : "");
    }
  }
}

// One valid entry, edited per case.
nlohmann::json ValidFile() {
  nlohmann::json units = nlohmann::json::parse(R"({"units": []})");
  for (int i = 0; i < 30; ++i) {
    // Index i gives family and level: 0 to 9 are Tank, 10 to 19 Helicopter, 20 to 29 TankLow, and
    // the level is i % 10 + 1. Entry 12 is therefore HelicopterLVL3. The expected errors below
    // quote these indices and names, so changing the order here breaks them.
    const char* family = i < 10 ? "Tank" : i < 20 ? "Helicopter" : "TankLow";
    const std::string name = family + std::string("LVL") + std::to_string(i % 10 + 1);
    units["units"].push_back({{"entityName", name},
                              {"kind", i >= 10 && i < 20 ? "Helicopter" : "Tank"},
                              {"family", family},
                              {"level", i % 10 + 1},
                              {"coins", {30, 33}},
                              {"infoName", name},
                              {"infoDescription", "d"},
                              {"health", 100},
                              {"damage", 10},
                              {"nextLevelEntityName", ""},
                              {"attackClipLength", 1.0},
                              {"attackHitTime", 0.4},
                              {"look",
                               {{"size", 1.0},
                                {"primaryColor", {1, 0, 0, 1}},
                                {"secondaryColor", {0, 1, 0, 1}},
                                {"accentColor", {0, 0, 1, 1}},
                                {"details", 2}}}});
  }
  return units;
}

// The edit is a plain function pointer, so the lambdas in the table cannot capture anything; each
// works only on the file it is given.
struct BrokenCase {
  const char* name;
  void (*edit)(nlohmann::json&);
  const char* expected;  // part of the error line
};

class BrokenUnitsFile : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenUnitsFile, IsRefusedWithOneLineNamingEntryAndField) {
  nlohmann::json file = ValidFile();
  GetParam().edit(file);
  UnitCatalog c;
  std::string error;
  // The edited JSON is turned back into text so that the case passes through the loader's parsing
  // as well as its field checks.
  EXPECT_FALSE(c.LoadText(file.dump(), "units.json", error));
  EXPECT_NE(error.find("units.json"), std::string::npos) << error;
  EXPECT_NE(error.find(GetParam().expected), std::string::npos) << error;
  EXPECT_EQ(error.find('\n'), std::string::npos) << error;
  // A refused file leaves no units behind, not even the 29 entries that were still valid.
  EXPECT_TRUE(c.units().empty());
}

// Some edits break more than one rule, and the expected text then fixes which is reported:
// renaming entry 1 to TankLVL1 also removes TankLVL2, yet the duplicate is named. NoUnitForTheShop
// quotes no index because the entry itself is gone. A setting's name is refused because unit names
// serve as keys in the same preferences. NotAnObject dumps as a quoted string, which is valid JSON
// of the wrong shape, so it tests the top-level check rather than the parser.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenUnitsFile,
    ::testing::Values(
        BrokenCase{"MissingField", [](nlohmann::json& f) { f["units"][3].erase("damage"); },
                   "entry 3 (TankLVL4): field \"damage\": missing"},
        BrokenCase{"UnknownKind", [](nlohmann::json& f) { f["units"][12]["kind"] = "Boat"; },
                   "entry 12 (HelicopterLVL3): field \"kind\": unknown kind \"Boat\""},
        BrokenCase{"NextLevelNamesNoTemplate",
                   [](nlohmann::json& f) { f["units"][0]["nextLevelEntityName"] = "TankLVL11"; },
                   "entry 0 (TankLVL1): field \"nextLevelEntityName\": \"TankLVL11\" names no template"},
        BrokenCase{"NotAUnitName", [](nlohmann::json& f) { f["units"][5]["entityName"] = "Tank 6"; },
                   "field \"entityName\": \"Tank 6\" is not a unit name"},
        BrokenCase{"NameOfASetting", [](nlohmann::json& f) { f["units"][5]["entityName"] = "sound"; },
                   "field \"entityName\": \"sound\" is the name of a setting"},
        BrokenCase{"DuplicateEntry", [](nlohmann::json& f) { f["units"][1]["entityName"] = "TankLVL1"; },
                   "entry 1 (TankLVL1): field \"entityName\": a second entry"},
        BrokenCase{"NoUnitForTheShop", [](nlohmann::json& f) { f["units"].erase(10); },
                   "no entry for the unit name \"HelicopterLVL1\""},
        BrokenCase{"WrongType", [](nlohmann::json& f) { f["units"][2]["health"] = "lots"; },
                   "field \"health\": must be an integer"},
        BrokenCase{"HitAfterClipEnd", [](nlohmann::json& f) { f["units"][2]["attackHitTime"] = 2.0; },
                   "field \"attackHitTime\""},
        BrokenCase{"BadColour", [](nlohmann::json& f) { f["units"][4]["look"]["accentColor"] = {1, 1}; },
                   "entry 4 (TankLVL5): field \"look.accentColor\""},
        BrokenCase{"CoinsBackwards", [](nlohmann::json& f) { f["units"][6]["coins"] = {40, 30}; },
                   "entry 6 (TankLVL7): field \"coins\": must be [least, most]"},
        BrokenCase{"CoinsNotAPair", [](nlohmann::json& f) { f["units"][6]["coins"] = 30; },
                   "entry 6 (TankLVL7): field \"coins\": must be [least, most]"},
        BrokenCase{"LevelTaken", [](nlohmann::json& f) { f["units"][14]["level"] = 2; },
                   "entry 14 (HelicopterLVL5): field \"level\": level 2 of family \"Helicopter\" is already HelicopterLVL2"},
        BrokenCase{"LevelPastTheCollection", [](nlohmann::json& f) { f["units"][9]["level"] = 11; },
                   "entry 9 (TankLVL10): field \"level\": must be an integer from 1 to 10"},
        BrokenCase{"NoFamily", [](nlohmann::json& f) { f["units"][20].erase("family"); },
                   "entry 20 (TankLowLVL1): field \"family\": missing"},
        BrokenCase{"NotAnObject", [](nlohmann::json& f) { f = "{"; }, "must be an object with an array"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(UnitCatalogFile, UnreadableFileIsAnErrorNamingThePath) {
  UnitCatalog c;
  std::string error;
  EXPECT_FALSE(c.LoadFile("/nonexistent/units.json", error));
  EXPECT_NE(error.find("/nonexistent/units.json"), std::string::npos);
}

}  // namespace
}  // namespace game
