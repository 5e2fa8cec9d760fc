#pragma once
// A label: UTF-8 text in a font, laid out in its element's rectangle.
//
// Sizes are canvas units (the font's pixel height at canvas scale 1). Lines
// break at '\n' and, with `wrap`, at the last blank that fits the width (a
// word longer than the width breaks between letters). Text that does not fit
// vertically spills over the rectangle rather than vanishing.
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Fwd.h"
#include "platform/ui/Graphic.h"

namespace uikit {

class Text : public Graphic {
 public:
  // Labels do not catch presses unless asked to: the button under them does.
  Text() { raycastTarget = false; }

  std::string text;
  std::shared_ptr<const Font> font = DefaultFont();
  float fontSize = 40.0f;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wrap = true;
  float lineSpacing = 1.0f;
  // A drop shadow under the letters; none while its alpha is 0.
  Color shadowColor = kClear;
  Vec2 shadowOffset{3.0f, -3.0f};
  // A rim around the letters, `outlineWidth` units wide; none while its alpha
  // is 0. Keeps light text readable on any colour.
  Color outlineColor = kClear;
  float outlineWidth = 3.0f;

  struct Line {
    size_t begin = 0, end = 0;  // byte range in `text`
    float width = 0.0f;
  };
  // The lines as drawn in the current rectangle.
  void Layout(std::vector<Line>& lines) const;
  // Width of the widest line without wrapping, and height of the laid-out block.
  float preferredWidth() const;
  // Local position (relative to the pivot) of the bottom of a caret standing
  // before byte `index`, and the caret's height.
  void CaretAt(size_t index, Vec2& bottom, float& height) const;

  void Populate(DrawList& out, const rt::Mat4& toScreen, Color tint) const override;

 private:
  static std::shared_ptr<const Font> DefaultFont();
  float Width(size_t begin, size_t end) const;
  // Pen position of the first line's start, given the lines.
  float LineX(const Line& line) const;
  float FirstBaseline(size_t lineCount) const;
  float LineStep() const;
  // The lines of the current text and rectangle, laid out again only when
  // something they depend on changed (drawing runs every frame).
  const std::vector<Line>& Lines() const;

  mutable std::vector<Line> lines_;
  mutable std::string linesText_;
  mutable const Font* linesFont_ = nullptr;
  mutable float linesSize_ = -1.0f, linesWidth_ = -1.0f;
  mutable bool linesWrap_ = false;
};

}  // namespace uikit
