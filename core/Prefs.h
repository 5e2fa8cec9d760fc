#pragma once
// The stored settings as the game sees them: a persistent key-to-integer store.
#include <string>
#include <string_view>
#include <vector>

namespace rt {
class Runtime;
}

namespace game {

// The stored settings' keys, as they stand in settings.json. Each unit's name
// is a key too: 1 once the player has had that unit.
namespace prefkey {
inline constexpr std::string_view kSound = "sound";
inline constexpr std::string_view kVibration = "vibration";
inline constexpr std::string_view kFirstTutorial = "first_tutorial";  // the board tutorial is done
inline constexpr std::string_view kNewTankCards = "have_new_card_tank";  // tank cards not looked at yet
inline constexpr std::string_view kNewHelicopterCards = "have_new_card_helicopter";
}  // namespace prefkey

// What a settings store offers; the platform's file-backed store is adapted to it.
class PrefsBackend {
 public:
  virtual ~PrefsBackend() = default;
  virtual bool HasKey(std::string_view key) const = 0;
  virtual int GetInt(std::string_view key, int defaultValue) const = 0;
  virtual void SetInt(std::string_view key, int value) = 0;
};

// A store that lives in memory only (tests, simulations).
class MemoryPrefs : public PrefsBackend {
 public:
  bool HasKey(std::string_view key) const override;
  int GetInt(std::string_view key, int defaultValue) const override;
  void SetInt(std::string_view key, int value) override;
  void Clear();

 private:
  struct Entry {
    std::string key;
    int value;
  };
  std::vector<Entry> entries_;
};

// The stored settings of one game, kept as a service of its runtime
// (Prefs::Of(runtime)), so one game's settings never reach another's. A Prefs
// reads and writes the store it was pointed at with Use (the app's
// settings.json, a test's memory store), or else a memory store of its own.
class Prefs {
 public:
  Prefs() = default;
  explicit Prefs(PrefsBackend& backend) : backend_(&backend) {}

  // This runtime's settings, made on first use with a fresh memory store.
  static Prefs& Of(rt::Runtime& runtime);

  bool HasKey(std::string_view key) const { return Backend().HasKey(key); }
  int GetInt(std::string_view key, int defaultValue = 0) const { return Backend().GetInt(key, defaultValue); }
  void SetInt(std::string_view key, int value) { Backend().SetInt(key, value); }

  // The store behind the calls from now on; the caller keeps it alive while
  // this Prefs is used.
  void Use(PrefsBackend& backend) { backend_ = &backend; }

 private:
  const PrefsBackend& Backend() const {
    if (backend_) return *backend_;
    return own_;
  }
  PrefsBackend& Backend() {
    if (backend_) return *backend_;
    return own_;
  }

  MemoryPrefs own_;
  PrefsBackend* backend_ = nullptr;
};

}  // namespace game
