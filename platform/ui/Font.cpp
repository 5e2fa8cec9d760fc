/*
 * Turns a TrueType file into glyph metrics and, later, atlas pixels. Font::Load parses the bytes,
 * packs one rectangle per glyph, works out the quads and texture coordinates, and hands out a font
 * only when these steps succeed. The pixels wait for atlasRGBA, which draws them once from the
 * rectangles Load kept. Kerning fills a table as pairs are asked for, and MeasureWidth adds it to
 * the advances of the code points NextCodepoint decodes. Glyph records, quads and kerning pairs
 * share the index from GlyphSlot, so the two character ranges must keep the same order throughout.
 */
#include "platform/ui/Font.h"

#include <atomic>
#include <climits>
#include <cstring>
#include <fstream>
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

// Index of a code point in the glyph tables, or -1 outside both ranges. 'A' (65) gives 33, 126
// gives 94, 160 follows at 95 and 255 ends at 190; 127 to 159 have no slot.
int GlyphSlot(char32_t cp) {
  if (cp >= kAsciiFirst && cp <= kAsciiLast) return static_cast<int>(cp - kAsciiFirst);
  if (cp >= kLatinFirst && cp <= kLatinLast) return kAsciiCount + static_cast<int>(cp - kLatinFirst);
  return -1;
}

// Atomic because fonts may be loaded on several threads at once. Counting from 1 keeps the first
// font's id apart from the default 0.
std::atomic<uint32_t> g_nextId{1};
}  // namespace

struct Font::Impl {
  // info keeps pointers into these bytes, so they must not be resized or replaced after
  // stbtt_InitFont.
  std::vector<unsigned char> data;
  stbtt_fontinfo info{};
  float scale = 0.0f;  // font units to baked pixels
  // Where packing put each glyph, and what stb's drawing pass would say of
  // them: the atlas is drawn from these when first asked for.
  std::vector<stbrp_rect> rects;
  std::vector<stbtt_packedchar> packed;
  std::once_flag drawn;
  // Each pair's kerning in font units as first asked for (every label asks
  // for its pairs in every drawn frame, and the font's tables are slow to
  // search); kUnknown until then. Threads that race store the same value.
  static constexpr int32_t kUnknown = INT32_MIN;
  // One entry per ordered pair of slots, 191 * 191 in all, in rows by the left letter.
  std::unique_ptr<std::atomic<int32_t>[]> kerning;
};

namespace {

// Describes both ranges to stb. Load and DrawAtlas share it so that measuring and drawing cover
// the same glyphs in the same order. packed needs room for 191 records and must outlive the
// ranges, which only point into it.
void SetRanges(stbtt_pack_range (&ranges)[2], stbtt_packedchar* packed) {
  // Clearing also nulls the optional code point array; stb would otherwise read code points from
  // it instead of counting up from the first one.
  ranges[0] = {};
  ranges[1] = {};
  ranges[0].font_size = Font::kBakeHeight;
  ranges[0].first_unicode_codepoint_in_range = static_cast<int>(kAsciiFirst);
  ranges[0].num_chars = kAsciiCount;
  ranges[0].chardata_for_range = packed;
  ranges[1].font_size = Font::kBakeHeight;
  ranges[1].first_unicode_codepoint_in_range = static_cast<int>(kLatinFirst);
  ranges[1].num_chars = kLatinCount;
  ranges[1].chardata_for_range = packed + kAsciiCount;
}

// stbtt_PackFontRangesRenderIntoRects without the drawing: the same fields
// from the same sums (on copies of the packed rectangles), so that the glyph
// metrics need no pixels. DrawAtlas checks them against stb's own.
bool PlaceGlyphs(const stbtt_pack_context& spc, const stbtt_fontinfo& info, stbtt_pack_range* ranges, int count,
                 std::vector<stbrp_rect> rects) {
  int k = 0, missingGlyph = -1;
  bool ok = true;
  for (int i = 0; i < count; ++i) {
    const float fh = ranges[i].font_size;
    const float scale = fh > 0 ? stbtt_ScaleForPixelHeight(&info, fh) : stbtt_ScaleForMappingEmToPixels(&info, -fh);
    // stbtt_PackBegin starts with an oversampling of 1, which makes both reciprocals 1 and both
    // shifts 0 here.
    const int hOver = ranges[i].h_oversample, vOver = ranges[i].v_oversample;
    const float recipH = 1.0f / hOver, recipV = 1.0f / vOver;
    const float subX = stbtt__oversample_shift(hOver), subY = stbtt__oversample_shift(vOver);
    for (int j = 0; j < ranges[i].num_chars; ++j, ++k) {
      stbrp_rect* r = &rects[static_cast<size_t>(k)];
      if (r->was_packed && r->w != 0 && r->h != 0) {
        stbtt_packedchar* bc = &ranges[i].chardata_for_range[j];
        const int codepoint = ranges[i].first_unicode_codepoint_in_range + j;
        const int glyph = stbtt_FindGlyphIndex(&info, codepoint);
        // A packed rectangle includes the padding on its left and top. A blank such as the space
        // is packed 12 by 12, so it shrinks to nothing here and keeps just its advance.
        const auto pad = static_cast<stbrp_coord>(spc.padding);
        r->x += pad;
        r->y += pad;
        r->w -= pad;
        r->h -= pad;
        int advance = 0, lsb = 0, x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        stbtt_GetGlyphHMetrics(&info, glyph, &advance, &lsb);
        stbtt_GetGlyphBitmapBox(&info, glyph, scale * hOver, scale * vOver, &x0, &y0, &x1, &y1);
        bc->x0 = static_cast<stbtt_int16>(r->x);
        bc->y0 = static_cast<stbtt_int16>(r->y);
        bc->x1 = static_cast<stbtt_int16>(r->x + r->w);
        bc->y1 = static_cast<stbtt_int16>(r->y + r->h);
        bc->xadvance = scale * advance;
        bc->xoff = static_cast<float>(x0) * recipH + subX;
        bc->yoff = static_cast<float>(y0) * recipV + subY;
        bc->xoff2 = (x0 + r->w) * recipH + subX;
        bc->yoff2 = (y0 + r->h) * recipV + subY;
        if (glyph == 0) missingGlyph = j;
      } else if (spc.skip_missing) {
        ok = false;
      } else if (r->was_packed && r->w == 0 && r->h == 0 && missingGlyph >= 0) {
        ranges[i].chardata_for_range[j] = ranges[i].chardata_for_range[missingGlyph];
      } else {
        ok = false;
      }
    }
  }
  return ok;
}

}  // namespace

Font::~Font() = default;

std::shared_ptr<const Font> Font::Load(const std::string& path, std::string* error) {
  auto fail = [&](std::string why) -> std::shared_ptr<const Font> {
    if (error) *error = std::move(why);
    return nullptr;
  };
  // Opened at the end, so that tellg gives the file size.
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return fail("cannot open font file " + path);
  auto impl = std::make_unique<Impl>();
  // In one read: a byte at a time through a stream iterator took longer than
  // everything else the font does at start-up.
  const std::streamoff size = in.tellg();
  if (size > 0) {
    impl->data.resize(static_cast<size_t>(size));
    in.seekg(0);
    // A failed or short read drops the bytes, so a partly read font never reaches the parser.
    if (!in.read(reinterpret_cast<char*>(impl->data.data()), size)) impl->data.clear();
  }
  if (impl->data.empty()) return fail("empty font file " + path);
  const int offset = stbtt_GetFontOffsetForIndex(impl->data.data(), 0);
  if (offset < 0 || !stbtt_InitFont(&impl->info, impl->data.data(), offset))
    return fail("not a TrueType font: " + path);
  // Maps ascent minus descent to 64 pixels. With an ascent of 1536 and a descent of -512 units the
  // scale is 1/32, giving 48 and -16 pixels and a line height of 64 plus the scaled gap.
  impl->scale = stbtt_ScaleForPixelHeight(&impl->info, kBakeHeight);

  std::shared_ptr<Font> font(new Font());
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&impl->info, &ascent, &descent, &gap);
  font->ascent_ = ascent * impl->scale;
  font->descent_ = descent * impl->scale;
  font->lineHeight_ = (ascent - descent + gap) * impl->scale;

  // stbtt_PackFontRanges in its three steps, the drawing left for the first
  // reader of the atlas.
  stbtt_pack_context pack;
  // Without a pixel buffer stb only sets up the packer, which is enough for the gathering and
  // packing below.
  if (!stbtt_PackBegin(&pack, nullptr, kAtlasSize, kAtlasSize, 0, kGlyphPadding, nullptr))
    return fail("cannot pack font atlas for " + path);
  std::vector<stbtt_packedchar> packed(kAsciiCount + kLatinCount);
  stbtt_pack_range ranges[2];
  SetRanges(ranges, packed.data());
  impl->rects.resize(packed.size());
  // This also writes the oversampling into the ranges, which PlaceGlyphs divides by, so it has to
  // come first.
  const int rects = stbtt_PackFontRangesGatherRects(&pack, &impl->info, ranges, 2, impl->rects.data());
  stbtt_PackFontRangesPackRects(&pack, impl->rects.data(), rects);
  const bool ok = PlaceGlyphs(pack, impl->info, ranges, 2, impl->rects);
  stbtt_PackEnd(&pack);
  if (!ok) return fail("font atlas too small for " + path);
  impl->packed = packed;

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
  constexpr size_t pairs = static_cast<size_t>(kAsciiCount + kLatinCount) * (kAsciiCount + kLatinCount);
  impl->kerning = std::make_unique<std::atomic<int32_t>[]>(pairs);
  // Zero is a real kerning value, so fresh entries must be marked unknown explicitly.
  for (size_t i = 0; i < pairs; ++i) impl->kerning[i].store(Impl::kUnknown, std::memory_order_relaxed);
  font->impl_ = std::move(impl);
  font->id_ = g_nextId++;
  return font;
}

const std::vector<uint8_t>& Font::atlasRGBA() const {
  // Threads arriving during the drawing wait for it to finish. The pixels are not written again,
  // so the returned reference stays valid as long as the font.
  std::call_once(impl_->drawn, [this] { DrawAtlas(); });
  return atlas_;
}

void Font::DrawAtlas() const {
  // Starts as all zeros, so the atlas comes out fully transparent if packing cannot begin.
  std::vector<unsigned char> alpha(static_cast<size_t>(kAtlasSize) * kAtlasSize);
  stbtt_pack_context pack;
  if (stbtt_PackBegin(&pack, alpha.data(), kAtlasSize, kAtlasSize, 0, kGlyphPadding, nullptr)) {
    std::vector<stbtt_packedchar> drawn(impl_->packed.size());
    stbtt_pack_range ranges[2];
    SetRanges(ranges, drawn.data());
    // The gathering step normally fills these in; it is skipped here because the rectangles are
    // already packed.
    for (stbtt_pack_range& r : ranges) {
      r.h_oversample = static_cast<unsigned char>(pack.h_oversample);
      r.v_oversample = static_cast<unsigned char>(pack.v_oversample);
    }
    // stb shifts the rectangles by the padding as it draws, so it works on a copy.
    std::vector<stbrp_rect> rects = impl_->rects;
    stbtt_PackFontRangesRenderIntoRects(&pack, &impl_->info, ranges, 2, rects.data());
    stbtt_PackEnd(&pack);
    // A bytewise comparison, so even a last-bit difference in a float counts. PlaceGlyphs must
    // therefore keep stb's order of arithmetic. A mismatch is logged, and the measured quads stay
    // in use.
    if (std::memcmp(drawn.data(), impl_->packed.data(), drawn.size() * sizeof(stbtt_packedchar)) != 0)
      rt::log::Error("Interface font: the atlas was drawn with glyphs placed otherwise than measured");
  }
  atlas_.resize(alpha.size() * 4);
  for (size_t i = 0; i < alpha.size(); ++i) {
    atlas_[i * 4 + 0] = 255;
    atlas_[i * 4 + 1] = 255;
    atlas_[i * 4 + 2] = 255;
    atlas_[i * 4 + 3] = alpha[i];
  }
}

std::shared_ptr<const Font> Font::Default() {
  static std::once_flag once;
  static std::shared_ptr<const Font> font;
  // A failed load also counts as done: later calls return nullptr without trying the file again.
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
  int l = GlyphSlot(left), r = GlyphSlot(right);
  // The letter is replaced along with its slot, because the font is searched by code point.
  // Otherwise the value kept for '?' would depend on which unknown letter came first.
  if (l < 0) left = U'?', l = GlyphSlot(left);
  if (r < 0) right = U'?', r = GlyphSlot(right);
  std::atomic<int32_t>& kept = impl_->kerning[static_cast<size_t>(l) * (kAsciiCount + kLatinCount) + r];
  // Relaxed order is enough, since the number stands alone and no other data is published through
  // it.
  int k = kept.load(std::memory_order_relaxed);
  if (k == Impl::kUnknown) {
    k = stbtt_GetCodepointKernAdvance(&impl_->info, static_cast<int>(left), static_cast<int>(right));
    kept.store(k, std::memory_order_relaxed);
  }
  // Font units go to baked pixels, then to the asked size: -128 units at a scale of 1/32 are -4
  // baked pixels, or -1 at size 16.
  return static_cast<float>(k) * impl_->scale * size / kBakeHeight;
}

float Font::MeasureWidth(std::string_view utf8, float size) const {
  float width = 0.0f;
  char32_t prev = 0;
  size_t i = 0;
  char32_t cp;
  while (NextCodepoint(utf8, i, cp)) {
    // Zero means no letter yet, so the first one gets no kerning and empty text measures 0.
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
  // Needs the lead byte and all its followers inside the text. E2 82 at the end fails here, then
  // 82 fails as a lead byte, giving two U+FFFD.
  if (i + static_cast<size_t>(extra) >= s.size()) {  // cut short
    out = 0xFFFD;
    ++i;
    return true;
  }
  for (int k = 1; k <= extra; ++k) {
    const auto b = static_cast<unsigned char>(s[i + k]);
    // Only the lead byte is skipped, so the byte that broke the sequence is decoded on its own: C3
    // 41 reads as U+FFFD and then 'A'.
    if ((b & 0xC0) != 0x80) {
      out = 0xFFFD;
      ++i;
      return true;
    }
    // Each follower adds six bits: C3 A9 starts as 3 and becomes 3 * 64 + 41 = 233, U+00E9.
    cp = (cp << 6) | (b & 0x3F);
  }
  out = cp;
  i += static_cast<size_t>(extra) + 1;
  return true;
}

// Expects i to be at most the text's length. For the bytes 61 E2 82 AC and i = 4 it steps from 3
// over AC and 82 and returns 1.
size_t PreviousCodepointStart(std::string_view s, size_t i) {
  if (i == 0) return 0;
  size_t j = i - 1;
  // Step back over continuation bytes, at most three, to the lead byte.
  for (int k = 0; k < 3 && j > 0 && (static_cast<unsigned char>(s[j]) & 0xC0) == 0x80; ++k) --j;
  return j;
}

}  // namespace uikit
