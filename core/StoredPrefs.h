#pragma once
// The game's stored settings kept in settings.json in the data directory.
#include <string>

#include "core/Prefs.h"
#include "platform/store/SettingsStore.h"

namespace game {

class StoredPrefs : public PrefsBackend {
 public:
  explicit StoredPrefs(std::string dataDir) : store_(std::move(dataDir)) {}
  bool HasKey(std::string_view key) const override { return store_.HasKey(key); }
  int GetInt(std::string_view key, int defaultValue) const override { return store_.GetInt(key, defaultValue); }
  void SetInt(std::string_view key, int value) override { store_.SetInt(key, value); }
  const store::SettingsStore& store() const { return store_; }

 private:
  store::SettingsStore store_;
};

}  // namespace game
