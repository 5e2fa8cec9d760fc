// Any bytes as a JSON input of the store: settings.json, and the record that
// `save from-json` reads. Whatever is accepted must come back unchanged.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/store/Nrbf.h"
#include "platform/store/SaveRecord.h"
#include "platform/store/SettingsStore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  const store::SettingsParse settings = store::ParseSettings(text);
  if (settings.ok) {
    for (const bool pretty : {false, true}) {
      const store::SettingsParse again = store::ParseSettings(store::SettingsToJson(settings.values, pretty));
      if (!again.ok || again.values != settings.values) __builtin_trap();
    }
  } else if (settings.error.empty()) {
    __builtin_trap();
  }

  const store::JsonResult record = store::RecordFromJson(text);
  if (record.ok) {
    const store::ReadResult read = store::DecodeSave(store::EncodeSave(record.data));
    if (!read.ok || !(read.data == record.data)) __builtin_trap();
  } else if (record.error.empty()) {
    __builtin_trap();
  }
  return 0;
}
