#include "platform/render/UiAtlas.h"

#include <algorithm>
#include <string>

#include "platform/view/MeshData.h"
#include "platform/runtime/Log.h"
#include "platform/ui/Font.h"
#include "platform/view/MeshLibrary.h"

namespace render {
namespace {
constexpr int kPad = 2;       // repeated edge pixels on each side
constexpr int kMaxPages = 4;  // past this the atlas starts over (sprites replaced many times)
// Mip levels below the full size. Patches are placed and sized in multiples of
// 2^kLevels, so each level's texels of a patch come from that patch alone and
// are made here with it: no whole-page mipmap rebuild (on a software renderer
// that rebuild was most of the first frame's time).
constexpr int kLevels = 2;
constexpr int kAlign = 1 << kLevels;

int AlignUp(int v) { return (v + kAlign - 1) & ~(kAlign - 1); }

// Halves a premultiplied RGBA patch (even sides) with a 2 x 2 box.
void Halve(const std::vector<uint8_t>& src, int w, int h, std::vector<uint8_t>& dst) {
  const int hw = w / 2, hh = h / 2;
  dst.resize(static_cast<size_t>(hw) * hh * 4);
  for (int y = 0; y < hh; ++y)
    for (int x = 0; x < hw; ++x) {
      const uint8_t* a = src.data() + (static_cast<size_t>(2 * y) * w + 2 * x) * 4;
      const uint8_t* b = a + static_cast<size_t>(w) * 4;
      uint8_t* d = dst.data() + (static_cast<size_t>(y) * hw + x) * 4;
      for (int c = 0; c < 4; ++c) d[c] = static_cast<uint8_t>((a[c] + a[c + 4] + b[c] + b[c + 4] + 2) / 4);
    }
}
}  // namespace

void UiAtlas::Init() {
  GLint maxSize = 2048;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
  pageSize_ = std::min(2048, static_cast<int>(maxSize));
  Reset();
}

void UiAtlas::Reset() {
  ++generation_;
  pages_.clear();
  sprites_.clear();
  fonts_.clear();
  NewPage();
  const std::vector<uint8_t> white(8 * 8 * 4, 255);
  Place(8, 8, white.data(), true, white_);
  // Sample the middle only, away from any filtering at the patch's edge.
  white_.uvMin += white_.uvSize * 0.25f;
  white_.uvSize *= 0.5f;
}

int UiAtlas::NewPage() {
  Page page;
  page.texture = gl::MakeTexture();
  glBindTexture(GL_TEXTURE_2D, page.texture.get());
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
#ifndef __EMSCRIPTEN__
  const std::vector<uint8_t> clear(static_cast<size_t>(pageSize_) * pageSize_ * 4, 0);
#endif
  for (int level = 0; level <= kLevels; ++level) {
    const int size = pageSize_ >> level;
#ifdef __EMSCRIPTEN__
    // WebGL clears a new texture itself: 16 MB of zeros need not be made and sent.
    glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, size, size, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
#else
    glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, size, size, 0, GL_RGBA, GL_UNSIGNED_BYTE, clear.data());
#endif
  }
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  // Few levels: deeper ones would blend neighbouring pictures together.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, kLevels);
  pages_.push_back(std::move(page));
  return static_cast<int>(pages_.size()) - 1;
}

bool UiAtlas::Place(int width, int height, const uint8_t* rgba, bool premultiplied, Region& out) {
  // The edge pixels also fill the rounding up to the alignment.
  const int w = AlignUp(width + 2 * kPad);
  const int h = AlignUp(height + 2 * kPad);
  if (w > pageSize_ || h > pageSize_) return false;
  Page* page = &pages_.back();
  if (page->shelfX + w > pageSize_) {
    page->shelfY += page->shelfHeight;
    page->shelfX = 0;
    page->shelfHeight = 0;
  }
  if (page->shelfY + h > pageSize_) {
    if (static_cast<int>(pages_.size()) >= kMaxPages) return false;
    page = &pages_[static_cast<size_t>(NewPage())];
  }
  const int x0 = page->shelfX;
  const int y0 = page->shelfY;
  page->shelfX += w;
  page->shelfHeight = std::max(page->shelfHeight, h);

  scratch_.resize(static_cast<size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y) {
    const int sy = std::clamp(y - kPad, 0, height - 1);
    for (int x = 0; x < w; ++x) {
      const int sx = std::clamp(x - kPad, 0, width - 1);
      const uint8_t* s = rgba + (static_cast<size_t>(sy) * width + sx) * 4;
      uint8_t* d = scratch_.data() + (static_cast<size_t>(y) * w + x) * 4;
      const unsigned a = s[3];
      for (int c = 0; c < 3; ++c) d[c] = premultiplied ? s[c] : static_cast<uint8_t>((s[c] * a + 127) / 255);
      d[3] = s[3];
    }
  }
  glBindTexture(GL_TEXTURE_2D, page->texture.get());
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // Rows go in top first, so v grows downwards as image order says.
  glTexSubImage2D(GL_TEXTURE_2D, 0, x0, y0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, scratch_.data());
  std::vector<uint8_t>* from = &scratch_;
  std::vector<uint8_t>* to = &mipScratch_;
  for (int level = 1; level <= kLevels; ++level) {
    Halve(*from, w >> (level - 1), h >> (level - 1), *to);
    glTexSubImage2D(GL_TEXTURE_2D, level, x0 >> level, y0 >> level, w >> level, h >> level, GL_RGBA,
                    GL_UNSIGNED_BYTE, to->data());
    std::swap(from, to);
  }
  const float inv = 1.0f / static_cast<float>(pageSize_);
  out.page = static_cast<int>(page - pages_.data());
  out.uvMin = rt::Vec2(x0 + kPad, y0 + kPad) * inv;
  out.uvSize = rt::Vec2(width, height) * inv;
  return true;
}

const UiAtlas::Region* UiAtlas::Sprite(const view::TextureLibrary& library, std::string_view name) {
  const int index = library.IndexOf(name);
  if (index < 0) {
    if (std::find(warned_.begin(), warned_.end(), name) == warned_.end() && warned_.size() < 64) {
      warned_.emplace_back(name);
      rt::log::Warn("interface sprite '" + std::string(name) + "' is not in the texture library");
    }
    return nullptr;
  }
  auto it = sprites_.find(index);
  if (it != sprites_.end() && it->second.revision == library.RevisionAt(index)) return &it->second;
  const view::Image& img = library.At(index);
  if (img.width <= 0 || img.height <= 0 || img.rgba.size() < static_cast<size_t>(img.width) * img.height * 4)
    return nullptr;
  Region region;
  if (!Place(img.width, img.height, img.rgba.data(), false, region)) {
    Reset();  // full of replaced pictures: start over, the live ones come back on demand
    if (!Place(img.width, img.height, img.rgba.data(), false, region)) return nullptr;
  }
  region.revision = library.RevisionAt(index);
  return &(sprites_[index] = region);
}

const UiAtlas::Region* UiAtlas::Glyphs(const uikit::Font& font) {
  auto it = fonts_.find(font.id());
  if (it != fonts_.end()) return &it->second;
  Region region;
  // The font atlas is stored straight (white, coverage in alpha); Place premultiplies it like a sprite.
  if (!Place(font.atlasWidth(), font.atlasHeight(), font.atlasRGBA().data(), false, region)) return nullptr;
  return &(fonts_[font.id()] = region);
}

}  // namespace render
