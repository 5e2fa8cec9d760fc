#pragma once
// The stored settings: key to 32-bit integer, kept in settings.json in the
// data directory and written through, crash-safe, on every set.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace store {

using SettingsMap = std::map<std::string, int32_t, std::less<>>;

struct SettingsParse {
  bool ok = false;
  SettingsMap values;
  std::string error;
};
// The file's form: one JSON object whose values are 32-bit integers.
SettingsParse ParseSettings(std::string_view text);
// Keys in sorted order, one per line, so the file is stable and diffable.
std::string SettingsToJson(const SettingsMap& values, bool pretty);

class SettingsStore {
 public:
  // Loads settings.json from dataDir. A missing file is an empty store; an
  // unreadable or invalid one is renamed to settings.json.corrupt (or
  // .corrupt.1, .corrupt.2 ... when taken), logged in one line, and the store
  // starts empty.
  explicit SettingsStore(std::string dataDir);

  bool HasKey(std::string_view key) const;
  int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const;
  // Keeps the value and rewrites the file. A failed write is logged and
  // returns false; the value still holds for this run. Setting a key to the
  // value the file already holds writes nothing.
  bool SetInt(std::string_view key, int32_t value);

  const SettingsMap& Values() const { return values_; }
  const std::string& dataDir() const { return dataDir_; }

 private:
  std::string dataDir_;
  SettingsMap values_;
  bool unsaved_ = false;  // a write failed: the file lags behind values_
};

}  // namespace store
