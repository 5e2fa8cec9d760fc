/*
 * Checks the save decoder and encoder against reference files and against streams built by hand,
 * record by record. Reference files must survive the trip through JSON and back to identical
 * bytes, which pins down the writer's layout. The hand-made streams start from one small record:
 * the accepted forms store it in other layouts and must decode to the record each case expects,
 * while the refused ones break a single rule and must give a one-line error naming it. The stream
 * helpers build on each other, so a change to a shared id or to the order of records reaches many
 * cases at once.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/store/Nrbf.h"
#include "tests/store/StoreTestSupport.h"

using namespace std::string_literals;
using storetest::Bytes;

namespace {

// The reference JSON files end with a newline that RecordToJson does not add.
std::string TextOf(const store::SaveData& d) {
  return store::RecordToJson(d) + "\n";
}

// ---- The reference files ---------------------------------------------------

class FixtureFile : public ::testing::TestWithParam<std::string> {};

// Decoding and encoding are checked separately: the bytes must give the JSON, and the JSON alone
// must give the bytes. A mistake shared by reader and writer would therefore still show, which a
// plain round trip could hide.
TEST_P(FixtureFile, ReadsAsItsJsonAndIsWrittenBackByteForByte) {
  const auto dat = storetest::ReadBytes(storetest::Fixture(GetParam() + ".dat"));
  const std::string json = storetest::ReadText(storetest::Fixture(GetParam() + ".json"));
  ASSERT_FALSE(dat.empty());

  const store::ReadResult read = store::DecodeSave(dat);
  ASSERT_TRUE(read.ok) << read.error;
  EXPECT_EQ(TextOf(read.data), json);

  const store::JsonResult fromJson = store::RecordFromJson(json);
  ASSERT_TRUE(fromJson.ok) << fromJson.error;
  EXPECT_EQ(store::EncodeSave(fromJson.data), dat);
}

INSTANTIATE_TEST_SUITE_P(All, FixtureFile, ::testing::ValuesIn(storetest::FixtureNames()));

TEST(SaveWriter, NewGameDefaultsGiveTheNewGameFile) {
  EXPECT_EQ(store::EncodeSave(store::NewSaveDefaults()), storetest::ReadBytes(storetest::Fixture("save-new-game.dat")));
}

// Sixteen units is the largest board the format check lets through. Slots 3, 6, 9, 12 and 15 share
// one name and the others repeat four more, for example slots 1, 5 and 13 all give HelicopterLVL1,
// so repeated strings have to come back in the right slots. The negative money checks that the
// sign survives.
TEST(SaveWriter, FullBoardWithRepeatedNamesReadsBack) {
  store::SaveData d{12, 3, 40, -5, {}};
  for (int32_t slot = 1; slot <= 16; ++slot) {
    d.allEntity.push_back({slot % 3 == 0 ? "TankLowLVL2" : "HelicopterLVL" + std::to_string(slot % 4), slot});
  }
  const store::ReadResult r = store::DecodeSave(store::EncodeSave(d));
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.data, d);
}

// ---- Other legitimate forms of the same graph -------------------------------

const store::SaveData kHandMade{2, 3, 4, 5, {{"TankLVL2", 3}, {"HelicopterLVL4", 7}}};

// Stops after the four integers, with the allEntity member still open: whatever is appended next
// is read as its value. The root is object 1 and library 2 is already defined for the classes that
// follow.
Bytes RootPrefix() {
  return Bytes().header().library().rootTyped().ints(2, 3, 4, 5);
}
// The first unit, object 4, carries the class definition with its member names and types. The
// second, object 5, only points back to the metadata of object 4, so the two cannot change places.
// Strings take ids 6 and 7.
Bytes Elements() {
  return Bytes().entityTyped(4).string(6, "TankLVL2").i32(3).entityWithId(5, 4).string(7, "HelicopterLVL4").i32(7);
}
// The layout our writer produces for kHandMade.
Bytes Canonical() {
  // The root refers to array 3, the array refers to units 4 and 5, and the units come last, so
  // each reference points forward to an object defined later in the stream.
  return RootPrefix().ref(3).array(3, 2).ref(4).ref(5).add(Elements()).end();
}

// Ties the hand-made stream to the real writer. The cases that patch Canonical() search for exact
// bytes, so they depend on this layout staying the same.
TEST(SaveWriter, HandMadeCanonicalStreamMatchesTheWriter) {
  EXPECT_EQ(store::EncodeSave(kHandMade), Canonical().bytes());
}

struct FormCase {
  const char* name;
  Bytes bytes;
  // Cases that give no record of their own must decode to kHandMade, whatever their layout.
  store::SaveData expected = kHandMade;
};

class AcceptedForm : public ::testing::TestWithParam<FormCase> {};

TEST_P(AcceptedForm, ReadsTheRecord) {
  const store::ReadResult r = store::DecodeSave(GetParam().bytes.bytes());
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.data, GetParam().expected);
}

// Record type 0x03 lists member names without their types, so the reader cannot know in advance
// what follows. Each integer therefore comes as a record of its own, with 0x08 for a primitive
// value and 8 for Int32 in front of the number.
Bytes UntypedClasses() {
  Bytes b = Bytes().header().library().u8(0x03).i32(1).str("SaveData").i32(5);
  for (const char* m : {"level", "levelLoop", "globalCurrentLevel", "money", "allEntity"}) b.str(m);
  b.i32(2);
  for (int32_t v : {2, 3, 4, 5}) b.u8(0x08).u8(8).i32(v);
  b.ref(3).array(3, 2).ref(4).ref(5);
  b.u8(0x03).i32(4).str("EntityData").i32(2).str("entityName").str("indexInMerge").i32(2);
  b.string(6, "TankLVL2").u8(0x08).u8(8).i32(3);
  // The second unit takes its metadata from object 4, which has no types either, so its integer
  // needs the same two bytes in front.
  b.entityWithId(5, 4).string(7, "HelicopterLVL4").u8(0x08).u8(8).i32(7);
  return b.end();
}

// The values follow the order in which the class lists its members, so a reader that relied on
// fixed positions would take the array reference for the level.
Bytes MembersReordered() {
  Bytes b = Bytes().header().library().u8(0x05).i32(1).str("SaveData").i32(5);
  for (const char* m : {"allEntity", "money", "level", "levelLoop", "globalCurrentLevel"}) b.str(m);
  // One kind byte per member comes first, 4 for a class and 0 for a primitive. Then come the
  // details in the same order: class name and library id for allEntity, and an 8 for each of the
  // four integers. The last number is the library of SaveData itself.
  b.u8(4).u8(0).u8(0).u8(0).u8(0).str("EntityData[]").i32(2).u8(8).u8(8).u8(8).u8(8).i32(2);
  // In the declared order this reads allEntity = object 3, money = 5, level = 2, levelLoop = 3,
  // globalCurrentLevel = 4.
  b.ref(3).i32(5).i32(2).i32(3).i32(4).array(3, 2).ref(4).ref(5);
  // The kinds are swapped along with the names: 0 and 1 stand for a primitive and a string, and
  // only the primitive needs a detail byte, the 8.
  b.u8(0x05).i32(4).str("EntityData").i32(2).str("indexInMerge").str("entityName").u8(0).u8(1).u8(8).i32(2);
  b.i32(3).string(6, "TankLVL2").entityWithId(5, 4).i32(7).string(7, "HelicopterLVL4");
  return b.end();
}

// Ids are only labels and most objects may come before or after the reference to them, so the
// reader has to collect objects first and resolve references by id. SameElementTwice shows the
// result: both array entries refer to object 4, and the record gets two equal units with index 3,
// not one shared or missing unit.
INSTANTIATE_TEST_SUITE_P(
    Forms, AcceptedForm,
    ::testing::Values(
        FormCase{"ElementsInline", RootPrefix().ref(3).array(3, 2).add(Elements()).end()},
        FormCase{"ArrayInlineInRoot", RootPrefix().array(3, 2).ref(4).ref(5).add(Elements()).end()},
        FormCase{"ElementsBeforeTheArray", RootPrefix().ref(3).add(Elements()).array(3, 2).ref(4).ref(5).end()},
        FormCase{"ClassesWithoutMemberTypes", UntypedClasses()},
        FormCase{"MembersInAnotherOrder", MembersReordered()},
        FormCase{"NameAsReferenceToALaterString",
                 RootPrefix().ref(3).array(3, 2).ref(4).ref(5).entityTyped(4).ref(6).i32(3).entityWithId(5, 4)
                     .string(7, "HelicopterLVL4").i32(7).string(6, "TankLVL2").end()},
        FormCase{"LongerLengthPrefixes",
                 Bytes().header().library(2, "RotorTread", 5).rootTyped().ints(2, 3, 4, 5).ref(3).array(3, 2).ref(4)
                     .ref(5).entityTyped(4).string(6, "TankLVL2", 3).i32(3).entityWithId(5, 4)
                     .string(7, "HelicopterLVL4", 2).i32(7).end()},
        FormCase{"OtherLibraryAndIdsAndANestedLibraryRecord",
                 Bytes().header(10).library(7, "Game.Core, Version=1.2.3.4").rootTyped(10, 7).ints(2, 3, 4, 5).ref(20)
                     .array(20, 2, 7).library(8, "Units").entityTyped(30, 8).string(40, "TankLVL2").i32(3)
                     .entityWithId(31, 30).string(41, "HelicopterLVL4").i32(7).end()},
        FormCase{"SameElementTwice",
                 RootPrefix().ref(3).array(3, 2).ref(4).ref(4).entityTyped(4).string(6, "TankLVL2").i32(3).end(),
                 store::SaveData{2, 3, 4, 5, {{"TankLVL2", 3}, {"TankLVL2", 3}}}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Everything else is refused with one line -------------------------------

struct HostileCase {
  const char* name;
  Bytes bytes;
  const char* error;  // a part of the expected message
};

class HostileInput : public ::testing::TestWithParam<HostileCase> {};

TEST_P(HostileInput, IsRefusedWithOneClearLine) {
  const store::ReadResult r = store::DecodeSave(GetParam().bytes.bytes());
  ASSERT_FALSE(r.ok);
  EXPECT_NE(r.error.find(GetParam().error), std::string::npos) << r.error;
  EXPECT_EQ(r.error.find('\n'), std::string::npos);
  // A refused stream must leave the default record, even when the fault comes after values such as
  // the level have already been read.
  EXPECT_EQ(r.data, store::SaveData{});
}

// Adds no end record. Most callers expect the reader to stop at the fault before it would need
// one; those whose fault only shows once all objects are known add the units and the end
// themselves.
Bytes WithArray(Bytes array) {
  return RootPrefix().ref(3).add(array);
}

// The s suffix keeps the zero bytes in the patch patterns; a plain literal would stop at the first
// one. "\x0A" stands apart from "EntityData" because the E would otherwise be taken as another hex
// digit. Some faults are small edits of Canonical(): RootIsAUnit changes the root id in the header
// from 1 to 4, which is a unit, and IdDefinedTwice renames object 5 to 4. In ForgedStringLength
// the five bytes carry seven bits each, low bits first, and add up to 0xFFFFFFFF.
// ObjectOutsideTheRecord adds string 0x32, which is object 50 in the message.
INSTANTIATE_TEST_SUITE_P(
    Cases, HostileInput,
    ::testing::Values(
        HostileCase{"Empty", Bytes(), "truncated"},
        HostileCase{"NoStreamHeader", Bytes().library().end(), "no stream header"},
        HostileCase{"OtherFormatVersion", Bytes().u8(0).i32(1).i32(-1).i32(2).i32(0).end(), "format version 2.0"},
        HostileCase{"UnknownRecordType", Bytes().header().library().u8(0x44), "unknown record type 0x44"},
        HostileCase{"OtherRootType", Bytes().header().library().u8(0x05).i32(1).str("System.Diagnostics.Process"),
                    "unexpected type \"System.Diagnostics.Process\""},
        HostileCase{"RootIsAUnit", Canonical().patch("\x00\x01\x00\x00\x00"s, "\x00\x04\x00\x00\x00"s),
                    "the root is EntityData"},
        HostileCase{"SystemClassRecord", Bytes().header().u8(0x04).i32(1).str("System.Object"),
                    "unexpected system class record"},
        HostileCase{"ForgedStringLength", Bytes().header().u8(0x0C).i32(2).u8(0xFF).u8(0xFF).u8(0xFF).u8(0xFF).u8(0x0F),
                    "string longer than 1024 bytes"},
        HostileCase{"StringPastTheEnd", Bytes().header().u8(0x0C).i32(2).u8(100).str("ab"), "truncated"},
        HostileCase{"LengthPrefixOfSixBytes", Bytes().header().u8(0x0C).i32(2).add({0x80, 0x80, 0x80, 0x80, 0x80, 0x00}),
                    "malformed string length"},
        HostileCase{"ForgedMemberCount", Bytes().header().library().u8(0x05).i32(1).str("SaveData").i32(0x7FFFFFFF),
                    "forged member count"},
        HostileCase{"NegativeArrayLength", WithArray(Bytes().array(3, -1)), "forged array length"},
        HostileCase{"SeventeenUnits", WithArray(Bytes().array(3, 17)), "more than 16 units"},
        HostileCase{"ArrayOfAnotherType", WithArray(Bytes().u8(0x07).i32(3).u8(0).i32(1).i32(0).u8(2)),
                    "elements must be EntityData"},
        HostileCase{"ArrayOfAnotherClass", WithArray(Bytes().array(3, 0)).patch("\x0A" "EntityData"s, "\x0A" "EntityDatb"s),
                    "elements must be EntityData"},
        HostileCase{"TwoDimensionalArray", WithArray(Bytes().u8(0x07).i32(3).u8(2)), "single-dimensional"},
        HostileCase{"IdDefinedTwice", Canonical().patch("\x01\x05\x00\x00\x00"s, "\x01\x04\x00\x00\x00"s),
                    "object id 4 defined twice"},
        HostileCase{"DanglingReference", WithArray(Bytes().array(3, 2).ref(4).ref(99)).add(Elements()).end(),
                    "object 99, which is never defined"},
        HostileCase{"ReferenceToAString", WithArray(Bytes().array(3, 2).ref(4).ref(6)).add(Elements()).end(),
                    "object 6 (string) where EntityData belongs"},
        HostileCase{"ObjectOutsideTheRecord", Canonical().patch("\x0B"s, "\x06\x32\x00\x00\x00\x01x\x0B"s),
                    "object 50 (string) is not part of the record"},
        HostileCase{"SecondStreamHeader", RootPrefix().ref(3).add(RootPrefix().ref(3)), "second stream header"},
        HostileCase{"AnotherSaveDataRecord",
                    Canonical().patch("\x0B"s, "\x01\x08\x00\x00\x00\x01\x00\x00\x00"s + std::string(16, '\0') +
                                                   "\x09\x03\x00\x00\x00\x0B"s),
                    "more than one SaveData record"},
        HostileCase{"NameOverTheLimit",
                    WithArray(Bytes().array(3, 1).ref(4).entityTyped(4).string(6, std::string(1025, 'A')).i32(1)),
                    "string longer than 1024 bytes"},
        HostileCase{"NameNotUtf8", WithArray(Bytes().array(3, 1).ref(4).entityTyped(4).string(6, "Tank\xC0\xAF").i32(1)),
                    "not valid UTF-8"},
        HostileCase{"NullUnitEntry", WithArray(Bytes().array(3, 1).u8(0x0A)), "unit entry is null"},
        HostileCase{"NullName", WithArray(Bytes().array(3, 1).ref(4).entityTyped(4).u8(0x0A)), "entityName is null"},
        HostileCase{"UnitWhereANameBelongs",
                    WithArray(Bytes().array(3, 1).ref(4).entityTyped(4).entityWithId(5, 4)),
                    "wrong kind of record for entityName"},
        HostileCase{"ObjectIdZero", WithArray(Bytes().array(3, 1).ref(4).entityTyped(4).string(0, "TankLVL1")),
                    "object id 0"},
        HostileCase{"LevelDeclaredAsString", Canonical().patch("allEntity\x00"s, "allEntity\x01"s),
                    "member \"level\" has the wrong type"},
        HostileCase{"LevelDeclaredAsInt16", Canonical().patch("\x04\x08\x08"s, "\x04\x07\x08"s),
                    "member \"level\" must be Int32"},
        HostileCase{"UnknownMember", Canonical().patch("\x05level"s, "\x05lxvel"s), "unknown member \"lxvel\""},
        HostileCase{"MemberTwice", Canonical().patch("\x05money"s, "\x05level"s), "member \"level\" appears twice"},
        HostileCase{"UndefinedLibrary", Bytes().header().rootTyped(), "library id 2 is not defined"},
        HostileCase{"UndefinedMetadata", Canonical().patch("\x05\x00\x00\x00\x04\x00\x00\x00"s, "\x05\x00\x00\x00\x09\x00\x00\x00"s),
                    "class metadata 9 is not defined"},
        HostileCase{"PrimitiveRecordAtTopLevel", Bytes().header().library().u8(0x08).u8(8).i32(1),
                    "unexpected primitive value record"},
        HostileCase{"NoEndRecord", RootPrefix().ref(3).array(3, 2).ref(4).ref(5).add(Elements()), "truncated"},
        HostileCase{"DataAfterTheEnd", Canonical().add({0x00}), "data after the end record"},
        HostileCase{"NoSaveData", Bytes().header().library().string(1, "x").end(), "no SaveData record"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
