#pragma once
// A TrueType font, its metrics and a baked glyph atlas.
//
// The atlas covers printable ASCII and Latin-1 at one pixel height and is
// plain RGBA (white, coverage in alpha) in image order, so the renderer can
// upload it as it is. Metrics scale linearly from the baked height, so every
// measurement works headless.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/Types.h"

namespace uikit {

class Font {
 public:
#ifdef __EMSCRIPTEN__
  // The page carries only the glyphs the atlas bakes, cut from the same font at build time.
  static constexpr const char* kDefaultPath = "/font.ttf";
#else
  static constexpr const char* kDefaultPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
#endif
  static constexpr float kBakeHeight = 64.0f;  // pixel height of the atlas glyphs
  static constexpr int kAtlasSize = 1024;
  // Empty atlas pixels between two glyphs, and how far each glyph's quad
  // reaches past its ink box into them. A glyph shown smaller than baked is
  // sampled from blurred mip levels whose fringe spills past the ink box: a
  // quad cut at the box would clip it (a bold K's leg touches the box's edge),
  // and a narrow gap would pull in the neighbour's ink.
  static constexpr int kGlyphPadding = 12;
  static constexpr int kGlyphMargin = 3;

  struct Glyph {
    // Quad relative to the pen on the baseline, y up, at the baked height: the
    // ink box and kGlyphMargin of empty pixels round it.
    Vec2 boxMin{0.0f};
    Vec2 boxMax{0.0f};
    // Atlas uv in image order.
    Vec2 uvTopLeft{0.0f};
    Vec2 uvBottomRight{0.0f};
    float advance = 0.0f;
  };

  // nullptr with a one-line reason in `error` when the file is missing or is
  // not a usable font.
  static std::shared_ptr<const Font> Load(const std::string& path, std::string* error = nullptr);
  // The game's font, loaded once; nullptr (logged once) when the system font is missing.
  static std::shared_ptr<const Font> Default();

  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // Metrics at a pixel (or canvas unit) height `size`.
  float ascent(float size) const { return ascent_ * size / kBakeHeight; }
  float descent(float size) const { return descent_ * size / kBakeHeight; }  // negative
  float lineHeight(float size) const { return lineHeight_ * size / kBakeHeight; }
  // Width of one line of UTF-8 text (line breaks are not handled here).
  float MeasureWidth(std::string_view utf8, float size) const;
  // Extra advance between two letters at height `size` (usually negative or 0).
  float Kerning(char32_t left, char32_t right, float size) const;
  // A glyph of the atlas; letters outside it show as '?'.
  const Glyph& glyph(char32_t codepoint) const;

  int atlasWidth() const { return kAtlasSize; }
  int atlasHeight() const { return kAtlasSize; }
  // Drawn on the first call (from any thread): measuring needs only where
  // each glyph lies, so a game that draws nothing never draws the atlas.
  const std::vector<uint8_t>& atlasRGBA() const;
  // Unique per loaded font, for the renderer's texture cache.
  uint32_t id() const { return id_; }

 private:
  Font() = default;
  struct Impl;
  std::unique_ptr<Impl> impl_;
  std::vector<Glyph> glyphs_;  // ASCII 32..126 then Latin-1 160..255
  void DrawAtlas() const;
  mutable std::vector<uint8_t> atlas_;
  float ascent_ = 0.0f, descent_ = 0.0f, lineHeight_ = 0.0f;
  uint32_t id_ = 0;
};

// Decodes the UTF-8 code point at `i` and moves `i` past it; malformed bytes
// read as U+FFFD one byte at a time. False at the end of the text.
bool NextCodepoint(std::string_view text, size_t& i, char32_t& out);
// Byte index of the start of the code point before `i` (0 at the start).
size_t PreviousCodepointStart(std::string_view text, size_t i);

}  // namespace uikit
