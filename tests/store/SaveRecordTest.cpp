/*
 * Pins down the JSON form of a save record and the limits on its contents. RecordToJson is held to
 * exact text, while RecordFromJson must accept other layouts and key orders and still give the
 * same record. A parameterised suite feeds broken text to the reader and looks for part of the
 * expected message. CheckLimits runs on records built in memory, where an empty result means the
 * record is accepted.
 */
#include <gtest/gtest.h>

#include "platform/store/SaveRecord.h"

namespace {

TEST(SaveRecord, NewSaveDefaultsAreLevelOneWithATankAndAHelicopter) {
  const store::SaveData d = store::NewSaveDefaults();
  EXPECT_EQ(store::RecordToJson(d),
            R"({"level":1,"levelLoop":1,"globalCurrentLevel":1,"money":600,"allEntity":[)"
            R"({"entityName":"TankLVL1","indexInMerge":1},{"entityName":"HelicopterLVL1","indexInMerge":2}]})");
}

TEST(SaveRecord, JsonAcceptsAnyLayoutAndKeyOrder) {
  const store::JsonResult r = store::RecordFromJson(R"( {
    "allEntity": [ {"indexInMerge": 16, "entityName": "Tank\"LVL\u00e9"} ],
    "money": -2147483648, "globalCurrentLevel": 2147483647, "levelLoop": 0, "level": 3 } )");
  ASSERT_TRUE(r.ok) << r.error;
  const store::SaveData expected{3, 0, 2147483647, -2147483648, {{"Tank\"LVL\xC3\xA9", 16}}};
  EXPECT_EQ(r.data, expected);
  EXPECT_EQ(store::RecordFromJson(store::RecordToJson(r.data)).data, expected);
}

struct BadJson {
  const char* text;
  const char* error;
};

class BadRecordJson : public ::testing::TestWithParam<BadJson> {};

TEST_P(BadRecordJson, IsRefused) {
  const store::JsonResult r = store::RecordFromJson(GetParam().text);
  EXPECT_FALSE(r.ok);
  // A fragment is enough, so a message may carry more text around it.
  EXPECT_NE(r.error.find(GetParam().error), std::string::npos) << r.error;
}

// 2147483648 is one past the largest 32-bit value. The last case holds 17 plain numbers where
// objects belong yet expects the count message, so the length must be checked before the elements.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadRecordJson,
    ::testing::Values(
        BadJson{"{\"level\":1", "not valid JSON"}, BadJson{"[]", "must be a JSON object"},
        BadJson{R"({"level":1,"levelLoop":1,"globalCurrentLevel":1,"allEntity":[]})", "missing key \"money\""},
        BadJson{R"({"level":1,"levelLoop":1,"globalCurrentLevel":1,"money":0,"allEntity":[],"gems":1})",
                "unknown key \"gems\""},
        BadJson{R"({"level":1.5,"levelLoop":1,"globalCurrentLevel":1,"money":0,"allEntity":[]})", "must be an integer"},
        BadJson{R"({"level":2147483648,"levelLoop":1,"globalCurrentLevel":1,"money":0,"allEntity":[]})",
                "out of the 32-bit range"},
        BadJson{R"({"level":1,"levelLoop":1,"globalCurrentLevel":1,"money":0,"allEntity":[{"entityName":1,"indexInMerge":1}]})",
                "\"entityName\" must be a string"},
        BadJson{R"({"level":1,"levelLoop":1,"globalCurrentLevel":1,"money":0,"allEntity":[{"entityName":"a"}]})",
                "allEntity[0]: missing key \"indexInMerge\""},
        BadJson{R"({"level":1,"levelLoop":1,"globalCurrentLevel":1,"money":0,"allEntity":[1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17]})",
                "more than 16 units"}));

TEST(SaveRecord, LimitsRefuseWhatCouldNotBeReadBack) {
  store::SaveData d = store::NewSaveDefaults();
  EXPECT_EQ(store::CheckLimits(d), "");
  d.allEntity[1].entityName = std::string(1025, 'x');
  EXPECT_NE(store::CheckLimits(d).find("longer than 1024"), std::string::npos);
  d.allEntity[1].entityName = std::string(1024, 'x');
  EXPECT_EQ(store::CheckLimits(d), "");
  // The name is back at 1024, the longest accepted, so the 17 entries are the one limit still
  // broken.
  d.allEntity.resize(17);
  EXPECT_NE(store::CheckLimits(d).find("more than 16 units"), std::string::npos);
}

}  // namespace
