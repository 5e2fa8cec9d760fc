#pragma once
// The scenery of a level: a flat walkable ground disc, decoration around the
// arena, and a few obstacles inside it, in one of five themes.
#include <cstdint>
#include <string>
#include <vector>

#include "art/Mesh.h"

namespace art {

enum class LocationTheme { Meadow, Desert, Snow, Canyon, City };
inline constexpr int kLocationThemeCount = 5;
const char* LocationThemeName(LocationTheme theme);  // "meadow", "desert", "snow", "canyon", "city"

inline constexpr float kGroundRadius = 95.0f;
inline constexpr float kArenaRadius = 75.0f;  // the arena circle's starting size

struct GroundPalette {
  glm::vec4 ground;     // main ground colour
  glm::vec4 groundAlt;  // patches mixed into it
  glm::vec4 rim;        // terrain beyond the ground disc
  glm::vec4 accent;     // small bright props
  glm::vec4 sky;        // clear colour / horizon
  glm::vec4 fog;
};
GroundPalette ThemePalette(LocationTheme theme);

// Where an obstacle blocks, on the ground plane, for carving the navigation
// mesh and for trigger volumes. A box is `halfExtents` (x, z) turned by
// `yawDegrees` about +Y; `radius` bounds either shape.
struct Footprint {
  enum class Shape { Circle, Box };
  Shape shape = Shape::Circle;
  glm::vec3 centre{0.0f};  // y = 0
  float radius = 1.0f;
  glm::vec2 halfExtents{0.0f};
  float yawDegrees = 0.0f;
  float height = 1.0f;

  bool Contains(glm::vec3 point) const;  // on the ground plane; y is ignored
};

struct Obstacle {
  std::string name;
  Footprint footprint;
  Mesh mesh;  // in location space
};

struct LocationModel {
  LocationTheme theme = LocationTheme::Meadow;
  uint32_t seed = 0;
  GroundPalette palette;
  Mesh ground;  // flat disc at y = 0 of radius kGroundRadius: the walkable floor
  Mesh decor;   // trees, rocks, dunes, buildings, terrain beyond the disc; not walkable
  std::vector<Obstacle> obstacles;  // inside the arena, clear of its centre and of each other
};

// Same theme and seed, same location. Without `decor` the decoration is left
// empty (a game that draws nothing needs only the ground and the obstacles);
// the rest is the same either way, as the decoration is built last.
LocationModel BuildLocation(LocationTheme theme, uint32_t seed, bool decor = true);

// The ground's triangles with shared corners welded, as a navigation mesh
// builder takes them: x, y, z per vertex and three vertex numbers per triangle.
struct WalkableGeometry {
  std::vector<float> vertices;
  std::vector<int> triangles;
};
WalkableGeometry GroundGeometry(const LocationModel& location);

}  // namespace art
