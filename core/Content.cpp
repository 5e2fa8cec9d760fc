/*
 * Turns JSON text into a LevelTable or a SceneTuning and stops at the first bad value with a
 * ContentError, so a caller gets a finished result or none. The Load functions read a file and
 * hand its text to the matching Parse function. There Field finds a key, and String, Number and
 * Vector add the type and range checks on top of it. Text that is not JSON is parsed a second time
 * through PathTracker, just to say where it broke. The content directory is the one piece of state
 * kept between calls.
 */
#include "core/Content.h"

#include "board/BoardSlots.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace game {
namespace {

using Json = nlohmann::json;

// Binary mode hands the bytes to the parser with no newline translation. An empty file gives an
// empty text, which ParseJson then rejects as invalid JSON.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw ContentError(path + ": cannot be read");
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Follows the parse to say where it failed: the keys and indices of the
// values open at that point.
class PathTracker : public nlohmann::json_sax<Json> {
 public:
  std::string where, problem;

  bool null() override { return Value(); }
  bool boolean(bool) override { return Value(); }
  bool number_integer(number_integer_t) override { return Value(); }
  bool number_unsigned(number_unsigned_t) override { return Value(); }
  bool number_float(number_float_t, const string_t&) override { return Value(); }
  bool string(string_t&) override { return Value(); }
  bool binary(binary_t&) override { return Value(); }
  bool start_object(std::size_t) override { return Open(false); }
  bool key(string_t& k) override {
    // A key arrives only inside an open object, so open_ has a last level here. The key stays
    // until the next one replaces it, so an error just after a value still names that value's key.
    open_.back().key = k;
    return true;
  }
  bool end_object() override { return Close(); }
  bool start_array(std::size_t) override { return Open(true); }
  bool end_array() override { return Close(); }
  // Joins the open levels into a path, outermost first. For {"levels":[{"squads":[["A",1e400 the
  // string has already moved the innermost index to 1, so the path reads levels[0].squads[0][1].
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
    for (const Level& l : open_) {
      if (l.array) {
        where += "[" + std::to_string(l.index) + "]";
      } else if (!l.key.empty()) {
        where += (where.empty() ? "" : ".") + l.key;
      }
    }
    problem = e.what();
    // The library's own tag ("[json.exception.parse_error.101] ") says nothing to a player.
    if (const size_t tag = problem.find("] "); problem.rfind("[json.exception.", 0) == 0 && tag != std::string::npos)
      problem.erase(0, tag + 2);
    // Returning false ends the parse, and sax_parse returns false in turn, which DescribeJsonError
    // relies on.
    return false;
  }

 private:
  struct Level {
    bool array = false;
    size_t index = 0;
    std::string key;
  };
  // Counts a finished value in the array around it, so that index is the position of the value
  // read next. In an object or at the top level there is nothing to count.
  bool Value() {
    if (!open_.empty() && open_.back().array) ++open_.back().index;
    return true;
  }
  bool Open(bool array) {
    open_.push_back({array, 0, {}});
    return true;
  }
  // A closed container is itself a finished value of its parent, so the level is popped first and
  // the parent's index moves on after that. Closing the outermost one leaves open_ empty, which
  // Value allows for.
  bool Close() {
    open_.pop_back();
    return Value();
  }
  std::vector<Level> open_;
};

// Parsing without exceptions marks a failure as a discarded value, so the library's own exception
// does not escape and the second, explaining parse runs just for broken text.
Json ParseJson(std::string_view text, const std::string& file) {
  Json doc = Json::parse(text, nullptr, false);
  if (doc.is_discarded()) throw ContentError(file + ": not valid JSON: " + DescribeJsonError(text));
  return doc;
}

// Being noreturn, it lets the callers use a value straight after its check, with no else branch.
[[noreturn]] void Fail(const std::string& file, const std::string& entry, const std::string& problem) {
  throw ContentError(file + ": " + entry + ": " + problem);
}

// The reference points into the parsed document and is valid only while that document lives, which
// is why the Parse functions keep it in a local. A key holding null counts as present and is left
// to the caller's type check.
const Json& Field(const Json& obj, const char* key, const std::string& file, const std::string& entry) {
  if (!obj.is_object()) Fail(file, entry, "must be an object");
  auto it = obj.find(key);
  if (it == obj.end()) Fail(file, entry, std::string("missing field '") + key + "'");
  return *it;
}

std::string String(const Json& obj, const char* key, const std::string& file, const std::string& entry) {
  const Json& v = Field(obj, key, file, entry);
  if (!v.is_string() || v.get<std::string>().empty())
    Fail(file, entry + "." + key, "must be a non-empty text");
  return v.get<std::string>();
}

// Whole numbers and fractions are both accepted. The range test is written as a negation so that a
// value which compares false with everything would fail as well.
float Number(const Json& obj, const char* key, const std::string& file, const std::string& entry, float min,
             float max) {
  const Json& v = Field(obj, key, file, entry);
  if (!v.is_number()) Fail(file, entry + "." + key, "must be a number");
  // Compared as read: a double past the float range has no float to become.
  const double d = v.get<double>();
  if (!(d >= min && d <= max))
    Fail(file, entry + "." + key, "must be between " + std::to_string(min) + " and " + std::to_string(max));
  return static_cast<float>(d);
}

rt::Vec3 Vector(const Json& obj, const char* key, const std::string& file, const std::string& entry) {
  const Json& v = Field(obj, key, file, entry);
  constexpr double kReach = 1e6;  // far beyond any scene, and well inside the float range
  // The type is tested first because get<double>() on a text or an object would throw the
  // library's exception instead of a ContentError.
  const auto inReach = [&](const Json& c) {
    return c.is_number() && c.get<double>() >= -kReach && c.get<double>() <= kReach;
  };
  // The size is tested before the elements, since indexing a const array past its end is
  // undefined.
  if (!v.is_array() || v.size() != 3 || !inReach(v[0]) || !inReach(v[1]) || !inReach(v[2]))
    Fail(file, entry + "." + key, "must be an array of three numbers from -1000000 to 1000000");
  return rt::Vec3(static_cast<float>(v[0].get<double>()), static_cast<float>(v[1].get<double>()),
                  static_cast<float>(v[2].get<double>()));
}

// Returns a reference to a single static string, so the getter and the setter below share it. It
// is set on first use from the build's definition, or else to a path relative to the working
// directory.
std::string& ContentDir() {
  static std::string dir =
#ifdef ROTORTREAD_CONTENT_DIR
      ROTORTREAD_CONTENT_DIR;
#else
      "content";
#endif
  return dir;
}

}  // namespace

std::string DescribeJsonError(std::string_view text) {
  PathTracker tracker;
  if (Json::sax_parse(text, &tracker)) return "";
  // The path is empty when the text breaks outside any container or before an object's first key,
  // and then the problem stands alone.
  return tracker.where.empty() ? tracker.problem : tracker.where + ": " + tracker.problem;
}

// Bytes from 0x80 up pass unchanged, so UTF-8 names stay readable; the unsigned copy keeps them
// from comparing as negative. A newline, 0x0a, becomes \x0a. A backslash already in the text is
// not escaped, so the result cannot be turned back into the input.
std::string PrintableText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7f) {
      static constexpr char kHex[] = "0123456789abcdef";
      out += "\\x";
      out += kHex[u >> 4];
      out += kHex[u & 15];
    } else {
      out += c;
    }
  }
  return out;
}

std::string ContentDirectory() { return ContentDir(); }
// Affects later calls of ContentDirectory; strings it has already returned are copies and stay as
// they were.
void SetContentDirectory(std::string dir) { ContentDir() = std::move(dir); }

// Compares names exactly, case included, and gives -1 for an unknown one. ParseLevelTable uses it
// on the half-built table, both to find duplicates and to check a level's location.
int LevelTable::LocationIndex(std::string_view name) const {
  for (size_t i = 0; i < locations.size(); ++i)
    if (locations[i].name == name) return static_cast<int>(i);
  return -1;
}

// Locations are read before levels because each level refers to one by name.
LevelTable ParseLevelTable(std::string_view text, const std::string& file,
                           const std::function<bool(std::string_view)>& isUnitName) {
  const Json doc = ParseJson(text, file);
  LevelTable table;
  const Json& locs = Field(doc, "locations", file, "document");
  if (!locs.is_array() || locs.empty()) Fail(file, "locations", "must be a non-empty array");
  for (size_t i = 0; i < locs.size(); ++i) {
    const std::string entry = "locations[" + std::to_string(i) + "]";
    // Braced initialisers run left to right, so a location lacking several fields is always
    // reported by the first of name, theme and music.
    LocationDef d{String(locs[i], "name", file, entry), String(locs[i], "theme", file, entry),
                  String(locs[i], "music", file, entry)};
    if (table.LocationIndex(d.name) >= 0) Fail(file, entry, "location '" + d.name + "' is listed twice");
    table.locations.push_back(std::move(d));
  }
  const Json& levels = Field(doc, "levels", file, "document");
  if (!levels.is_array() || levels.empty()) Fail(file, "levels", "must be a non-empty array");
  for (size_t i = 0; i < levels.size(); ++i) {
    // Gives both the index from 0 and the level number from 1, so the first entry reads "levels[0]
    // (level 1)".
    const std::string entry = "levels[" + std::to_string(i) + "] (level " + std::to_string(i + 1) + ")";
    const Json& l = levels[i];
    LevelDef d;
    d.location = String(l, "location", file, entry);
    if (table.LocationIndex(d.location) < 0) Fail(file, entry, "location '" + d.location + "' is not listed");
    d.statsMultiplier = Number(l, "statsMultiplier", file, entry, 0.01f, 100.0f);
    // The one optional field of a level: absent, or holding something other than true, it leaves
    // the level without a boss and raises no error.
    if (auto b = l.find("boss"); b != l.end()) d.boss = b->is_boolean() && b->get<bool>();
    const Json& squads = Field(l, "squads", file, entry);
    if (!squads.is_array() || squads.empty()) Fail(file, entry + ".squads", "must be a non-empty array");
    for (size_t s = 0; s < squads.size(); ++s) {
      const std::string sEntry = entry + ".squads[" + std::to_string(s) + "]";
      if (!squads[s].is_array() || squads[s].empty()) Fail(file, sEntry, "must be a non-empty array of unit names");
      if (squads[s].size() > 16) Fail(file, sEntry, "has more than 16 units");
      std::vector<std::string> names;
      for (size_t u = 0; u < squads[s].size(); ++u) {
        const Json& n = squads[s][u];
        const std::string uEntry = sEntry + "[" + std::to_string(u) + "]";
        if (!n.is_string()) Fail(file, uEntry, "must be a unit name");
        // An empty isUnitName skips this check, so the table can be parsed without a list of
        // units.
        if (isUnitName && !isUnitName(n.get<std::string>()))
          Fail(file, uEntry, "unknown unit name '" + n.get<std::string>() + "'");
        names.push_back(n.get<std::string>());
      }
      d.squads.push_back(std::move(names));
    }
    table.levels.push_back(std::move(d));
  }
  return table;
}

LevelTable LoadLevelTable(const std::string& path, const std::function<bool(std::string_view)>& isUnitName) {
  return ParseLevelTable(ReadFile(path), path, isUnitName);
}

// Every field is required: the defaults in SceneTuning do not stand in for a missing key, which is
// an error. Keys not asked for here are ignored.
SceneTuning ParseSceneTuning(std::string_view text, const std::string& file) {
  const Json doc = ParseJson(text, file);
  SceneTuning t;
  const Json& dbg = Field(doc, "DebugMode", file, "document");
  if (!dbg.is_boolean()) Fail(file, "DebugMode", "must be true or false");
  t.DebugMode = dbg.get<bool>();

  const Json& board = Field(doc, "board", file, "document");
  t.boardCenter = Vector(board, "center", file, "board");
  t.slotSpacing = Number(board, "slotSpacing", file, "board", 0.5f, 20.0f);
  // The cast drops a fraction, so 4.5 becomes 4. The lower bound of 1 keeps the remainder below
  // from dividing by zero.
  t.boardColumns = static_cast<int>(Number(board, "columns", file, "board", 1, kBoardSlotCount));
  // With 16 slots, 5 columns would give SlotPosition 3 rows while slot 16 falls in a fourth, off
  // the centred grid.
  if (kBoardSlotCount % t.boardColumns != 0) Fail(file, "board.columns", "must divide the 16 slots evenly");
  t.slotHeight = Number(board, "slotHeight", file, "board", -5.0f, 5.0f);
  // Runs after all four board values are read, since SlotPosition uses them all. A centre of (2,
  // 0, 2) with spacing 4, 4 columns and height 0 fails at slot 10, whose offset is (-2, 0, -2).
  for (int n = 1; n <= kBoardSlotCount; ++n)
    if (glm::length(t.SlotPosition(n)) < 1e-4f)
      Fail(file, "board", "slot " + std::to_string(n) + " stands at the world origin, which means 'no move'");

  const Json& cam = Field(doc, "camera", file, "document");
  t.changeOffsetSpeed = Number(cam, "changeOffsetSpeed", file, "camera", 0.01f, 1000.0f);
  const Json& mg = Field(cam, "mergeGrid", file, "camera");
  t.mergeGridCamera.position = Vector(mg, "position", file, "camera.mergeGrid");
  t.mergeGridCamera.lookAt = Vector(mg, "lookAt", file, "camera.mergeGrid");
  t.mergeGridCamera.fov = Number(mg, "fov", file, "camera.mergeGrid", 5.0f, 120.0f);
  t.playerZoneMinCameraOffset = Vector(cam, "playerZoneMinCameraOffset", file, "camera");
  t.playerZoneMaxCameraOffset = Vector(cam, "playerZoneMaxCameraOffset", file, "camera");
  t.battleOffset = Vector(cam, "battleOffset", file, "camera");
  t.entityMiddleOffset = Vector(cam, "entityMiddleOffset", file, "camera");
  t.cameraFov = Number(cam, "fov", file, "camera", 5.0f, 120.0f);
  t.blendSeconds = Number(cam, "blendSeconds", file, "camera", 0.0f, 10.0f);

  const Json& player = Field(doc, "player", file, "document");
  t.playerMoveSpeed = Number(player, "moveSpeed", file, "player", 0.1f, 100.0f);
  t.playerRotationSpeed = Number(player, "rotationSpeed", file, "player", 1.0f, 10000.0f);
  const Json& bot = Field(doc, "bot", file, "document");
  t.botAgentSpeed = Number(bot, "agentSpeed", file, "bot", 0.1f, 100.0f);
  t.botAgentRadius = Number(bot, "agentRadius", file, "bot", 0.05f, 20.0f);

  const Json& f = Field(doc, "formation", file, "document");
  // The lower bound ties this to the board: a family never has fewer anchors than there are slots.
  t.anchorsPerFamily = static_cast<int>(Number(f, "anchorsPerFamily", file, "formation", kBoardSlotCount, 64));
  t.tankRowSize = static_cast<int>(Number(f, "tankRowSize", file, "formation", 1, 16));
  t.tankSpacing = Number(f, "tankSpacing", file, "formation", 0.1f, 20.0f);
  t.tankFront = Number(f, "tankFront", file, "formation", -50.0f, 50.0f);
  t.helicopterRowSize = static_cast<int>(Number(f, "helicopterRowSize", file, "formation", 1, 16));
  t.helicopterSpacing = Number(f, "helicopterSpacing", file, "formation", 0.1f, 20.0f);
  t.helicopterBack = Number(f, "helicopterBack", file, "formation", -50.0f, 50.0f);

  const Json& u = Field(doc, "units", file, "document");
  t.unitAgentRadius = Number(u, "agentRadius", file, "units", 0.05f, 10.0f);
  t.unitAgentAcceleration = Number(u, "agentAcceleration", file, "units", 0.1f, 1000.0f);
  t.unitAgentAngularSpeed = Number(u, "agentAngularSpeed", file, "units", 1.0f, 10000.0f);

  const Json& tut = Field(doc, "tutorial", file, "document");
  t.timeToShowTutorial = Number(tut, "timeToShowTutorial", file, "tutorial", 0.0f, 600.0f);
  t.mergeHandSpeed = Number(tut, "mergeHandSpeed", file, "tutorial", 1.0f, 100000.0f);

  const Json& fx = Field(doc, "effects", file, "document");
  t.cloudSeconds = Number(fx, "cloudSeconds", file, "effects", 0.05f, 30.0f);
  t.hitSeconds = Number(fx, "hitSeconds", file, "effects", 0.05f, 30.0f);
  t.flyCoinSpeed = Number(fx, "flyCoinSpeed", file, "effects", 1.0f, 100000.0f);
  return t;
}

// The path doubles as the label that opens error messages.
SceneTuning LoadSceneTuning(const std::string& path) { return ParseSceneTuning(ReadFile(path), path); }

// Lays the slots out row by row around boardCenter. With the default values slot 1 is at (-6, 0,
// 0) and slot 16 at (6, 0, -12). It expects a number from 1 to 16 and a column count that divides
// the slots, which ParseSceneTuning enforces.
rt::Vec3 SceneTuning::SlotPosition(int slotNumber) const {
  const int i = slotNumber - 1;
  const int cols = boardColumns;
  const int rows = kBoardSlotCount / cols;
  const int row = i / cols, col = i % cols;
  const float x = (static_cast<float>(col) - (cols - 1) * 0.5f) * slotSpacing;
  const float z = ((rows - 1) * 0.5f - static_cast<float>(row)) * slotSpacing;
  return boardCenter + rt::Vec3(x, slotHeight, z);
}

}  // namespace game
