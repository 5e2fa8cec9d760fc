#pragma once
// The built-in player's steering in battle: toward the nearest enemy squad,
// and back toward the middle when the squad nears the arena's edge.
#include "core/Fwd.h"
#include "platform/runtime/Math.h"

namespace app {

// Joystick deflection (-1 to 1 per axis) for this moment of the battle.
rt::Vec2 AutopilotSteer(const game::GameScene& scene);

}  // namespace app
