#pragma once
// Input as the window delivers it, in the game's own terms (no SDL types).
// Positions are in drawable pixels with the origin at the bottom-left corner,
// like the camera's screen points.
#include <cstdint>
#include <string>

#include <glm/vec2.hpp>

namespace render {

enum class PointerPhase : uint8_t { Down, Move, Up };

// The mouse is pointer 0 (left button only); each finger on a touch screen
// gets its own id from 1 up, held for as long as the finger stays down.
// Moves are sent only while the pointer is down, as a touch screen would.
struct PointerEvent {
  int id = 0;
  PointerPhase phase = PointerPhase::Down;
  glm::vec2 position{0.0f};
  bool touch = false;
};

enum class Key : uint8_t {
  Unknown,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
  Up, Down, Left, Right,
  Escape, Enter, Space, Backspace, Tab, Delete, Home, End,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
};

struct KeyEvent {
  Key key = Key::Unknown;
  bool down = true;
  bool repeat = false;  // auto-repeat of a held key
};

enum class GamepadAxis : uint8_t { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger };
// Named by position on an Xbox-style pad: A is the bottom face button.
enum class GamepadButton : uint8_t {
  A, B, X, Y, Back, Guide, Start, LeftStick, RightStick, LeftShoulder, RightShoulder,
  DPadUp, DPadDown, DPadLeft, DPadRight, Other,
};

// Sticks from -1 to 1 with +Y meaning pushed up (away from the player), so a
// stick maps onto the "Movement" axes as it is; triggers from 0 to 1.
struct GamepadAxisEvent {
  int device = 0;
  GamepadAxis axis = GamepadAxis::LeftX;
  float value = 0.0f;
};

struct GamepadButtonEvent {
  int device = 0;
  GamepadButton button = GamepadButton::A;
  bool down = true;
};

enum class WindowChange : uint8_t { FocusLost, FocusGained, Minimised, Restored };

}  // namespace render
