#pragma once
// The level table (content/levels.json) and the scene's tuning values
// (content/scene.json), validated at start-up. A problem is one ContentError
// whose message names the file, the entry and what is wrong.
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/Math.h"

namespace game {

// `text` with every control character (newline, escape, ...) written as
// \x followed by two hex digits, so that names taken from a file cannot
// break a message's line or drive the terminal.
std::string PrintableText(std::string_view text);

// Why `text` is not valid JSON, in one line: where the parser stopped, as a
// path of keys and indices when it was inside a value ("levels[0].squads"),
// and the problem ("number overflow parsing '1e400'"). For a text that parses,
// "".
std::string DescribeJsonError(std::string_view text);

class ContentError : public std::runtime_error {
 public:
  explicit ContentError(const std::string& message) : std::runtime_error(PrintableText(message)) {}
};

struct LocationDef {
  std::string name;   // the location object's name, also in analytics "level_name"
  std::string theme;  // meadow, desert, snow, canyon, city
  std::string music;  // clip name
};

struct LevelDef {
  std::string location;
  bool boss = false;
  float statsMultiplier = 1.0f;
  std::vector<std::vector<std::string>> squads;  // unit names per enemy squad
};

struct LevelTable {
  std::vector<LocationDef> locations;
  std::vector<LevelDef> levels;
  int LocationIndex(std::string_view name) const;
};

struct CameraFraming {
  rt::Vec3 position{0.0f};
  rt::Vec3 lookAt{0.0f};
  float fov = 45.0f;
};

struct SceneTuning {
  bool DebugMode = false;
  rt::Vec3 boardCenter{0.0f, 0.0f, -6.0f};
  float slotSpacing = 4.0f;
  int boardColumns = 4;
  float slotHeight = 0.0f;  // units stand on the navigation mesh, at ground level

  float changeOffsetSpeed = 12.0f;
  CameraFraming mergeGridCamera;
  rt::Vec3 playerZoneMinCameraOffset{0.0f, 26.0f, -20.0f};
  rt::Vec3 playerZoneMaxCameraOffset{0.0f, 40.0f, -31.0f};
  rt::Vec3 battleOffset{0.0f, 30.0f, -24.0f};
  rt::Vec3 entityMiddleOffset{0.0f, 18.0f, -15.0f};
  float cameraFov = 45.0f;
  float blendSeconds = 0.6f;

  float playerMoveSpeed = 9.0f;
  float playerRotationSpeed = 180.0f;
  float botAgentSpeed = 5.0f;
  float botAgentRadius = 2.0f;

  int anchorsPerFamily = 16;
  int tankRowSize = 4;
  float tankSpacing = 2.4f;
  float tankFront = 1.5f;
  int helicopterRowSize = 4;
  float helicopterSpacing = 3.2f;
  float helicopterBack = 3.5f;

  float unitAgentRadius = 0.8f;
  float unitAgentAcceleration = 40.0f;
  float unitAgentAngularSpeed = 540.0f;

  float timeToShowTutorial = 6.0f;
  float mergeHandSpeed = 900.0f;

  float cloudSeconds = 1.2f;
  float hitSeconds = 0.6f;
  float flyCoinSpeed = 1900.0f;

  // Slot n (1 to 16) in world space; row 0 is the far row, as the camera sees it.
  rt::Vec3 SlotPosition(int slotNumber) const;
};

// `isUnitName` tells whether a name is one of the unit names.
LevelTable LoadLevelTable(const std::string& path, const std::function<bool(std::string_view)>& isUnitName);
LevelTable ParseLevelTable(std::string_view text, const std::string& fileLabel,
                           const std::function<bool(std::string_view)>& isUnitName);
SceneTuning LoadSceneTuning(const std::string& path);
SceneTuning ParseSceneTuning(std::string_view text, const std::string& fileLabel);

// Where the content files are: --content-dir, else next to the executable's
// source tree as built.
std::string ContentDirectory();
void SetContentDirectory(std::string dir);

}  // namespace game
