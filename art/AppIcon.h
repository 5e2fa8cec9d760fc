#pragma once
// The game's app icon, drawn like the interface sprites: a tank under a
// helicopter on a sky-blue tile, for the web page's manifest and home screens.
#include "art/Mesh.h"

namespace art {

// A square picture `size` pixels wide (16 to 1024). The tile fills the whole
// square, so platforms that cut their own mask keep the picture.
Image DrawAppIcon(int size);

}  // namespace art
