#pragma once
// What the renderer draws of the interface: quads in screen space, in draw
// order (earlier canvases first; within a canvas an element before its
// children, children in sibling order, so later siblings lie on top).
//
// Texture coordinates follow image order: (0, 0) is the left end of the first
// row of the picture (its top-left corner), v grows downwards. Sprites are
// referenced by name; glyphs by the font whose atlas holds them.
#include <array>
#include <string_view>
#include <vector>

#include "platform/runtime/Fwd.h"
#include "platform/runtime/Math.h"
#include "platform/ui/Fwd.h"
#include "platform/ui/Types.h"

namespace uikit {

enum class QuadKind : uint8_t {
  Sprite,    // `sprite` names the picture; an empty name is a plain quad in `color`
  Glyph,     // a letter from `font`'s atlas
  GlyphRim,  // the rim round a letter from `font`'s atlas, in `color` (see Quad::rim)
};

// What a GlyphRim quad needs besides its corners: the letter's rectangle in
// the atlas (image order, as `uv`) and how far the rim reaches, in texture
// units. The renderer covers each point the letter covers when moved by that
// reach in one of eight directions (sides and diagonals), as eight copies of
// the letter in the rim's colour would, in one quad instead of eight.
struct GlyphRim {
  Vec2 uvTopLeft{0.0f};
  Vec2 uvBottomRight{0.0f};
  Vec2 reach{0.0f};
};

struct Quad {
  QuadKind kind = QuadKind::Sprite;
  // Screen pixels: bottom-left, top-left, top-right, bottom-right of the
  // element as placed (rotation and scale already applied).
  std::array<Vec2, 4> corners{};
  std::array<Vec2, 4> uv{};  // one per corner
  Color color = kWhite;      // the element's colour times the tint of its buttons
  float rotation = 0.0f;     // degrees about the screen's z, counter-clockwise
  // Valid until the element's sprite changes: build and draw in the same frame.
  std::string_view sprite;
  const Font* font = nullptr;
  GlyphRim rim;  // for GlyphRim quads only
};

class DrawList {
 public:
  // Replaces the list with every active canvas of `runtime`, in draw order.
  void Build(const rt::Runtime& runtime);
  // Appends one canvas.
  void Append(const Canvas& canvas);
  void Clear() { quads_.clear(); }
  const std::vector<Quad>& quads() const { return quads_; }

  // For graphics filling the list: a quad given in an element's local space.
  // `uvTopLeft` and `uvBottomRight` are in image order (see above). The quad
  // stays valid until the next one is added.
  Quad& AddLocal(const rt::Mat4& toScreen, Vec2 lo, Vec2 hi, Vec2 uvTopLeft, Vec2 uvBottomRight, Color color,
                QuadKind kind, std::string_view sprite, const Font* font);

 private:
  void Visit(rt::GameObject& object, Color tint);
  std::vector<Quad> quads_;
  std::vector<Canvas*> canvases_;  // scratch, kept so that a build allocates nothing once grown
  double time_ = 0.0;  // unscaled time of the build, for the caret's blink
  friend class InputField;
};

}  // namespace uikit
