/*
 * Keeps integer settings in memory and mirrors them to a JSON file. The constructor reads the file
 * once; after that lookups are answered from the map, and a SetInt that changes something rewrites
 * the whole file. ParseSettings and SettingsToJson are the two directions of the text form and
 * touch no files. A failed save does not undo the change in memory: it sets unsaved_, which makes
 * the next SetInt try again.
 */
#include "platform/store/SettingsStore.h"

#include <limits>

#include <nlohmann/json.hpp>

#include "platform/runtime/Log.h"
#include "platform/store/AtomicFile.h"
#include "platform/store/DataDir.h"

namespace store {

namespace {
// Far beyond any real settings file; keeps a hostile one from being slurped.
constexpr std::size_t kMaxSettingsBytes = 1 << 20;
}  // namespace

// One unsuitable value rejects the whole text. Entries accepted before it stay in values, so
// callers must look at ok first.
SettingsParse ParseSettings(std::string_view text) {
  SettingsParse r;
  const nlohmann::json j = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
  if (j.is_discarded()) {
    r.error = "not valid JSON";
    return r;
  }
  if (!j.is_object()) {
    r.error = "not a JSON object";
    return r;
  }
  for (const auto& [key, value] : j.items()) {
    // Stays false for strings, booleans, fractions and nested values, so they share the error for
    // numbers out of range.
    bool inRange = false;
    if (value.is_number_unsigned()) {
      inRange = value.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max());
    } else if (value.is_number_integer()) {
      const int64_t v = value.get<int64_t>();
      inRange = v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max();
    }
    if (!inRange) {
      r.error = "the value of \"" + key + "\" is not a 32-bit integer";
      return r;
    }
    r.values.emplace(key, static_cast<int32_t>(value.get<int64_t>()));
  }
  r.ok = true;
  return r;
}

std::string SettingsToJson(const SettingsMap& values, bool pretty) {
  // Starting from an explicit object makes an empty map print as {} rather than null.
  nlohmann::ordered_json j = nlohmann::ordered_json::object();
  for (const auto& [key, value] : values) j[key] = value;
  return j.dump(pretty ? 2 : -1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

SettingsStore::SettingsStore(std::string dataDir) : dataDir_(std::move(dataDir)) {
  const std::string path = SettingsPath(dataDir_);
  const ReadFileResult file = ReadWholeFile(path, kMaxSettingsBytes, false);
  // No file yet is normal: the map stays empty and nothing is logged.
  if (file.status == ReadFileResult::Status::Missing) return;
  // Holds the read error at first; when the bytes were read but did not parse, the parse error
  // replaces it.
  std::string problem = file.error;
  if (file.status == ReadFileResult::Status::Ok) {
    SettingsParse parsed =
        ParseSettings(std::string_view(reinterpret_cast<const char*>(file.bytes.data()), file.bytes.size()));
    if (parsed.ok) {
      values_ = std::move(parsed.values);
      return;
    }
    problem = parsed.error;
  }
  std::string error;
  const std::string aside = KeepAside(path, ".corrupt", error);
  rt::log::Warn("Settings file " + path + " unreadable (" + problem + "); " +
                (aside.empty() ? "could not keep it aside (" + error + ")" : "kept as " + aside) +
                "; starting with empty settings");
}

bool SettingsStore::HasKey(std::string_view key) const {
  return values_.find(key) != values_.end();
}

int32_t SettingsStore::GetInt(std::string_view key, int32_t defaultValue) const {
  const auto it = values_.find(key);
  // The default is returned without being stored, so HasKey stays false for that key.
  return it == values_.end() ? defaultValue : it->second;
}

bool SettingsStore::SetInt(std::string_view key, int32_t value) {
  const auto it = values_.find(key);
  if (it == values_.end()) {
    // A new key is written out even if its value equals the default callers pass to GetInt.
    values_.emplace(std::string(key), value);
  } else {
    // The start-up and the toggles set many keys to what they already hold;
    // each write is a flushed replace of the whole file.
    if (it->second == value && !unsaved_) return true;
    it->second = value;
  }
  FileResult r = EnsureDataDir(dataDir_);
  if (r.ok) r = ReplaceFile(SettingsPath(dataDir_), SettingsToJson(values_, true) + "\n");
  if (!r.ok) rt::log::Warn("Settings not saved: " + r.error);
  // Each save holds the full map, so one success also covers changes left over from earlier
  // failures. If setting a key to 1 fails, setting it to 1 again skips the early return and
  // retries.
  unsaved_ = !r.ok;
  return r.ok;
}

}  // namespace store
