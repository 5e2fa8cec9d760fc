#pragma once
// Named input axes ("Movement"): horizontal and vertical in -1 to 1. Several
// sources (on-screen joystick, keys, gamepad) feed an axis; reading sums them
// and clamps each component.
#include <string_view>

#include <glm/vec2.hpp>

namespace services::input {

enum class Source { Joystick = 0, Keyboard = 1, Gamepad = 2, Script = 3, Count = 4 };

void SetAxis(std::string_view axis, Source source, glm::vec2 value);
glm::vec2 GetAxis(std::string_view axis);
inline float Horizontal(std::string_view axis) { return GetAxis(axis).x; }
inline float Vertical(std::string_view axis) { return GetAxis(axis).y; }
void ResetAxes();

}  // namespace services::input
