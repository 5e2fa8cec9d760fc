#pragma once
#include <cstdint>

namespace rt {

// The runtime's clock, as game code reads it.
struct Time {
  static constexpr float kFixedStep = 0.02f;
  static constexpr float kMaxFrameTime = 0.1f;  // cap of a frame's scaled time

  float timeScale = 1.0f;
  // Whole frames run for each frame of real time: a speed-up that plays the
  // very frames a normal speed would, only more of them at once, so the same
  // seed gives the same game at any speed (a time scale changes how frames
  // and fixed steps interleave). 1 or more.
  int framesPerFrame = 1;
  // The current phase's duration: the fixed step inside fixed steps, the
  // frame's scaled time elsewhere.
  float deltaTime = 0.0f;
  float frameDeltaTime = 0.0f;     // the frame's scaled (and capped) time
  float unscaledDeltaTime = 0.0f;  // the frame's real time
  double time = 0.0;               // scaled time since start
  double fixedTime = 0.0;          // scaled time of the fixed steps run
  double unscaledTime = 0.0;
  uint64_t frameCount = 0;
  uint64_t fixedStepCount = 0;
  bool inFixedStep = false;
  int targetFrameRate = -1;  // requested by the game; honoured by the window loop
};

}  // namespace rt
