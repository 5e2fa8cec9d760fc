/*
 * Turns a SaveData into a byte stream of linked records: header, library, root object, unit array,
 * then one record per unit and an end mark. Objects refer to each other by numeric id, and the ids
 * are settled before anything is written, so the root can point to the array and the array to its
 * units ahead of their own records. The Writer helper appends to one growing buffer. Nothing here
 * checks limits; SaveFile::Write calls CheckLimits before it encodes.
 */
#include <map>

#include "platform/store/Nrbf.h"
#include "platform/store/NrbfRecords.h"

namespace store {

namespace {

class Writer {
 public:
  std::vector<uint8_t> bytes;

  void U8(uint8_t v) { bytes.push_back(v); }
  void I32(int32_t v) {
    // Shifting the unsigned form gives low byte first on any host; -1 becomes FF FF FF FF.
    const auto u = static_cast<uint32_t>(v);
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(u >> (8 * i)));
  }
  // Length prefix: 7 bits a byte, low bits first, shortest form.
  void String(std::string_view s) {
    auto len = static_cast<uint32_t>(s.size());
    // The loop body runs at least once, so an empty string still gets its one zero length byte. A
    // length of 300 gives AC 02: the low seven bits 2C with the continue bit set, then 2.
    do {
      uint8_t b = len & 0x7F;
      len >>= 7;
      if (len != 0) b |= 0x80;
      bytes.push_back(b);
    } while (len != 0);
    bytes.insert(bytes.end(), s.begin(), s.end());
  }
};

}  // namespace

std::vector<uint8_t> EncodeSave(const SaveData& data) {
  using namespace nrbf;
  constexpr int32_t kRootId = 1;
  constexpr int32_t kLibraryId = 2;
  constexpr int32_t kArrayId = 3;
  constexpr int32_t kFirstElementId = 4;

  Writer w;
  w.bytes.reserve(256 + data.allEntity.size() * 48);
  w.U8(kSerializedStreamHeader);
  w.I32(kRootId);
  w.I32(-1);  // no header objects
  w.I32(1);   // format version 1.0
  w.I32(0);

  w.U8(kBinaryLibrary);
  w.I32(kLibraryId);
  w.String(kLibraryName);

  w.U8(kClassWithMembersAndTypes);
  w.I32(kRootId);
  w.String(kSaveDataType);
  w.I32(5);
  for (const char* m : kSaveDataMembers) w.String(m);
  for (int i = 0; i < 4; ++i) w.U8(kBinaryTypePrimitive);
  w.U8(kBinaryTypeClass);
  for (int i = 0; i < 4; ++i) w.U8(kPrimitiveInt32);
  // Extra type information for the fifth member: its type name and the library id on the next
  // line. The second library id belongs to SaveData itself.
  w.String(kEntityArrayType);
  w.I32(kLibraryId);
  w.I32(kLibraryId);
  w.I32(data.level);
  w.I32(data.levelLoop);
  w.I32(data.globalCurrentLevel);
  w.I32(data.money);
  w.U8(kMemberReference);
  w.I32(kArrayId);

  const auto count = static_cast<int32_t>(data.allEntity.size());
  w.U8(kBinaryArray);
  w.I32(kArrayId);
  w.U8(kArraySingle);
  w.I32(1);  // rank
  w.I32(count);
  w.U8(kBinaryTypeClass);
  w.String(kEntityDataType);
  w.I32(kLibraryId);
  for (int32_t i = 0; i < count; ++i) {
    w.U8(kMemberReference);
    w.I32(kFirstElementId + i);
  }

  // Strings take ids after all elements, in the order they are written.
  int32_t nextId = kFirstElementId + count;
  // The keys are views into the names held by data, which stays unchanged for the whole call.
  std::map<std::string_view, int32_t> stringIds;
  for (int32_t i = 0; i < count; ++i) {
    const EntityData& e = data.allEntity[static_cast<std::size_t>(i)];
    // The first unit carries the full class description; later ones point back to its id and add
    // just their values. With no units, no EntityData class record is written.
    if (i == 0) {
      w.U8(kClassWithMembersAndTypes);
      w.I32(kFirstElementId);
      w.String(kEntityDataType);
      w.I32(2);
      for (const char* m : kEntityDataMembers) w.String(m);
      w.U8(kBinaryTypeString);
      w.U8(kBinaryTypePrimitive);
      w.U8(kPrimitiveInt32);
      w.I32(kLibraryId);
    } else {
      w.U8(kClassWithId);
      w.I32(kFirstElementId + i);
      w.I32(kFirstElementId);
    }
    // A name seen before becomes a reference to the first copy, so two units called TankLVL1 share
    // one string record and use up one id.
    const auto known = stringIds.find(e.entityName);
    if (known != stringIds.end()) {
      w.U8(kMemberReference);
      w.I32(known->second);
    } else {
      stringIds.emplace(e.entityName, nextId);
      w.U8(kBinaryObjectString);
      w.I32(nextId++);
      w.String(e.entityName);
    }
    w.I32(e.indexInMerge);
  }
  w.U8(kMessageEnd);
  // The move is needed because bytes is a member of a local, which a plain return would copy.
  return std::move(w.bytes);
}

}  // namespace store
