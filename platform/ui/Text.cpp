/*
 * Breaks a string into lines, places them in the element's rectangle and adds a quad for each
 * visible letter. Lines are byte ranges into the text with their measured widths; Lines() keeps
 * them until something that affects breaking changes. Drawing and caret placement both take their
 * lines, baselines and left edges from the same helpers, so the caret agrees with the letters.
 * Without a font, nothing is laid out or drawn and measurements come back as zero.
 */
#include "platform/ui/Text.h"

#include <algorithm>

#include "platform/ui/DrawList.h"
#include "platform/ui/Font.h"
#include "platform/ui/RectTransform.h"

namespace uikit {
namespace {
// Column and Row rely on the anchors being numbered row by row, three to a row: value 5 is row 1,
// column 2.
int Column(TextAnchor a) { return static_cast<int>(a) % 3; }  // 0 left, 1 centre, 2 right
int Row(TextAnchor a) { return static_cast<int>(a) / 3; }     // 0 upper, 1 middle, 2 lower

// Without a RectTransform the rectangle is empty, which turns wrapping off in Layout and places
// the text around the origin.
Rect OwnRect(const Text& t) {
  const RectTransform* rt = t.rectTransform();
  return rt ? rt->rect() : Rect{};
}
}  // namespace

std::shared_ptr<const Font> Text::DefaultFont() { return Font::Default(); }

float Text::Width(size_t begin, size_t end) const {
  if (!font) return 0.0f;
  return font->MeasureWidth(std::string_view(text).substr(begin, end - begin), fontSize);
}

// Splits at newlines first, then wraps each paragraph to the rectangle's width. With a font there
// is always at least one line, even for empty text, and CaretAt depends on that.
void Text::Layout(std::vector<Line>& lines) const {
  lines.clear();
  if (!font) return;
  const std::string_view s = text;
  const float maxWidth = OwnRect(*this).size.x;
  const float k = fontSize / Font::kBakeHeight;
  size_t paragraph = 0;
  // The `<=` gives a trailing newline its own empty line: "a\n" yields the ranges 0-1 and 2-2.
  while (paragraph <= s.size()) {
    size_t paragraphEnd = s.find('\n', paragraph);
    if (paragraphEnd == std::string_view::npos) paragraphEnd = s.size();
    size_t start = paragraph;
    if (!wrap || maxWidth <= 0.0f) {
      lines.push_back({start, paragraphEnd, Width(start, paragraphEnd)});
    } else {
      // Greedy: take letters while they fit, then break at the last blank.
      while (true) {
        // Measuring starts over on each line, with no kerning against the letter before the break.
        float width = 0.0f, widthAtBlank = 0.0f;
        size_t i = start, fitEnd = start, blank = std::string_view::npos;
        char32_t prev = 0, cp = 0;
        bool overflow = false;
        while (i < paragraphEnd) {
          size_t next = i;
          // The view is cut at the paragraph's end but still starts at 0, so offsets stay valid
          // for the whole text.
          NextCodepoint(s.substr(0, paragraphEnd), next, cp);
          const float w = width + (prev ? font->Kerning(prev, cp, fontSize) : 0.0f) + font->glyph(cp).advance * k;
          // The first letter of a line is taken even if it is too wide; otherwise `start` would
          // never advance and the loop would not end.
          if (w > maxWidth && fitEnd > start) {
            overflow = true;
            if (cp == U' ') {  // the blank that does not fit is the break itself
              blank = i;
              widthAtBlank = width;
            }
            break;
          }
          if (cp == U' ') {
            blank = i;
            widthAtBlank = width;
          }
          width = w;
          fitEnd = next;
          prev = cp;
          i = next;
        }
        if (!overflow) {
          lines.push_back({start, paragraphEnd, width});
          break;
        }
        // With room for four equal letters, "ab cd" overflows at "d" and breaks at the blank,
        // giving 0-2 and 3-5. A blank at the very start is no break point, as it would leave an
        // empty line; the line is then cut after the last letter that fit.
        if (blank != std::string_view::npos && blank > start) {
          lines.push_back({start, blank, widthAtBlank});
          start = blank + 1;  // the blank itself is where the line breaks
        } else {
          lines.push_back({start, fitEnd, width});
          start = fitEnd;
        }
      }
    }
    paragraph = paragraphEnd + 1;
  }
}

// Lays the text out again only if the font, size, width, wrapping or text differ from last time. A
// new field that affects where lines break must join this check; alignment and line spacing only
// move finished lines. The returned reference shows new contents after a later layout.
const std::vector<Text::Line>& Text::Lines() const {
  const float width = OwnRect(*this).size.x;
  if (linesFont_ != font.get() || linesSize_ != fontSize || linesWidth_ != width || linesWrap_ != wrap ||
      linesText_ != text) {
    Layout(lines_);
    linesText_ = text;
    linesFont_ = font.get();
    linesSize_ = fontSize;
    linesWidth_ = width;
    linesWrap_ = wrap;
  }
  return lines_;
}

// Width of the widest paragraph with wrapping ignored, so the result does not depend on the
// current rectangle.
float Text::preferredWidth() const {
  if (!font) return 0.0f;
  float widest = 0.0f;
  size_t begin = 0;
  while (begin <= text.size()) {
    size_t end = text.find('\n', begin);
    if (end == std::string::npos) end = text.size();
    widest = std::max(widest, Width(begin, end));
    begin = end + 1;
  }
  return widest;
}

float Text::LineStep() const { return font ? font->lineHeight(fontSize) * lineSpacing : 0.0f; }

// Baseline of the top line; callers check for a font first. The block is one letter height plus a
// step for each further line: ascent 16, descent -4, step 24 and three lines make 68, so centred
// on 0 its top is 34 and the first baseline 18.
float Text::FirstBaseline(size_t lineCount) const {
  const Rect r = OwnRect(*this);
  const float block = font->ascent(fontSize) - font->descent(fontSize) +
                      LineStep() * static_cast<float>(lineCount > 0 ? lineCount - 1 : 0);
  float top = r.max().y;
  if (Row(alignment) == 1) top = r.center().y + block * 0.5f;
  if (Row(alignment) == 2) top = r.min.y + block;
  return top - font->ascent(fontSize);
}

// The width leaves out the blank a line was broken at, so that blank does not shift centred or
// right-aligned lines.
float Text::LineX(const Line& line) const {
  const Rect r = OwnRect(*this);
  switch (Column(alignment)) {
    case 1: return r.center().x - line.width * 0.5f;
    case 2: return r.max().x - line.width;
    default: return r.min.x;
  }
}

void Text::CaretAt(size_t index, Vec2& bottom, float& height) const {
  bottom = Vec2(0.0f);
  height = 0.0f;
  if (!font) return;
  const std::vector<Line>& lines = Lines();
  size_t row = 0;
  while (row + 1 < lines.size() && index > lines[row].end) ++row;
  const Line& line = lines[row];
  const float baseline = FirstBaseline(lines.size()) - LineStep() * static_cast<float>(row);
  // An index past the text lands at the end of the last line.
  const size_t at = std::clamp(index, line.begin, line.end);
  bottom = Vec2(LineX(line) + Width(line.begin, at), baseline + font->descent(fontSize));
  height = font->ascent(fontSize) - font->descent(fontSize);
}

void Text::Populate(DrawList& out, const rt::Mat4& toScreen, Color tint) const {
  if (!font || text.empty()) return;
  const std::vector<Line>& lines = Lines();
  const float k = fontSize / Font::kBakeHeight;
  const std::string_view s = text;
  // rimWidth > 0: each letter's rim, one quad per letter grown by the rim's width.
  auto pass = [&](Vec2 offset, Color c, float rimWidth = 0.0f) {
    float baseline = FirstBaseline(lines.size());
    for (const Line& line : lines) {
      float x = LineX(line);
      char32_t prev = 0, cp = 0;
      size_t i = line.begin;
      const std::string_view ls = s.substr(0, line.end);
      while (NextCodepoint(ls, i, cp)) {
        if (prev) x += font->Kerning(prev, cp, fontSize);
        const Font::Glyph& g = font->glyph(cp);
        // A glyph with an empty box adds no quad, but its advance below still moves the pen.
        if (g.boxMax.x > g.boxMin.x && g.boxMax.y > g.boxMin.y) {
          const Vec2 pen = Vec2(x, baseline) + offset;
          if (rimWidth > 0.0f) {
            // Texture units per local unit, along each axis (v runs down, y up; both grow outwards).
            const Vec2 perUnit = (g.uvBottomRight - g.uvTopLeft) / ((g.boxMax - g.boxMin) * k);
            // The uv grow by as much as the quad does, so the letter keeps its size inside it. If
            // 10 local units span 0.05 of the texture, a rim of 2 reaches 0.01 further on each
            // side.
            const Vec2 reach = perUnit * rimWidth;
            Quad& q = out.AddLocal(toScreen, pen + g.boxMin * k - Vec2(rimWidth), pen + g.boxMax * k + Vec2(rimWidth),
                                   g.uvTopLeft - reach, g.uvBottomRight + reach, c, QuadKind::GlyphRim, {},
                                   font.get());
            // The rim carries the letter's own uv bounds, since the quad's uv now extend beyond
            // them.
            q.rim = GlyphRim{g.uvTopLeft, g.uvBottomRight, reach};
          } else {
            out.AddLocal(toScreen, pen + g.boxMin * k, pen + g.boxMax * k, g.uvTopLeft, g.uvBottomRight, c,
                         QuadKind::Glyph, {}, font.get());
          }
        }
        x += g.advance * k;
        prev = cp;
      }
      baseline -= LineStep();
    }
  };
  // The shadow keeps its own colour and takes only the alpha of the tint and text, so it fades
  // along with the label.
  if (shadowColor.a > 0.0f) pass(shadowOffset, shadowColor * Color(1, 1, 1, tint.a * color.a));
  if (outlineColor.a > 0.0f && outlineWidth > 0.0f) {
    // The letters moved eight ways (sides and diagonals) read as an even rim
    // at label sizes; the renderer draws the eight in one quad per letter, and
    // every rim lies under every letter.
    pass(Vec2(0.0f), outlineColor * Color(1, 1, 1, tint.a * color.a), outlineWidth);
  }
  // The letters go in last, after the shadow and rim, so that they lie on top.
  pass(Vec2(0.0f), color * tint);
}

}  // namespace uikit
