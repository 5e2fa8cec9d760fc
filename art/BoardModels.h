#pragma once
// The merge board's platform and slot tile, and the arena ring.
#include "art/Mesh.h"

namespace art {

struct BoardLayout {
  int columns = 4;
  int rows = 4;
  float pitch = 4.0f;     // distance between slot centres
  float tileSize = 3.6f;  // side of one slot tile
  float margin = 1.4f;    // platform border around the outer tiles
  float height = 0.6f;    // the platform's top is at this height
};

// Slot centre on the platform top, index 0 to columns * rows - 1. Seen by a
// camera in front of the board (at -Z looking toward +Z), index 0 is the far
// left corner and the indices run left to right, then row by row toward the camera.
glm::vec3 BoardSlotCentre(const BoardLayout& layout, int index);

// Raised slab with rounded corners and a lighter inset top, centred on the origin.
Mesh BuildBoardPlatform(const BoardLayout& layout = {});

// A thin rounded square lying on y = 0, side `size`. Its top face maps the
// unit square (u along +X, v from the +Z edge down to the -Z edge) so that the
// "slot_default" or "slot_dotted" sprite lies on it; vertex colour is white, so
// the material colour gives the slot its state colour.
Mesh BuildSlotTile(float size = 3.6f);

// Glowing band of radius 1 around the Y axis, for a ring object scaled
// (radius, 25, radius): 0.02 high in its own space (half a unit in the world)
// and 0.005 thick (under half a unit at the starting radius of 75).
Mesh BuildArenaRing();

}  // namespace art
