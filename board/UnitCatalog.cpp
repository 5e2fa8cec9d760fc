/*
 * Turns the JSON text of the unit list into checked UnitTemplate values and answers lookups by
 * name and family. LoadFile hands its text to LoadText, which has ParseUnits fill a local list:
 * each entry passes through the Read helpers field by field, then a second pass checks what ties
 * entries together. The first problem stops the parse, and a helper that returns false has already
 * written the error text. Only a complete, valid list replaces units_, so a failed load leaves the
 * catalogue as it was.
 */
#include "board/UnitCatalog.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "core/Content.h"
#include "core/Prefs.h"

#ifndef ROTORTREAD_CONTENT_DIR
#define ROTORTREAD_CONTENT_DIR "content"
#endif

namespace game {
namespace {

using Json = nlohmann::json;

// Builds "<file>: entry <i> (<name>): field "<field>": <problem>".
struct Where {
  std::string_view file;
  size_t index = 0;
  std::string name;
  // Leaves out the name while it is still unknown, and the field when the problem is the whole
  // entry. With both, a line reads units.json: entry 2 (TankLVL3): field "level": missing. Entries
  // count from 0.
  std::string At(std::string_view field, std::string_view problem) const {
    std::ostringstream s;
    s << file << ": entry " << index;
    if (!name.empty()) s << " (" << name << ")";
    if (!field.empty()) s << ": field \"" << field << "\"";
    s << ": " << problem;
    return s.str();
  }
};

// An absent optional field returns true and leaves `out` at its default; a field that is present
// has to be a string even when optional. An empty string passes, so callers that need text check
// for it themselves.
bool ReadString(const Json& e, const Where& w, const char* field, std::string& out, std::string& error,
                bool required = true) {
  auto it = e.find(field);
  if (it == e.end()) {
    if (required) error = w.At(field, "missing");
    return !required;
  }
  if (!it->is_string()) {
    error = w.At(field, "must be a string");
    return false;
  }
  out = it->get<std::string>();
  return true;
}

bool ReadInt(const Json& e, const Where& w, const char* field, int& out, std::string& error, int min,
             bool required = true, std::string_view label = {}) {
  if (label.empty()) label = field;
  auto it = e.find(field);
  if (it == e.end()) {
    if (required) error = w.At(label, "missing");
    return !required;
  }
  if (!it->is_number_integer()) {
    error = w.At(label, "must be an integer");
    return false;
  }
  // Read as 64 bits so that the range test sees the full number: 3000000000 is refused here, where
  // a direct read as int would lose its value. A literal such as 5.0 has already failed the
  // integer test above.
  const auto v = it->get<int64_t>();
  if (v < min || v > INT32_MAX) {
    error = w.At(label, "must be at least " + std::to_string(min) + " and fit 32 bits");
    return false;
  }
  out = static_cast<int>(v);
  return true;
}

// `label` is the field as errors name it (a nested field's full path).
bool ReadFloat(const Json& e, const Where& w, const char* field, float& out, std::string& error,
               std::string_view label = {}) {
  if (label.empty()) label = field;
  auto it = e.find(field);
  if (it == e.end()) {
    error = w.At(label, "missing");
    return false;
  }
  // Within the float range, so that the value has a float to become.
  if (!it->is_number() || !(std::fabs(it->get<double>()) <= std::numeric_limits<float>::max())) {
    error = w.At(label, "must be a number");
    return false;
  }
  // The range test before this keeps the conversion defined: 1e39 is a valid double but beyond the
  // largest float, about 3.4e38, and is refused. Written as a negated <=, the test turns away NaN
  // as well.
  out = static_cast<float>(it->get<double>());
  return true;
}

bool ReadColor(const Json& look, const Where& w, const char* field, rt::Vec4& out, std::string& error) {
  const std::string full = std::string("look.") + field;
  auto it = look.find(field);
  if (it == look.end()) {
    error = w.At(full, "missing");
    return false;
  }
  if (!it->is_array() || it->size() != 4) {
    error = w.At(full, "must be an array of 4 numbers (r, g, b, a)");
    return false;
  }
  for (int i = 0; i < 4; ++i) {
    const Json& c = (*it)[static_cast<size_t>(i)];
    if (!c.is_number() || !(c.get<double>() >= 0.0 && c.get<double>() <= 1.0)) {
      error = w.At(full, "components must be numbers from 0 to 1");
      return false;
    }
    // Components are written as they pass, so a bad third one leaves two already set in `out`. The
    // half-read template is dropped with the failed load.
    out[i] = static_cast<float>(c.get<double>());
  }
  return true;
}

bool ReadLook(const Json& e, const Where& w, UnitLook& look, std::string& error) {
  auto it = e.find("look");
  if (it == e.end()) {
    error = w.At("look", "missing");
    return false;
  }
  if (!it->is_object()) {
    error = w.At("look", "must be an object");
    return false;
  }
  const Json& l = *it;
  if (!ReadFloat(l, w, "size", look.size, error, "look.size")) return false;
  if (look.size <= 0.0f) {
    error = w.At("look.size", "must be above 0");
    return false;
  }
  if (!ReadColor(l, w, "primaryColor", look.primaryColor, error) ||
      !ReadColor(l, w, "secondaryColor", look.secondaryColor, error) ||
      !ReadColor(l, w, "accentColor", look.accentColor, error))
    return false;
  if (!ReadInt(l, w, "details", look.details, error, 0, true, "look.details")) return false;
  if (look.details > 10) {
    error = w.At("look.details", "must be an integer from 0 to 10");
    return false;
  }
  return true;
}

// Plain ASCII ranges, so accented letters, spaces and punctuation are refused. A name that passes
// also holds no slash, the character UnitMeshName puts between unit and part.
bool IsUnitName(std::string_view name) {
  const auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
  if (name.empty() || name.size() > 64 || !letter(name[0])) return false;
  for (const char c : name)
    if (!letter(c) && !(c >= '0' && c <= '9')) return false;
  return true;
}

// A unit's card is a setting of its name: it must not take another setting's.
bool IsSettingName(std::string_view name) {
  for (std::string_view key : {prefkey::kSound, prefkey::kVibration, prefkey::kFirstTutorial, prefkey::kNewTankCards,
                               prefkey::kNewHelicopterCards})
    if (name == key) return true;
  return false;
}

bool ReadCoins(const Json& e, const Where& w, CoinRange& out, std::string& error) {
  auto it = e.find("coins");
  if (it == e.end()) {
    error = w.At("coins", "missing");
    return false;
  }
  const bool pair = it->is_array() && it->size() == 2 && (*it)[0].is_number_integer() && (*it)[1].is_number_integer();
  // The shape is tested first because the indexing after it needs two integers. [5, 5] passes as a
  // fixed amount, [10, 5] fails on order, and the cap of 1000000 lets both ends fit an int.
  if (!pair || (*it)[0].get<int64_t>() < 0 || (*it)[0].get<int64_t>() > (*it)[1].get<int64_t>() ||
      (*it)[1].get<int64_t>() > 1000000) {
    error = w.At("coins", "must be [least, most], whole coins from 0 to 1000000 with least <= most");
    return false;
  }
  out.min = static_cast<int>((*it)[0].get<int64_t>());
  out.max = static_cast<int>((*it)[1].get<int64_t>());
  return true;
}

bool ReadEntry(const Json& e, const Where& w, UnitTemplate& u, std::string& error) {
  if (!e.is_object()) {
    error = w.At("", "must be an object");
    return false;
  }
  std::string kind;
  if (!ReadString(e, w, "kind", kind, error)) return false;
  auto k = UnitKindFromString(kind);
  if (!k) {
    error = w.At("kind", "unknown kind \"" + kind + "\" (Tank, Helicopter or Mage)");
    return false;
  }
  u.kind = *k;
  if (!ReadString(e, w, "family", u.family, error) || !ReadInt(e, w, "level", u.level, error, 1)) return false;
  if (u.family.empty()) {
    error = w.At("family", "must not be empty");
    return false;
  }
  // A family's collection page holds ten cards.
  if (u.level > 10) {
    error = w.At("level", "must be an integer from 1 to 10");
    return false;
  }
  // These keys have to be present, but infoName, infoDescription and nextLevelEntityName may be
  // empty strings; an empty next level ends the merge chain. Damage may be 0, health may not.
  if (!ReadString(e, w, "infoName", u.infoName, error) ||
      !ReadString(e, w, "infoDescription", u.infoDescription, error) ||
      !ReadInt(e, w, "health", u.health, error, 1) || !ReadInt(e, w, "damage", u.damage, error, 0) ||
      !ReadCoins(e, w, u.coins, error) ||
      !ReadString(e, w, "nextLevelEntityName", u.nextLevelEntityName, error) ||
      !ReadFloat(e, w, "attackClipLength", u.attackClipLength, error) ||
      !ReadFloat(e, w, "attackHitTime", u.attackHitTime, error))
    return false;
  if (u.attackClipLength <= 0.0f) {
    error = w.At("attackClipLength", "must be above 0");
    return false;
  }
  // Both ends count: a hit at 0 or exactly at the clip's end passes. With a clip of 1.2 seconds, a
  // hit at 1.3 is refused.
  if (u.attackHitTime < 0.0f || u.attackHitTime > u.attackClipLength) {
    error = w.At("attackHitTime", "must lie within the attack clip (0 to attackClipLength)");
    return false;
  }
  // Optional, and read for a Mage alone: other kinds keep the defaults even if their entry has
  // these fields, and nothing checks them there.
  if (u.kind == UnitKind::Mage) {
    if (!ReadInt(e, w, "idleAnimationCount", u.idleAnimationCount, error, 1, false) ||
        !ReadString(e, w, "projectileTemplate", u.projectileTemplate, error, false))
      return false;
  }
  return ReadLook(e, w, u.look, error);
}

// The whole file, checked; `error` names the file, the entry and the field.
bool ParseUnits(std::string_view text, std::string_view sourceName, std::vector<UnitTemplate>& units,
                std::string& error) {
  const std::string file(sourceName);
  Json root = Json::parse(text, nullptr, false);
  if (root.is_discarded()) {
    error = file + ": not valid JSON: " + DescribeJsonError(text);
    return false;
  }
  if (!root.is_object() || !root.contains("units") || !root["units"].is_array()) {
    error = file + ": must be an object with an array \"units\"";
    return false;
  }
  std::set<std::string, std::less<>> seen;
  const Json& list = root["units"];
  for (size_t i = 0; i < list.size(); ++i) {
    const Json& e = list[i];
    Where w{sourceName, i, {}};
    UnitTemplate u;
    // Taken ahead of validation so that the errors for this entry can already name it.
    if (e.is_object() && e.contains("entityName") && e["entityName"].is_string())
      w.name = e["entityName"].get<std::string>();
    if (!ReadString(e.is_object() ? e : Json::object(), w, "entityName", u.entityName, error)) return false;
    if (!IsUnitName(u.entityName)) {
      error = w.At("entityName", "\"" + u.entityName + "\" is not a unit name (letters and digits, from a letter)");
      return false;
    }
    if (IsSettingName(u.entityName)) {
      error = w.At("entityName", "\"" + u.entityName + "\" is the name of a setting");
      return false;
    }
    if (!seen.insert(u.entityName).second) {
      error = w.At("entityName", "a second entry for \"" + u.entityName + "\"");
      return false;
    }
    if (!ReadEntry(e, w, u, error)) return false;
    units.push_back(std::move(u));
  }
  // Runs after all names are known, so an entry may merge into one listed later. Every parsed
  // entry was pushed in order, so i is also its index in the file.
  for (size_t i = 0; i < units.size(); ++i) {
    const UnitTemplate& u = units[i];
    if (!u.nextLevelEntityName.empty() && !seen.contains(u.nextLevelEntityName)) {
      error = Where{sourceName, i, u.entityName}.At(
          "nextLevelEntityName", "\"" + u.nextLevelEntityName + "\" names no template in this file");
      return false;
    }
    // Looking only at earlier entries reports a clash at the later of the two: if entries 1 and 4
    // are both level 2 of one family, the error points at entry 4 and quotes the name of entry 1.
    for (size_t j = 0; j < i; ++j)
      if (units[j].family == u.family && units[j].level == u.level) {
        error = Where{sourceName, i, u.entityName}.At(
            "level", "level " + std::to_string(u.level) + " of family \"" + u.family + "\" is already " +
                         units[j].entityName);
        return false;
      }
  }
  // The shop sells these by name.
  for (std::string_view name : {kShopTank, kShopHelicopter}) {
    if (!seen.contains(name)) {
      error = file + ": no entry for the unit name \"" + std::string(name) + "\"";
      return false;
    }
  }
  return true;
}

}  // namespace

std::string_view ToString(UnitKind kind) {
  switch (kind) {
    case UnitKind::Tank: return "Tank";
    case UnitKind::Helicopter: return "Helicopter";
    case UnitKind::Mage: return "Mage";
  }
  // Reached only by a value outside the enum.
  return {};
}

// Case matters: "tank" gives nullopt, which ReadEntry reports as an unknown kind.
std::optional<UnitKind> UnitKindFromString(std::string_view text) {
  if (text == "Tank") return UnitKind::Tank;
  if (text == "Helicopter") return UnitKind::Helicopter;
  if (text == "Mage") return UnitKind::Mage;
  return std::nullopt;
}

bool UnitCatalog::LoadFile(const std::string& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = path + ": cannot be read";
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return LoadText(text.str(), path, error);
}

bool UnitCatalog::LoadText(std::string_view text, std::string_view sourceName, std::string& error) {
  std::vector<UnitTemplate> units;
  if (!ParseUnits(text, sourceName, units, error)) {
    error = PrintableText(error);  // names from the file may hold any character
    return false;
  }
  // Moving the new list in ends the life of the old templates, and with them every pointer handed
  // out by Find or Family.
  units_ = std::move(units);
  return true;
}

const UnitTemplate* UnitCatalog::Find(std::string_view entityName) const {
  for (const UnitTemplate& u : units_)
    if (u.entityName == entityName) return &u;
  return nullptr;
}

// An unknown family gives an empty list. ParseUnits admits a level once per family, so the sort
// meets no ties and the result does not depend on the order in the file.
std::vector<const UnitTemplate*> UnitCatalog::Family(std::string_view family) const {
  std::vector<const UnitTemplate*> out;
  for (const UnitTemplate& u : units_)
    if (u.family == family) out.push_back(&u);
  std::sort(out.begin(), out.end(), [](const UnitTemplate* a, const UnitTemplate* b) { return a->level < b->level; });
  return out;
}

}  // namespace game
