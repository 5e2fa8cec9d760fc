// Any bytes as a content file: the level table, the scene's tuning and the
// unit catalogue. Each loader either accepts the text or refuses it with one
// error line naming the file; nothing else may escape, and what is accepted
// holds to the loader's own rules.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "board/UnitCatalog.h"
#include "core/Content.h"

namespace {

// One line that starts with the file's name and holds no control character:
// names echoed from the file must not reach the terminal raw.
bool OneLineNaming(const std::string& error, std::string_view file) {
  for (const char c : error)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
  return !error.empty() && error.rfind(file, 0) == 0;
}

// The level table names units of the shipped catalogue.
bool IsShippedUnit(std::string_view name) {
  static const game::UnitCatalog units = [] {
    game::UnitCatalog c;
    std::string error;
    if (!c.LoadFile(game::ContentDirectory() + "/units.json", error)) __builtin_trap();
    return c;
  }();
  return units.Find(name) != nullptr;
}

void LevelTable(std::string_view text) {
  try {
    const game::LevelTable table = game::ParseLevelTable(text, "levels.json", IsShippedUnit);
    if (table.levels.empty() || table.locations.empty()) __builtin_trap();
    for (const game::LevelDef& level : table.levels) {
      if (table.LocationIndex(level.location) < 0 || level.squads.empty()) __builtin_trap();
      if (!(level.statsMultiplier >= 0.01f && level.statsMultiplier <= 100.0f)) __builtin_trap();
      for (const auto& squad : level.squads) {
        if (squad.empty() || squad.size() > 16) __builtin_trap();
        for (const std::string& name : squad)
          if (!IsShippedUnit(name)) __builtin_trap();
      }
    }
  } catch (const game::ContentError& e) {
    if (!OneLineNaming(e.what(), "levels.json")) __builtin_trap();
  }
}

void SceneTuning(std::string_view text) {
  try {
    const game::SceneTuning tuning = game::ParseSceneTuning(text, "scene.json");
    (void)tuning.SlotPosition(1);
  } catch (const game::ContentError& e) {
    if (!OneLineNaming(e.what(), "scene.json")) __builtin_trap();
  }
}

// A catalogue may name units of its own: letters and digits, from a letter.
bool IsWellFormedName(std::string_view name) {
  const auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
  if (name.empty() || !letter(name[0])) return false;
  for (const char c : name)
    if (!letter(c) && !(c >= '0' && c <= '9')) return false;
  return true;
}

void UnitCatalog(std::string_view text) {
  game::UnitCatalog catalog;
  std::string error;
  if (!catalog.LoadText(text, "units.json", error)) {
    if (!OneLineNaming(error, "units.json")) __builtin_trap();
    return;
  }
  for (const game::UnitTemplate& unit : catalog.units()) {
    if (!IsWellFormedName(unit.entityName) || catalog.Find(unit.entityName) != &unit) __builtin_trap();
    if (!unit.nextLevelEntityName.empty() && !catalog.Find(unit.nextLevelEntityName)) __builtin_trap();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  LevelTable(text);
  SceneTuning(text);
  UnitCatalog(text);
  return 0;
}
