#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <thread>
#include <vector>

#include "platform/runtime/Log.h"
#include "platform/ui/DrawList.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/uikit/UiFixture.h"

namespace uikit::testing {
namespace {

TEST(UiFont, TheSystemFontMeasuresTextAndBakesAnAtlas) {
  auto font = Font::Default();
  ASSERT_TRUE(font) << "needs " << Font::kDefaultPath;
  EXPECT_GT(font->MeasureWidth("LEVEL 1", 40.0f), 0.0f);
  EXPECT_EQ(font->MeasureWidth("", 40.0f), 0.0f);
  EXPECT_NEAR(font->MeasureWidth("FPS :60", 80.0f), 2.0f * font->MeasureWidth("FPS :60", 40.0f), 1e-3f);
  EXPECT_GT(font->MeasureWidth("\xC3\x9C", 40.0f), 0.0f);  // a Latin-1 letter (Ü) has its own glyph
  const auto& atlas = font->atlasRGBA();
  ASSERT_EQ(atlas.size(), static_cast<size_t>(font->atlasWidth() * font->atlasHeight() * 4));
  EXPECT_TRUE(std::any_of(atlas.begin() + 3, atlas.end(), [](uint8_t a) { return a == 255; }));

  // A font is measured from where packing put its glyphs; its atlas is drawn
  // only when first read, and must be drawn with the glyphs where measured.
  std::vector<std::string> logged;
  rt::log::SetSink([&](std::string_view line) { logged.emplace_back(line); });
  auto fresh = Font::Load(Font::kDefaultPath);
  ASSERT_TRUE(fresh);
  EXPECT_EQ(fresh->glyph(U'K').uvTopLeft, font->glyph(U'K').uvTopLeft);
  EXPECT_EQ(fresh->atlasRGBA(), atlas);
  rt::log::SetSink(nullptr);
  EXPECT_TRUE(logged.empty()) << logged.front();

  // Kerning is kept per pair as first asked for: a font measured from several
  // threads at once (the sprites are painted on workers) measures the same.
  const std::string kerned = "AVATAR WAVE Ty, LV.7 \xC3\x9C\xC3\x84Yo";
  const float alone = fresh->MeasureWidth(kerned, 40.0f);
  EXPECT_LT(fresh->Kerning(U'A', U'V', 40.0f), 0.0f);
  EXPECT_EQ(fresh->Kerning(U'A', U'V', 40.0f), fresh->Kerning(U'A', U'V', 40.0f)) << "asked again";
  auto other = Font::Load(Font::kDefaultPath);
  ASSERT_TRUE(other);
#ifndef __EMSCRIPTEN__  // the page has no worker threads
  std::vector<float> widths(4, 0.0f);
  std::vector<std::thread> threads;
  for (size_t i = 0; i < widths.size(); ++i)
    threads.emplace_back([&, i] { widths[i] = other->MeasureWidth(kerned, 40.0f); });
  for (auto& t : threads) t.join();
  for (float w : widths) EXPECT_EQ(w, alone);
#endif
  EXPECT_EQ(other->MeasureWidth(kerned, 40.0f), alone);

  std::string error;
  EXPECT_FALSE(Font::Load("/nonexistent/font.ttf", &error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(Font::Load(std::string(ROTORTREAD_SOURCE_DIR) + "/CMakeLists.txt", &error)) << "not a font";
}

// A glyph's quad maps its atlas pixels one to one and holds all of its ink with
// empty pixels round it, and no other glyph's ink lies close enough to bleed in
// when the letter is drawn smaller than baked (blurred mip levels).
TEST(UiFont, GlyphQuadsHoldAllTheirInkWithRoomForTheBlur) {
  auto font = Font::Default();
  ASSERT_TRUE(font) << "needs " << Font::kDefaultPath;
  const int n = font->atlasWidth();
  const auto& atlas = font->atlasRGBA();
  auto alphaAt = [&](int x, int y) {
    if (x < 0 || y < 0 || x >= n || y >= n) return 0;
    return static_cast<int>(atlas[(static_cast<size_t>(y) * n + x) * 4 + 3]);
  };
  constexpr int kBorder = 2;  // ink-free ring inside the quad
  constexpr int kClear = 6;   // ink-free band outside it
  for (char32_t cp = 33; cp <= 126; ++cp) {
    const Font::Glyph& g = font->glyph(cp);
    const Vec2 quad = g.boxMax - g.boxMin;
    const Vec2 texels = (g.uvBottomRight - g.uvTopLeft) * static_cast<float>(n);
    EXPECT_NEAR(quad.x, texels.x, 1e-3f) << static_cast<char>(cp);
    EXPECT_NEAR(quad.y, texels.y, 1e-3f) << static_cast<char>(cp);
    const int x0 = static_cast<int>(std::lround(g.uvTopLeft.x * n)), y0 = static_cast<int>(std::lround(g.uvTopLeft.y * n));
    const int x1 = static_cast<int>(std::lround(g.uvBottomRight.x * n)), y1 = static_cast<int>(std::lround(g.uvBottomRight.y * n));
    int inkInside = 0, inkAtEdge = 0, inkAround = 0;
    for (int y = y0 - kClear; y < y1 + kClear; ++y)
      for (int x = x0 - kClear; x < x1 + kClear; ++x) {
        const int a = alphaAt(x, y);
        const bool inQuad = x >= x0 && x < x1 && y >= y0 && y < y1;
        const bool inCore = x >= x0 + kBorder && x < x1 - kBorder && y >= y0 + kBorder && y < y1 - kBorder;
        if (inCore) inkInside += a > 0;
        else if (inQuad) inkAtEdge += a > 0;
        else inkAround += a > 0;
      }
    EXPECT_GT(inkInside, 0) << static_cast<char>(cp);
    EXPECT_EQ(inkAtEdge, 0) << "'" << static_cast<char>(cp) << "' is cut by its quad";
    EXPECT_EQ(inkAround, 0) << "'" << static_cast<char>(cp) << "' has a neighbour too close";
  }
}

TEST_F(UiTest, TextWrapsAtBlanksAndAlignsInItsRectangle) {
  RectTransform& r = CreateElement(root(), "Description");
  r.SetSizeDelta(Vec2(300, 400));
  Text& t = r.gameObject().AddComponent<Text>();
  t.fontSize = 40.0f;
  t.text = "A heavy tank with a long cannon";
  EXPECT_GT(t.preferredWidth(), 300.0f);
  std::vector<Text::Line> lines;
  t.Layout(lines);
  ASSERT_GT(lines.size(), 1u);
  for (const auto& line : lines) {
    EXPECT_LE(line.width, 300.0f);
    EXPECT_NE(t.text[line.begin], ' ') << "no line starts with the blank it broke at";
  }
  t.wrap = false;
  t.Layout(lines);
  EXPECT_EQ(lines.size(), 1u);

  // Right-aligned: the last letter ends close to the right edge.
  t.text = "OK";
  t.alignment = TextAnchor::MiddleRight;
  DrawList list;
  list.Build(runtime);
  ASSERT_EQ(list.quads().size(), 2u);
  for (const Quad& q : list.quads()) {
    EXPECT_EQ(q.kind, QuadKind::Glyph);
    EXPECT_EQ(q.font, t.font.get());
  }
  const float right = list.quads()[1].corners[2].x;
  EXPECT_NEAR(right, 540.0f + 150.0f, 6.0f);
}

// An outlined text: a rim quad per letter, grown by the rim's width, all under
// the letters themselves; the rim knows its letter's place in the atlas.
TEST_F(UiTest, OutlinedTextDrawsOneRimPerLetterUnderTheLetters) {
  RectTransform& r = CreateElement(root(), "Label");
  r.SetSizeDelta(Vec2(300, 100));
  Text& t = r.gameObject().AddComponent<Text>();
  t.fontSize = 40.0f;
  t.text = "OK";
  t.outlineColor = Color(0, 0, 0, 0.5f);
  t.outlineWidth = 3.0f;
  DrawList list;
  list.Build(runtime);
  ASSERT_EQ(list.quads().size(), 4u);
  for (int i = 0; i < 2; ++i) {
    const Quad& rim = list.quads()[static_cast<size_t>(i)];
    const Quad& letter = list.quads()[static_cast<size_t>(i) + 2];
    EXPECT_EQ(rim.kind, QuadKind::GlyphRim);
    EXPECT_EQ(letter.kind, QuadKind::Glyph);
    EXPECT_EQ(rim.color, Color(0, 0, 0, 0.5f));
    EXPECT_NEAR(rim.corners[0].x, letter.corners[0].x - 3.0f, 1e-3f);
    EXPECT_NEAR(rim.corners[2].y, letter.corners[2].y + 3.0f, 1e-3f);
    // The letter's own uv rectangle, and a reach that is 3 units of it.
    EXPECT_EQ(rim.rim.uvTopLeft, letter.uv[1]);
    EXPECT_EQ(rim.rim.uvBottomRight, letter.uv[3]);
    const Vec2 perUnit = (letter.uv[3] - letter.uv[1]) / (letter.corners[2] - letter.corners[0]);
    EXPECT_NEAR(rim.rim.reach.x, 3.0f * perUnit.x, 1e-6f);
    EXPECT_NEAR(rim.rim.reach.y, 3.0f * perUnit.y, 1e-6f);
  }
}

TEST_F(UiTest, TheDrawListFollowsHierarchyOrderAndSkipsWhatIsHidden) {
  RectTransform& panel = Box("Panel", Vec2(0, 0), Vec2(600, 600));
  panel.gameObject().GetComponent<Image>()->sprite = "panel";
  Box(panel, "First", Vec2(-100, 0), Vec2(100, 100)).gameObject().GetComponent<Image>()->sprite = "first";
  RectTransform& hidden = Box(panel, "Hidden", Vec2(0, 0), Vec2(100, 100));
  Box(hidden, "Inside", Vec2(0, 0), Vec2(10, 10));
  hidden.gameObject().SetActive(false);
  RectTransform& off = Box(panel, "Off", Vec2(0, 0), Vec2(100, 100));
  off.gameObject().GetComponent<Image>()->SetEnabled(false);
  Box("Later", Vec2(0, 0), Vec2(100, 100)).gameObject().GetComponent<Image>()->sprite = "later";

  DrawList list;
  list.Build(runtime);
  std::vector<std::string> order;
  for (const Quad& q : list.quads()) order.emplace_back(q.sprite);
  EXPECT_EQ(order, (std::vector<std::string>{"panel", "first", "later"}));
}

TEST_F(UiTest, FilledAndSlicedImagesCutTheirQuads) {
  RectTransform& bar = Box("Progress", Vec2(0, 0), Vec2(400, 50));
  Image& img = *bar.gameObject().GetComponent<Image>();
  img.type = Image::Type::Filled;
  img.fillAmount = 0.25f;
  DrawList list;
  list.Build(runtime);
  ASSERT_EQ(list.quads().size(), 1u);
  const Quad& q = list.quads()[0];
  EXPECT_NEAR(q.corners[3].x - q.corners[0].x, 100.0f, 1e-3f);
  EXPECT_NEAR(q.corners[0].x, 540.0f - 200.0f, 1e-3f);
  EXPECT_NEAR(q.uv[3].x, 0.25f, 1e-6f);

  img.fillAmount = 0.0f;
  list.Build(runtime);
  EXPECT_TRUE(list.quads().empty());

  img.type = Image::Type::Sliced;
  img.border = Vec4(20.0f);
  img.uvBorder = Vec4(0.25f);
  list.Build(runtime);
  ASSERT_EQ(list.quads().size(), 9u);
  const Quad& corner = list.quads()[0];  // bottom-left piece keeps its size
  EXPECT_NEAR(corner.corners[2].x - corner.corners[0].x, 20.0f, 1e-3f);
  EXPECT_NEAR(corner.uv[0].y, 1.0f, 1e-6f);
  EXPECT_NEAR(corner.uv[2].x, 0.25f, 1e-6f);
}

TEST_F(UiTest, RotatedElementsReportTheirRotation) {
  RectTransform& pointer = Box("Stopper", Vec2(0, 0), Vec2(100, 200));
  pointer.transform().SetLocalRotation(rt::Euler(Vec3(0, 0, 30)));
  DrawList list;
  list.Build(runtime);
  ASSERT_EQ(list.quads().size(), 1u);
  EXPECT_NEAR(list.quads()[0].rotation, 30.0f, 1e-3f);
}

}  // namespace
}  // namespace uikit::testing
