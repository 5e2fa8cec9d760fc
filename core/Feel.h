#pragma once
// Values the game's feel is tuned with in code: how the device buzzes, and how
// close a unit's agent comes before it stops.
#include "platform/runtime/Runtime.h"
#include "platform/services/Vibration.h"

namespace game {

struct Buzz {
  int milliseconds;
  int amplitude;
};
inline constexpr Buzz kBoardBuzz{75, 3};   // a unit picked up or dropped on the board
inline constexpr Buzz kDeathBuzz{50, 2};   // a unit dies
inline constexpr Buzz kFightBuzz{150, 2};  // a fight starts or ends

inline void Vibrate(rt::Runtime& runtime, Buzz buzz) {
  services::Vibration::Of(runtime).Vibrate(buzz.milliseconds, buzz.amplitude);
}

// A unit at rest or following its formation anchor stops close to it; in a
// fight it stops at its weapon's reach.
inline constexpr float kIdleStoppingDistance = 0.5f;
inline constexpr float kTankFightStoppingDistance = 5.0f;
inline constexpr float kHelicopterFightStoppingDistance = 10.0f;

}  // namespace game
