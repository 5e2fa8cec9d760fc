#include "core/Prefs.h"

namespace game {
namespace {
MemoryPrefs& Fallback() {
  static MemoryPrefs m;
  return m;
}
PrefsBackend*& Current() {
  static PrefsBackend* b = nullptr;
  return b;
}
PrefsBackend& Backend() { return Current() ? *Current() : Fallback(); }
}  // namespace

bool Prefs::HasKey(std::string_view key) { return Backend().HasKey(key); }
int Prefs::GetInt(std::string_view key, int defaultValue) { return Backend().GetInt(key, defaultValue); }
void Prefs::SetInt(std::string_view key, int value) { Backend().SetInt(key, value); }

void Prefs::Install(PrefsBackend* backend) {
  Current() = backend;
  if (!backend) Fallback().Clear();
}

bool MemoryPrefs::HasKey(std::string_view key) const {
  for (const Entry& e : entries_)
    if (e.key == key) return true;
  return false;
}

int MemoryPrefs::GetInt(std::string_view key, int defaultValue) const {
  for (const Entry& e : entries_)
    if (e.key == key) return e.value;
  return defaultValue;
}

void MemoryPrefs::SetInt(std::string_view key, int value) {
  for (Entry& e : entries_)
    if (e.key == key) {
      e.value = value;
      return;
    }
  entries_.push_back(Entry{std::string(key), value});
}

void MemoryPrefs::Clear() { entries_.clear(); }

}  // namespace game
