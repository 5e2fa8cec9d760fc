#pragma once
// The start-up "video": an emblem of a tank under a sweeping rotor that pops
// in over a night-blue backdrop. The title text is laid over it by the
// interface, in the lower third that the emblem leaves free.
#include "art/Mesh.h"

namespace art {

struct IntroFrames {
  int frameCount = 90;  // 3 s at 30 fps
  int framesPerSecond = 30;

  // Opaque frame; `frame` is clamped to 0 .. frameCount - 1, sizes to at least 1.
  // Fades in from black over the first frames, then holds the finished emblem.
  Image RenderFrame(int frame, int width, int height) const;
};

}  // namespace art
