#pragma once
// The progress record as stored in SaveData.dat, and its one-line JSON form
// used by the command line and the tests.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace store {

// Limits every file we write must respect and every file we read is held to.
inline constexpr std::size_t kMaxUnits = 16;
inline constexpr std::size_t kMaxStringBytes = 1024;

struct EntityData {
  std::string entityName;
  int32_t indexInMerge = 0;

  friend bool operator==(const EntityData&, const EntityData&) = default;
};

// Fields in record order; the file and the JSON keep this order.
struct SaveData {
  int32_t level = 0;
  int32_t levelLoop = 0;
  int32_t globalCurrentLevel = 0;
  int32_t money = 0;
  std::vector<EntityData> allEntity;

  friend bool operator==(const SaveData&, const SaveData&) = default;
};

// Level 1 of loop 1, 600 coins, a level-1 tank in slot 1 and a level-1 helicopter in slot 2.
SaveData NewSaveDefaults();

// Empty when the record can be written and read back; otherwise why not
// (too many units, a name over kMaxStringBytes or not valid UTF-8).
std::string CheckLimits(const SaveData& data);

// One line, no spaces, keys in record order, no trailing newline:
// {"level":1,...,"allEntity":[{"entityName":"TankLVL1","indexInMerge":1}]}
std::string RecordToJson(const SaveData& data);

struct JsonResult {
  bool ok = false;
  SaveData data;
  std::string error;
};
// Accepts any JSON layout of the record with exactly its keys; the values
// must be 32-bit integers and strings, and the record must pass CheckLimits.
JsonResult RecordFromJson(std::string_view text);

// True when the bytes are well-formed UTF-8 (no overlong forms or surrogates).
bool IsValidUtf8(std::string_view text);

}  // namespace store
