/*
 * Builds, checks and converts the progress record. RecordToJson and RecordFromJson are the two
 * directions of the text form, and CheckLimits is the gate shared by the JSON reader and the save
 * writer. The parsing helpers return false and fill an error string, which RecordFromJson passes
 * on, prefixed with the unit's index where one is involved. Data is handed out only after every
 * check has passed, so a failed result holds a default record.
 */
#include "platform/store/SaveRecord.h"

#include <limits>

#include <nlohmann/json.hpp>

namespace store {

SaveData NewSaveDefaults() {
  SaveData d;
  d.level = 1;
  d.levelLoop = 1;
  d.globalCurrentLevel = 1;
  d.money = 600;
  d.allEntity = {{"TankLVL1", 1}, {"HelicopterLVL1", 2}};
  return d;
}

bool IsValidUtf8(std::string_view text) {
  const auto* s = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t n = text.size();
  std::size_t i = 0;
  while (i < n) {
    const unsigned c = s[i];
    if (c < 0x80) {
      ++i;
      continue;
    }
    std::size_t len;
    uint32_t cp;
    // The lead byte's high bits give the sequence length, and its remaining bits start the code
    // point. A stray continuation byte such as 0x80 matches none of the patterns and is refused.
    if ((c & 0xE0) == 0xC0) {
      len = 2;
      cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      len = 3;
      cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      len = 4;
      cp = c & 0x07;
    } else {
      return false;
    }
    // Must come before the loop below, which would otherwise read past the end of a cut-off
    // sequence.
    if (n - i < len) return false;
    for (std::size_t k = 1; k < len; ++k) {
      if ((s[i + k] & 0xC0) != 0x80) return false;
      // Each continuation byte adds six bits: E2 82 AC goes from 2 to 0x82 to 0x20AC.
      cp = (cp << 6) | (s[i + k] & 0x3F);
    }
    // Indexed by sequence length: the smallest code point that needs that many bytes. C0 80
    // decodes to 0, below 0x80, so it is refused as overlong. Lead bytes F5 to F7 pass the mask
    // above but end up over 0x10FFFF.
    static constexpr uint32_t kMinForLength[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kMinForLength[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += len;
  }
  return true;
}

// Looks at the unit count and the names only; any integer values and empty names pass. The unit
// number in a message counts from 0.
std::string CheckLimits(const SaveData& data) {
  if (data.allEntity.size() > kMaxUnits) {
    return "more than " + std::to_string(kMaxUnits) + " units (" + std::to_string(data.allEntity.size()) + ")";
  }
  for (std::size_t i = 0; i < data.allEntity.size(); ++i) {
    const std::string& name = data.allEntity[i].entityName;
    if (name.size() > kMaxStringBytes) {
      return "unit " + std::to_string(i) + ": name longer than " + std::to_string(kMaxStringBytes) + " bytes";
    }
    if (!IsValidUtf8(name)) return "unit " + std::to_string(i) + ": name is not valid UTF-8";
  }
  return {};
}

std::string RecordToJson(const SaveData& data) {
  // The ordered type keeps insertion order; the plain json type would sort the keys.
  nlohmann::ordered_json j;
  j["level"] = data.level;
  j["levelLoop"] = data.levelLoop;
  j["globalCurrentLevel"] = data.globalCurrentLevel;
  j["money"] = data.money;
  // Set explicitly so that a record without units gives [] and the key is still present.
  j["allEntity"] = nlohmann::ordered_json::array();
  for (const EntityData& e : data.allEntity) {
    nlohmann::ordered_json u;
    u["entityName"] = e.entityName;
    u["indexInMerge"] = e.indexInMerge;
    j["allEntity"].push_back(std::move(u));
  }
  // Replace rather than throw: records read from files are already checked,
  // and a record built in code must not take the caller down.
  return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

namespace {

// Writes out only on success.
bool ReadInt32(const nlohmann::json& obj, const char* key, int32_t& out, std::string& error) {
  const auto it = obj.find(key);
  if (it == obj.end()) {
    error = std::string("missing key \"") + key + "\"";
    return false;
  }
  bool inRange = false;
  // Unsigned has to be tested first, since is_number_integer is true for it as well. Read as
  // int64, 18446744073709551615 would turn into -1 and pass the range check. A number with a
  // fraction, such as 1.0, is neither kind and is refused.
  if (it->is_number_unsigned()) {
    inRange = it->get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max());
  } else if (it->is_number_integer()) {
    const int64_t v = it->get<int64_t>();
    inRange = v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max();
  } else {
    error = std::string("\"") + key + "\" must be an integer";
    return false;
  }
  if (!inRange) {
    error = std::string("\"") + key + "\" is out of the 32-bit range";
    return false;
  }
  out = static_cast<int32_t>(it->get<int64_t>());
  return true;
}

// Catches extra keys only; missing ones are found when each value is looked up.
bool OnlyKeys(const nlohmann::json& obj, std::initializer_list<const char*> keys, std::string& error) {
  for (const auto& [k, v] : obj.items()) {
    bool known = false;
    for (const char* key : keys) known = known || k == key;
    if (!known) {
      error = "unknown key \"" + k + "\"";
      return false;
    }
  }
  return true;
}

}  // namespace

JsonResult RecordFromJson(std::string_view text) {
  JsonResult r;
  // The last argument turns exceptions off, so bad text comes back as a discarded value.
  const nlohmann::json j = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
  if (j.is_discarded()) {
    r.error = "not valid JSON";
    return r;
  }
  if (!j.is_object()) {
    r.error = "the record must be a JSON object";
    return r;
  }
  SaveData d;
  // Evaluation stops at the first failure, so r.error holds that one message.
  if (!OnlyKeys(j, {"level", "levelLoop", "globalCurrentLevel", "money", "allEntity"}, r.error) ||
      !ReadInt32(j, "level", d.level, r.error) || !ReadInt32(j, "levelLoop", d.levelLoop, r.error) ||
      !ReadInt32(j, "globalCurrentLevel", d.globalCurrentLevel, r.error) ||
      !ReadInt32(j, "money", d.money, r.error)) {
    return r;
  }
  const auto units = j.find("allEntity");
  if (units == j.end()) {
    r.error = "missing key \"allEntity\"";
    return r;
  }
  if (!units->is_array()) {
    r.error = "\"allEntity\" must be an array";
    return r;
  }
  // Checked before any unit is copied; CheckLimits at the end repeats it and adds the name checks.
  if (units->size() > kMaxUnits) {
    r.error = "more than " + std::to_string(kMaxUnits) + " units (" + std::to_string(units->size()) + ")";
    return r;
  }
  for (std::size_t i = 0; i < units->size(); ++i) {
    const nlohmann::json& u = (*units)[i];
    const std::string where = "allEntity[" + std::to_string(i) + "]: ";
    EntityData e;
    if (!u.is_object()) {
      r.error = where + "must be an object";
      return r;
    }
    if (!OnlyKeys(u, {"entityName", "indexInMerge"}, r.error)) {
      // The helper has already put its message in r.error; this adds which unit it concerns.
      r.error = where + r.error;
      return r;
    }
    const auto name = u.find("entityName");
    if (name == u.end() || !name->is_string()) {
      r.error = where + "\"entityName\" must be a string";
      return r;
    }
    e.entityName = name->get<std::string>();
    if (!ReadInt32(u, "indexInMerge", e.indexInMerge, r.error)) {
      r.error = where + r.error;
      return r;
    }
    d.allEntity.push_back(std::move(e));
  }
  r.error = CheckLimits(d);
  if (!r.error.empty()) return r;
  r.ok = true;
  r.data = std::move(d);
  return r;
}

}  // namespace store
