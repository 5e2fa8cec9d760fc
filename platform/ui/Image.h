#pragma once
// A picture: a sprite by name (drawn by the renderer), tinted by `color`.
// Without a sprite name it is a plain rectangle of its colour.
#include <string>

#include "platform/ui/Graphic.h"

namespace uikit {

class Image : public Graphic {
 public:
  enum class Type : uint8_t {
    Simple,  // the sprite stretched over the rectangle
    Sliced,  // nine pieces: corners keep their size, edges and centre stretch
    Filled,  // only `fillAmount` of the rectangle (and of the sprite) is drawn
  };
  enum class FillMethod : uint8_t { Horizontal, Vertical };

  std::string sprite;
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  bool fillFromEnd = false;  // fill from the right (top) instead of the left (bottom)
  float fillAmount = 1.0f;   // 0..1, Filled only
  // Sliced only: the corner sizes on screen in canvas units (left, bottom,
  // right, top) and the same borders as fractions of the sprite (0..1).
  Vec4 border{0.0f};
  Vec4 uvBorder{0.0f};

  void Populate(DrawList& out, const rt::Mat4& toScreen, Color tint) const override;
};

}  // namespace uikit
