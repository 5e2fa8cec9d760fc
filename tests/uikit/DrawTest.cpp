#include <gtest/gtest.h>

#include <algorithm>
#include <string>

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

  std::string error;
  EXPECT_FALSE(Font::Load("/nonexistent/font.ttf", &error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(Font::Load(std::string(ROTORTREAD_SOURCE_DIR) + "/CMakeLists.txt", &error)) << "not a font";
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
