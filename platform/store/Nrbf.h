#pragma once
// The save file's binary form: one MS-NRBF object graph whose root is a
// SaveData class record. The writer reproduces the reference serialiser's
// layout byte for byte; the reader is bound to the SaveData/EntityData schema
// and never trusts a type name, length or count it finds in the file.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/store/SaveRecord.h"

namespace store {

// The module that declares SaveData and EntityData, as the library record names it.
inline constexpr const char* kLibraryName = "RotorTread, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

// No legitimate save comes near this (16 units, 1 KiB strings); larger input
// is refused before it is read.
inline constexpr std::size_t kMaxSaveFileBytes = 1 << 20;

// Header, library (id 2), root class with member types (id 1), array (id 3)
// of references, the elements (ids 4 on; the first with member types, the
// others reusing its metadata), each name as a string record the first time
// it occurs and as a reference to that record afterwards, message end.
std::vector<uint8_t> EncodeSave(const SaveData& data);

struct ReadResult {
  bool ok = false;
  SaveData data;
  std::string error;  // one line, with the byte offset where it was found
};

// Accepts every form the format allows for this graph: elements as references
// (forward or back) or inline; class records with member types, without them,
// or reusing earlier metadata; members in any order; strings as string records
// or references; non-minimal length prefixes; any library name. Rejects all
// else. Never throws.
ReadResult DecodeSave(std::span<const uint8_t> bytes);

}  // namespace store
