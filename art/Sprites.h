#pragma once
// Interface pictures, drawn once at start-up. Shapes meant to be tinted by the
// interface (panels, buttons, icons, slots) are drawn in white and greys;
// pictures with their own colours (coin, wheel, star) are drawn in colour.
#include <array>
#include <map>
#include <string>
#include <vector>

#include "art/Mesh.h"

namespace art {

struct Sprite {
  Image image;
  // Nine-slice borders in pixels (left, top, right, bottom); all zero when the
  // picture is not meant to stretch.
  std::array<int, 4> border{0, 0, 0, 0};
  // Point the picture turns about, as a fraction of its size from the top left.
  glm::vec2 pivot{0.5f, 0.5f};
};

// One sector of the reward wheel. Angles are pointer angles in degrees: the
// pointer's rotation about the axis out of the screen, 0 straight up and
// growing counter-clockwise on screen. A sector runs from `fromDegrees` to
// `toDegrees` in that direction; the first one crosses 0.
struct WheelSector {
  float fromDegrees;
  float toDegrees;
  int multiplier;
  glm::vec4 color;
  float CentreDegrees() const;  // middle of the sector, 0 to 360
};
// The ten sectors in pointer-angle order, sector 0 being the one across 0
// (334.9 to 10 degrees). Their bounds and multipliers are those the result
// screen reads from the pointer's angle.
const std::array<WheelSector, 10>& WheelSectors();

// Sprite names:
//   panel, button_round, button_pill, coin, gem, badge, check, close, gear,
//   cards, hand, joystick_base, joystick_knob, wheel, wheel_pointer,
//   bar_empty, bar_filled, lock, star, burst, particle, shadow,
//   slot_default, slot_dotted, icon_health, icon_damage, marker_arrow,
//   health_bar, edge_glow, wheel_glow
// "panel", "button_pill" and the bar cells carry nine-slice borders.
// "wheel_pointer" is a needle pointing up whose pivot is its hub: placed with
// that pivot on the wheel's centre, its tip sweeps the sectors' outer band.
// "wheel_glow" is the light of one sector pointing up, drawn at the wheel's
// size: turned by a sector's centre angle, it lies over that sector.
// "marker_arrow" points right; "health_bar" carries nine-slice borders.
// "hand" points up-left with its fingertip at the pivot.
//
// Each sprite is drawn on its first request and kept; all of them together take
// under a tenth of a second in an optimised build. Main thread only.
class SpriteLibrary {
 public:
  SpriteLibrary();

  // The named picture; an unknown name gives a small magenta square, so a
  // misspelt name shows on screen rather than crashing.
  const Image& Get(const std::string& name) const;
  const Sprite* Find(const std::string& name) const;  // nullptr for an unknown name
  std::vector<std::string> Names() const;

 private:
  struct Entry {
    Sprite (*draw)() = nullptr;
    mutable bool drawn = false;
    mutable Sprite sprite;
  };
  std::map<std::string, Entry> sprites_;
  Sprite missing_;
};

}  // namespace art
