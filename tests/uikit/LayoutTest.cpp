/*
 * Checks where a canvas and its elements land on the screen as the screen size, anchors, pivots,
 * scale, rotation and parents change. Positions and world corners are in screen pixels from the
 * bottom left, while sizes and anchored positions are in canvas units, so expected values convert
 * by the scale factor. At the fixture's starting size of 1080 by 1920 that factor is 1 and the two
 * agree.
 */
#include <gtest/gtest.h>

#include "platform/runtime/Math.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Element.h"
#include "platform/ui/RectTransform.h"
#include "tests/uikit/UiFixture.h"

namespace uikit::testing {
namespace {

void ExpectNear(Vec2 actual, Vec2 expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
}

// A screen in pixels with the scale and canvas size it should give; the canvas size is the screen
// divided by the scale.
struct ScreenCase {
  Vec2 screen;
  float scale;
  Vec2 canvasSize;
};

// WithParamInterface adds parameters to the existing fixture; TestWithParam would bring in a
// second Test base.
class CanvasScaling : public UiTest, public ::testing::WithParamInterface<ScreenCase> {};

// For the 1920 by 1080 screen the factors are 1920 / 1080 = 1.78 and 1080 / 1920 = 0.5625. The
// smaller one wins, and 1920 / 0.5625 gives the width of 3413.33.
TEST_P(CanvasScaling, UsesTheSmallerFactorAndCoversTheScreen) {
  const ScreenCase& c = GetParam();
  canvas.SetScreenSize(c.screen);
  EXPECT_NEAR(canvas.scaleFactor(), c.scale, 1e-5f);
  ExpectNear(canvas.size(), c.canvasSize, 0.05f);
  // The canvas rectangle is the whole screen, whatever its shape.
  const auto corners = root().GetWorldCorners();
  // Corner 0 is the bottom left and corner 2 the top right.
  ExpectNear(Vec2(corners[0]), Vec2(0.0f), 0.01f);
  ExpectNear(Vec2(corners[2]), c.screen, 0.01f);
  ExpectNear(canvas.CanvasToScreen(canvas.ScreenToCanvas(Vec2(123.0f, 456.0f))), Vec2(123.0f, 456.0f));
}

INSTANTIATE_TEST_SUITE_P(Screens, CanvasScaling,
                         ::testing::Values(ScreenCase{{1080, 1920}, 1.0f, {1080, 1920}},
                                           ScreenCase{{540, 960}, 0.5f, {1080, 1920}},
                                           ScreenCase{{1080, 2400}, 1.0f, {1080, 2400}},  // taller phone
                                           ScreenCase{{1920, 1080}, 0.5625f, {3413.33f, 1920}}));

TEST_F(UiTest, AnchorsPivotAndSizePlaceAnElementUnderAScaledCanvas) {
  canvas.SetScreenSize(Vec2(540, 960));  // scale 0.5
  RectTransform& r = CreateElement(root(), "TopRight");
  r.SetAnchors(Vec2(1.0f), Vec2(1.0f));
  r.SetPivot(Vec2(1.0f));
  r.SetSizeDelta(Vec2(200, 100));
  r.SetAnchoredPosition(Vec2(-20, -30));
  const auto corners = r.GetWorldCorners();
  ExpectNear(Vec2(corners[2]), Vec2(540 - 10, 960 - 15));              // top-right
  ExpectNear(Vec2(corners[0]), Vec2(540 - 10 - 100, 960 - 15 - 50));  // bottom-left
  // The position is that of the pivot, here the top-right corner, so it equals corner 2.
  ExpectNear(Vec2(r.position()), Vec2(530, 945));

  // Stretched with a margin: the rectangle is the parent's less the margin.
  RectTransform& fill = CreateElement(root(), "Fill");
  fill.Stretch();
  // With stretched anchors the size delta is added to the parent's size: 1080 - 100 and 1920 -
  // 200.
  fill.SetSizeDelta(Vec2(-100, -200));
  ExpectNear(fill.rect().size, Vec2(980, 1720));
  ExpectNear(fill.screenCenter(), Vec2(270, 480));
}

// A pivot at x 0 puts the left side right on the anchor, whatever the element's width. The screen
// changes after the element is placed, so it must follow without being set again.
TEST_F(UiTest, EdgeAnchoredElementsFollowTheRealEdgeOfAWiderScreen) {
  RectTransform& left = CreateElement(root(), "Left");
  left.SetAnchors(Vec2(0.0f, 0.5f), Vec2(0.0f, 0.5f));
  left.SetPivot(Vec2(0.0f, 0.5f));
  canvas.SetScreenSize(Vec2(1440, 1920));  // same height, wider: scale 1, canvas 1440 wide
  EXPECT_NEAR(left.GetWorldCorners()[0].x, 0.0f, 1e-3f);
  canvas.SetScreenSize(Vec2(1080, 1920));
  EXPECT_NEAR(left.GetWorldCorners()[0].x, 0.0f, 1e-3f);
}

TEST_F(UiTest, ChildrenFollowTheirParentsSizeRotationAndScale) {
  RectTransform& panel = CreateElement(root(), "Panel");
  panel.SetSizeDelta(Vec2(400, 200));
  RectTransform& badge = CreateElement(panel, "Badge");
  badge.SetAnchors(Vec2(1.0f), Vec2(1.0f));  // the panel's top-right corner
  badge.SetSizeDelta(Vec2(20, 20));
  const Vec2 centre(540, 960);
  // The corner is half the panel's size from its centre, so 400 by 200 gives (200, 100).
  ExpectNear(Vec2(badge.position()), centre + Vec2(200, 100));

  panel.SetSizeDelta(Vec2(600, 300));
  ExpectNear(Vec2(badge.position()), centre + Vec2(300, 150));

  panel.transform().SetLocalRotation(rt::Euler(Vec3(0, 0, 90)));  // counter-clockwise
  // A quarter turn counter-clockwise takes (x, y) to (-y, x), so (300, 150) becomes (-150, 300).
  ExpectNear(Vec2(badge.position()), centre + Vec2(-150, 300));

  panel.transform().SetLocalRotation(rt::IdentityQuat());
  panel.transform().SetLocalScale(Vec3(2.0f));
  ExpectNear(Vec2(badge.position()), centre + Vec2(600, 300));
  // ExpectNear takes Vec2, so z is not compared. The parent's scale doubles the badge's 20 units
  // to 40.
  ExpectNear(badge.GetWorldCorners()[2] - badge.GetWorldCorners()[0], Vec3(40, 40, 0));
}

TEST_F(UiTest, ScreenPositionRoundTripsThroughTheAnchoredPosition) {
  canvas.SetScreenSize(Vec2(540, 960));
  RectTransform& panel = CreateElement(root(), "Panel");
  panel.SetAnchors(Vec2(0.0f), Vec2(0.0f));
  // From the bottom-left anchor at scale 0.5 this is pixel (150, 200).
  panel.SetAnchoredPosition(Vec2(300, 400));
  RectTransform& coin = CreateElement(panel, "Coin");
  coin.SetPosition(Vec3(100, 200, 0));
  ExpectNear(Vec2(coin.position()), Vec2(100, 200));
  // Canvas units: the pixel offset from the panel divided by the scale.
  ExpectNear(coin.anchoredPosition(), Vec2((100 - 150) / 0.5f, (200 - 200) / 0.5f));
  // Moving the parent carries the coin with it.
  panel.SetAnchoredPosition(Vec2(400, 400));
  // The panel is now at x 200 and the coin keeps its 50 pixels to the left of it.
  ExpectNear(Vec2(coin.position()), Vec2(150, 200));
}

TEST_F(UiTest, ReparentingEitherKeepsTheScreenPositionOrTheAnchoredPosition) {
  RectTransform& a = CreateElement(root(), "A");
  a.SetAnchoredPosition(Vec2(-200, 0));
  RectTransform& b = CreateElement(root(), "B");
  b.SetAnchoredPosition(Vec2(200, 300));
  RectTransform& item = CreateElement(a, "Item");
  item.SetAnchoredPosition(Vec2(10, 20));
  const Vec3 before = item.position();

  item.transform().SetParent(&b.transform(), true);
  ExpectNear(Vec2(item.position()), Vec2(before));
  // The item was at (-200 + 10, 20) from the canvas centre; less B's (200, 300) that leaves (-390,
  // -280).
  ExpectNear(item.anchoredPosition(), Vec2(-390, -280));

  // With false the anchored position stays and the item moves on screen, now measured from A.
  item.transform().SetParent(&a.transform(), false);
  ExpectNear(item.anchoredPosition(), Vec2(-390, -280));
  ExpectNear(Vec2(item.position()), Vec2(540 - 200 - 390, 960 - 280));
}

TEST_F(UiTest, CollapsedElementsContainNothing) {
  RectTransform& coin = CreateElement(root(), "Coin");
  coin.transform().SetLocalScale(Vec3(0.0f));
  Vec2 local;
  // A zero scale has no inverse, so the call reports failure and `local` must not be read.
  EXPECT_FALSE(coin.ScreenToLocalPoint(Vec2(540, 960), local));
  EXPECT_FALSE(coin.ContainsScreenPoint(Vec2(540, 960)));
  coin.transform().SetLocalScale(Vec3(1.0f, 1.0f, 0.0f));  // flat in z still inverts
  EXPECT_TRUE(coin.ContainsScreenPoint(Vec2(540, 960)));
}

}  // namespace
}  // namespace uikit::testing
