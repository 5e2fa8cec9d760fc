#pragma once
// The interface's pictures packed into a few large textures (internal to
// platform/render), so that a whole interface draws in one or two calls:
// sprites from the TextureLibrary and each font's glyph atlas, placed on
// demand, premultiplied, with their edge pixels repeated around them so that
// filtering never picks up a neighbour, and their mip levels made as they come.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/render/GlUtil.h"
#include "platform/runtime/Math.h"
#include "platform/ui/Fwd.h"
#include "platform/view/Fwd.h"

namespace render {

class UiAtlas {
 public:
  struct Region {
    int page = 0;
    rt::Vec2 uvMin{0.0f};   // top-left texel corner, uv in image order
    rt::Vec2 uvSize{0.0f};
    uint32_t revision = 0;
  };

  void Init();
  // Region of a sprite; nullptr when the library has no such picture.
  const Region* Sprite(const view::TextureLibrary& library, std::string_view name);
  const Region* Glyphs(const uikit::Font& font);
  // A small white patch for plain coloured quads.
  const Region& White() const { return white_; }
  // Rises when the atlas starts over; regions taken before are then stale.
  uint32_t generation() const { return generation_; }
  GLuint PageTexture(int page) const { return pages_[static_cast<size_t>(page)].texture.get(); }

 private:
  struct Page {
    gl::Texture texture;
    int shelfX = 0, shelfY = 0, shelfHeight = 0;
  };
  bool Place(int width, int height, const uint8_t* rgba, bool premultiplied, Region& out);
  int NewPage();
  void Reset();

  int pageSize_ = 2048;
  uint32_t generation_ = 0;
  std::vector<Page> pages_;
  Region white_;
  std::unordered_map<int, Region> sprites_;    // by TextureLibrary index
  std::unordered_map<uint32_t, Region> fonts_;  // by font id
  std::vector<uint8_t> scratch_, mipScratch_;
  std::vector<std::string> warned_;  // missing sprites, logged once each
};

}  // namespace render
