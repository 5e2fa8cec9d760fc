#pragma once
// The stored settings as the game sees them: a persistent key-to-integer store.
#include <string>
#include <string_view>
#include <vector>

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

class Prefs {
 public:
  static bool HasKey(std::string_view key);
  static int GetInt(std::string_view key, int defaultValue = 0);
  static void SetInt(std::string_view key, int value);

  // The store behind the calls, installed by whoever builds the game (the app,
  // a test); nullptr goes back to a fresh in-memory store.
  static void Install(PrefsBackend* backend);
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

}  // namespace game
