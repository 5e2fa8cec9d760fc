/*
 * Holds constants only, with no state or logic. EncodeSave writes the codes as single bytes and
 * the names as length-prefixed strings, so changing a value here changes the bytes of every save
 * written afterwards.
 */
#pragma once
// Record and type codes of the binary format, and the names of our schema.
// Internal to the store's reader and writer.
#include <cstdint>

namespace store::nrbf {

// Record types.
inline constexpr uint8_t kSerializedStreamHeader = 0x00;
// Reuses the member list of an earlier class record by its id, so the names and types are not
// written again.
inline constexpr uint8_t kClassWithId = 0x01;
inline constexpr uint8_t kSystemClassWithMembers = 0x02;
inline constexpr uint8_t kClassWithMembers = 0x03;
inline constexpr uint8_t kSystemClassWithMembersAndTypes = 0x04;
inline constexpr uint8_t kClassWithMembersAndTypes = 0x05;
inline constexpr uint8_t kBinaryObjectString = 0x06;
inline constexpr uint8_t kBinaryArray = 0x07;
inline constexpr uint8_t kMemberPrimitiveTyped = 0x08;
inline constexpr uint8_t kMemberReference = 0x09;
inline constexpr uint8_t kObjectNull = 0x0A;
inline constexpr uint8_t kMessageEnd = 0x0B;
inline constexpr uint8_t kBinaryLibrary = 0x0C;
inline constexpr uint8_t kObjectNullMultiple256 = 0x0D;
inline constexpr uint8_t kObjectNullMultiple = 0x0E;
inline constexpr uint8_t kArraySinglePrimitive = 0x0F;
inline constexpr uint8_t kArraySingleObject = 0x10;
inline constexpr uint8_t kArraySingleString = 0x11;
inline constexpr uint8_t kMethodCall = 0x15;
inline constexpr uint8_t kMethodReturn = 0x16;

// Member type kinds.
inline constexpr uint8_t kBinaryTypePrimitive = 0;
inline constexpr uint8_t kBinaryTypeString = 1;
// Each kind decides what follows it in the type list: a primitive is followed by its type code, a
// string by nothing, a class by its type name and library id.
inline constexpr uint8_t kBinaryTypeClass = 4;

inline constexpr uint8_t kPrimitiveInt32 = 8;

// Array kinds.
inline constexpr uint8_t kArraySingle = 0;

// The schema.
inline constexpr const char* kSaveDataType = "SaveData";
inline constexpr const char* kEntityDataType = "EntityData";
inline constexpr const char* kEntityArrayType = "EntityData[]";
// Order matters: EncodeSave writes the values in this order and gives the first four a primitive
// type and the fifth a class type.
inline constexpr const char* kSaveDataMembers[5] = {"level", "levelLoop", "globalCurrentLevel", "money",
                                                   "allEntity"};
inline constexpr const char* kEntityDataMembers[2] = {"entityName", "indexInMerge"};

}  // namespace store::nrbf
