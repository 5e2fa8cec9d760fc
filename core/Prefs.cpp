/*
 * Keeps integers under text keys in a plain list searched from the front, and gives each runtime
 * its own Prefs.
 */
#include "core/Prefs.h"

#include <memory>

#include "platform/runtime/Runtime.h"

namespace game {
Prefs& Prefs::Of(rt::Runtime& runtime) {
  return runtime.FindOrMake<Prefs>([] { return std::make_shared<Prefs>(); });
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
  // Overwriting in place keeps each key in the list once, so the first match in the lookups is the
  // only one.
  for (Entry& e : entries_)
    if (e.key == key) {
      e.value = value;
      return;
    }
  entries_.push_back(Entry{std::string(key), value});
}

void MemoryPrefs::Clear() { entries_.clear(); }

}  // namespace game
