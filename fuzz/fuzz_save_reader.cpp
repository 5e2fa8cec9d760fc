// Any bytes as a save file: the reader must return an error line or a record
// that writes, reads back and prints unchanged.
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/store/Nrbf.h"
#include "platform/store/SaveRecord.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const store::ReadResult r = store::DecodeSave(std::span<const uint8_t>(data, size));
  if (!r.ok) {
    if (r.error.empty() || r.error.find('\n') != std::string::npos) __builtin_trap();
    return 0;
  }
  if (!store::CheckLimits(r.data).empty()) __builtin_trap();
  const store::ReadResult again = store::DecodeSave(store::EncodeSave(r.data));
  if (!again.ok || !(again.data == r.data)) __builtin_trap();
  const store::JsonResult json = store::RecordFromJson(store::RecordToJson(r.data));
  if (!json.ok || !(json.data == r.data)) __builtin_trap();
  return 0;
}
