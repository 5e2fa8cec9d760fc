#pragma once
// Small value types shared by the interface toolkit.
//
// Screen space is in pixels from the bottom-left corner of the window, y up,
// the same convention as the camera's screen points. Canvas units are the
// reference layout's units (1080 x 1920 for the game's portrait layout).
#include <cstdint>

#include "platform/runtime/Math.h"

namespace uikit {

using rt::Vec2;
using rt::Vec3;
using rt::Vec4;
using Color = rt::Vec4;  // r, g, b, a in 0..1

inline constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color kBlack{0.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color kClear{0.0f, 0.0f, 0.0f, 0.0f};

// An axis-aligned rectangle in some local space.
struct Rect {
  Vec2 min{0.0f};
  Vec2 size{0.0f};

  Vec2 max() const { return min + size; }
  Vec2 center() const { return min + size * 0.5f; }
  float width() const { return size.x; }
  float height() const { return size.y; }
  // Borders count as inside, so that a press on an edge still lands.
  bool Contains(Vec2 p) const {
    return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y;
  }
};

// Where a text sits inside its rectangle.
enum class TextAnchor : uint8_t {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};

// Editing keys the window forwards to the focused input field.
enum class Key : uint8_t { Backspace, Delete, Enter, Escape, Left, Right, Home, End };

}  // namespace uikit
