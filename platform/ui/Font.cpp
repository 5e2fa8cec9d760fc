#include "platform/ui/Font.h"

#include <atomic>
#include <fstream>
#include <iterator>
#include <mutex>

#include "platform/runtime/Log.h"

// Static linkage keeps these symbols private to this file, whatever other
// layers of the program may also build from the same header.
#define STB_TRUETYPE_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

namespace uikit {
namespace {
constexpr char32_t kAsciiFirst = 32, kAsciiLast = 126;
constexpr char32_t kLatinFirst = 160, kLatinLast = 255;
constexpr int kAsciiCount = kAsciiLast - kAsciiFirst + 1;
constexpr int kLatinCount = kLatinLast - kLatinFirst + 1;

int GlyphSlot(char32_t cp) {
  if (cp >= kAsciiFirst && cp <= kAsciiLast) return static_cast<int>(cp - kAsciiFirst);
  if (cp >= kLatinFirst && cp <= kLatinLast) return kAsciiCount + static_cast<int>(cp - kLatinFirst);
  return -1;
}

std::atomic<uint32_t> g_nextId{1};
}  // namespace

struct Font::Impl {
  std::vector<unsigned char> data;
  stbtt_fontinfo info{};
  float scale = 0.0f;  // font units to baked pixels
};

Font::~Font() = default;

std::shared_ptr<const Font> Font::Load(const std::string& path, std::string* error) {
  auto fail = [&](std::string why) -> std::shared_ptr<const Font> {
    if (error) *error = std::move(why);
    return nullptr;
  };
  std::ifstream in(path, std::ios::binary);
  if (!in) return fail("cannot open font file " + path);
  auto impl = std::make_unique<Impl>();
  impl->data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (impl->data.empty()) return fail("empty font file " + path);
  const int offset = stbtt_GetFontOffsetForIndex(impl->data.data(), 0);
  if (offset < 0 || !stbtt_InitFont(&impl->info, impl->data.data(), offset))
    return fail("not a TrueType font: " + path);
  impl->scale = stbtt_ScaleForPixelHeight(&impl->info, kBakeHeight);

  std::shared_ptr<Font> font(new Font());
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&impl->info, &ascent, &descent, &gap);
  font->ascent_ = ascent * impl->scale;
  font->descent_ = descent * impl->scale;
  font->lineHeight_ = (ascent - descent + gap) * impl->scale;

  std::vector<unsigned char> alpha(static_cast<size_t>(kAtlasSize) * kAtlasSize);
  stbtt_pack_context pack;
  if (!stbtt_PackBegin(&pack, alpha.data(), kAtlasSize, kAtlasSize, 0, kGlyphPadding, nullptr))
    return fail("cannot pack font atlas for " + path);
  std::vector<stbtt_packedchar> packed(kAsciiCount + kLatinCount);
  stbtt_pack_range ranges[2] = {};
  ranges[0].font_size = kBakeHeight;
  ranges[0].first_unicode_codepoint_in_range = static_cast<int>(kAsciiFirst);
  ranges[0].num_chars = kAsciiCount;
  ranges[0].chardata_for_range = packed.data();
  ranges[1].font_size = kBakeHeight;
  ranges[1].first_unicode_codepoint_in_range = static_cast<int>(kLatinFirst);
  ranges[1].num_chars = kLatinCount;
  ranges[1].chardata_for_range = packed.data() + kAsciiCount;
  const int ok = stbtt_PackFontRanges(&pack, impl->data.data(), offset, ranges, 2);
  stbtt_PackEnd(&pack);
  if (!ok) return fail("font atlas too small for " + path);

  const float inv = 1.0f / static_cast<float>(kAtlasSize);
  const float m = static_cast<float>(kGlyphMargin);
  font->glyphs_.resize(packed.size());
  for (size_t i = 0; i < packed.size(); ++i) {
    const stbtt_packedchar& p = packed[i];
    Glyph& g = font->glyphs_[i];
    g.advance = p.xadvance;
    if (p.x1 <= p.x0 || p.y1 <= p.y0) continue;  // a blank: nothing to draw
    // stb's offsets are y down from the baseline; one atlas pixel is one baked pixel.
    g.boxMin = Vec2(p.xoff - m, -p.yoff2 - m);
    g.boxMax = Vec2(p.xoff2 + m, -p.yoff + m);
    g.uvTopLeft = Vec2((p.x0 - m) * inv, (p.y0 - m) * inv);
    g.uvBottomRight = Vec2((p.x1 + m) * inv, (p.y1 + m) * inv);
  }
  font->atlas_.resize(alpha.size() * 4);
  for (size_t i = 0; i < alpha.size(); ++i) {
    font->atlas_[i * 4 + 0] = 255;
    font->atlas_[i * 4 + 1] = 255;
    font->atlas_[i * 4 + 2] = 255;
    font->atlas_[i * 4 + 3] = alpha[i];
  }
  font->impl_ = std::move(impl);
  font->id_ = g_nextId++;
  return font;
}

std::shared_ptr<const Font> Font::Default() {
  static std::once_flag once;
  static std::shared_ptr<const Font> font;
  std::call_once(once, [] {
    std::string error;
    font = Load(kDefaultPath, &error);
    if (!font) rt::log::Error("Interface font missing: " + error);
  });
  return font;
}

const Font::Glyph& Font::glyph(char32_t codepoint) const {
  int slot = GlyphSlot(codepoint);
  if (slot < 0) slot = GlyphSlot(U'?');
  return glyphs_[static_cast<size_t>(slot)];
}

float Font::Kerning(char32_t left, char32_t right, float size) const {
  if (GlyphSlot(left) < 0) left = U'?';
  if (GlyphSlot(right) < 0) right = U'?';
  const int k = stbtt_GetCodepointKernAdvance(&impl_->info, static_cast<int>(left), static_cast<int>(right));
  return static_cast<float>(k) * impl_->scale * size / kBakeHeight;
}

float Font::MeasureWidth(std::string_view utf8, float size) const {
  float width = 0.0f;
  char32_t prev = 0;
  size_t i = 0;
  char32_t cp;
  while (NextCodepoint(utf8, i, cp)) {
    if (prev) width += Kerning(prev, cp, size);
    width += glyph(cp).advance * size / kBakeHeight;
    prev = cp;
  }
  return width;
}

bool NextCodepoint(std::string_view s, size_t& i, char32_t& out) {
  if (i >= s.size()) return false;
  const auto b0 = static_cast<unsigned char>(s[i]);
  int extra = 0;
  char32_t cp = 0;
  if (b0 < 0x80) {
    out = b0;
    ++i;
    return true;
  } else if ((b0 & 0xE0) == 0xC0) {
    extra = 1;
    cp = b0 & 0x1F;
  } else if ((b0 & 0xF0) == 0xE0) {
    extra = 2;
    cp = b0 & 0x0F;
  } else if ((b0 & 0xF8) == 0xF0) {
    extra = 3;
    cp = b0 & 0x07;
  } else {
    out = 0xFFFD;
    ++i;
    return true;
  }
  if (i + static_cast<size_t>(extra) >= s.size()) {  // cut short
    out = 0xFFFD;
    ++i;
    return true;
  }
  for (int k = 1; k <= extra; ++k) {
    const auto b = static_cast<unsigned char>(s[i + k]);
    if ((b & 0xC0) != 0x80) {
      out = 0xFFFD;
      ++i;
      return true;
    }
    cp = (cp << 6) | (b & 0x3F);
  }
  out = cp;
  i += static_cast<size_t>(extra) + 1;
  return true;
}

size_t PreviousCodepointStart(std::string_view s, size_t i) {
  if (i == 0) return 0;
  size_t j = i - 1;
  // Step back over continuation bytes, at most three, to the lead byte.
  for (int k = 0; k < 3 && j > 0 && (static_cast<unsigned char>(s[j]) & 0xC0) == 0x80; ++k) --j;
  return j;
}

}  // namespace uikit
