#pragma once
// Named input axes ("Movement"): horizontal and vertical in -1 to 1. Several
// sources (on-screen joystick, keys, gamepad) feed an axis; reading sums them
// and clamps each component. Each runtime has its own axes, all at rest at first.
#include <string_view>

#include <glm/vec2.hpp>

#include "platform/runtime/Fwd.h"

namespace services::input {

enum class Source { Joystick = 0, Keyboard = 1, Gamepad = 2, Script = 3, Count = 4 };

void SetAxis(rt::Runtime& runtime, std::string_view axis, Source source, glm::vec2 value);
glm::vec2 GetAxis(rt::Runtime& runtime, std::string_view axis);
// Every source of every axis back at rest.
void ResetAxes(rt::Runtime& runtime);

}  // namespace services::input
