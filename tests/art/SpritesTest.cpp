/*
 * Draws the sprite library, the reward wheel, single painter shapes and intro frames, and checks
 * the resulting pixels. The sprite and wheel picture tests read one shared library through
 * Library() and sample it with Pixel, while the painter and intro tests make their own images.
 * Wheel checks compare the sector table with fixed angles and then the picture with that table, so
 * table and drawing cannot drift apart unnoticed. Image y grows downward throughout, so "up" means
 * a smaller y.
 */
#include "art/Sprites.h"

#include <cmath>
#include <set>

#include <gtest/gtest.h>

#include "art/Intro.h"
#include "art/Painter.h"

namespace art {
namespace {

// Drawing every sprite takes a while in a sanitised build: share one library.
const SpriteLibrary& Library() {
  // Built on the first call and kept until the program ends, so references and pointers taken from
  // it stay valid across tests. It is const because all its users share it.
  static const SpriteLibrary lib;
  return lib;
}

glm::vec4 Pixel(const Image& img, float x, float y) {
  // Coordinates are cut to whole pixels and clamped to the image, so a point outside reads the
  // nearest edge pixel. In a 64 wide image, (32, 9.7) reads row 9, column 32, at byte (9 * 64 +
  // 32) * 4 = 2432.
  const int ix = std::clamp(static_cast<int>(x), 0, img.width - 1), iy = std::clamp(static_cast<int>(y), 0, img.height - 1);
  const uint8_t* p = &img.rgba[(static_cast<size_t>(iy) * img.width + ix) * 4];
  return glm::vec4(p[0], p[1], p[2], p[3]) / 255.0f;
}

// What a sprite must measure, and whether it has borders that let it stretch.
struct Expected {
  const char* name;
  int width, height;
  bool sliced;
};

void PrintTo(const Expected& e, std::ostream* os) { *os << e.name; }

class EverySprite : public ::testing::TestWithParam<Expected> {};

TEST_P(EverySprite, HasItsSizeSomethingDrawnAndBordersThatFit) {
  const Sprite* s = Library().Find(GetParam().name);
  ASSERT_NE(s, nullptr);
  const Image& img = s->image;
  EXPECT_EQ(img.width, GetParam().width);
  EXPECT_EQ(img.height, GetParam().height);
  ASSERT_EQ(img.rgba.size(), static_cast<size_t>(img.width) * img.height * 4);
  int opaque = 0, clear = 0, partial = 0;
  // Alpha is the fourth byte of each pixel, hence the start at 3. The groups overlap: an alpha of
  // 230 counts as opaque and as partial.
  for (size_t i = 3; i < img.rgba.size(); i += 4) {
    opaque += img.rgba[i] > 200;
    clear += img.rgba[i] == 0;
    partial += img.rgba[i] > 0 && img.rgba[i] < 255;
  }
  // At least a fiftieth of the pixels must show something; for a 128 by 128 sprite that is more
  // than 327.
  EXPECT_GT(opaque + partial, img.width * img.height / 50) << "nearly empty";
  EXPECT_GT(partial, 0) << "no soft edges";
  const auto& b = s->border;
  if (GetParam().sliced) {
    EXPECT_GT(b[0], 0);
    // Entries 0 and 2 share the width, 1 and 3 the height. Each pair has to leave a middle part
    // that can stretch.
    EXPECT_LT(b[0] + b[2], img.width);
    EXPECT_LT(b[1] + b[3], img.height);
  } else {
    EXPECT_EQ(b, (std::array<int, 4>{0, 0, 0, 0}));
  }
  // The pivot is a fraction of the image's size, not a pixel position.
  EXPECT_GE(s->pivot.x, 0.0f);
  EXPECT_LE(s->pivot.x, 1.0f);
  EXPECT_GE(s->pivot.y, 0.0f);
  EXPECT_LE(s->pivot.y, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Library, EverySprite,
    ::testing::Values(Expected{"panel", 128, 128, true}, Expected{"button_round", 128, 128, false},
                      Expected{"button_pill", 256, 112, true}, Expected{"coin", 96, 96, false},
                      Expected{"gem", 96, 96, false}, Expected{"badge", 96, 96, false},
                      Expected{"check", 96, 96, false}, Expected{"close", 96, 96, false},
                      Expected{"gear", 96, 96, false}, Expected{"cards", 96, 96, false},
                      Expected{"hand", 128, 128, false}, Expected{"joystick_base", 256, 256, false},
                      Expected{"joystick_knob", 128, 128, false}, Expected{"wheel", 512, 512, false},
                      Expected{"wheel_pointer", 64, 256, false}, Expected{"bar_empty", 64, 40, true},
                      Expected{"bar_filled", 64, 40, true}, Expected{"lock", 96, 96, false},
                      Expected{"star", 128, 128, false}, Expected{"burst", 256, 256, false},
                      Expected{"particle", 64, 64, false}, Expected{"shadow", 128, 128, false},
                      Expected{"slot_default", 256, 256, false}, Expected{"slot_dotted", 256, 256, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SpriteLibrary, ListsExactlyItsSpritesAndShowsUnknownNamesInMagenta) {
  // The total counts the whole library, including sprites without a row in the table above such as
  // "wheel_glow", so it changes whenever a sprite is added or removed.
  EXPECT_EQ(Library().Names().size(), 30u);
  EXPECT_EQ(Library().Find("no_such_sprite"), nullptr);
  const Image& missing = Library().Get("no_such_sprite");
  ASSERT_GT(missing.width, 0);
  EXPECT_EQ(Pixel(missing, 0, 0), glm::vec4(1, 0, 1, 1));
  // Comparing addresses shows that Get returns the stored image itself, not a copy.
  EXPECT_EQ(&Library().Get("coin"), &Library().Find("coin")->image);
}

// The wheel's sectors must agree with the multiplier that the result screen
// reads from the pointer's angle, both in the table and in the picture.
// The win's light: the sector straight up lit, the rest of the face shaded,
// the hub and outside the face left clear.
TEST(Wheel, TheGlowLightsTheSectorStraightUpAndShadesTheRest) {
  const Image& glow = Library().Get("wheel_glow");
  ASSERT_EQ(glow.width, 512);
  // Both samples lie 150 pixels from the centre, one straight above and one straight below, so
  // they differ only in the sector they hit.
  const glm::vec4 lit = Pixel(glow, 256, 256 - 150), shaded = Pixel(glow, 256, 256 + 150);
  EXPECT_GT(lit.a, 0.3f);
  EXPECT_GT(lit.r, 0.9f);
  EXPECT_GT(shaded.a, 0.3f);
  EXPECT_LT(shaded.r, 0.2f);
  EXPECT_EQ(Pixel(glow, 256, 256).a, 0.0f) << "the hub";
  EXPECT_EQ(Pixel(glow, 2, 2).a, 0.0f);
}

TEST(Wheel, SectorsTileTheCircleWithTheMultiplierTable) {
  const auto& sectors = WheelSectors();
  // Start angles in table order, with the multipliers in step below. The loop runs over the
  // sectors and indexes both arrays, so a new sector needs an entry in each.
  const float bounds[] = {334.9f, 10.0f, 46.5f, 82.4f, 118.0f, 154.0f, 190.2f, 225.8f, 262.1f, 297.7f};
  const int multipliers[] = {3, 2, 2, 1, 3, 2, 2, 3, 2, 2};
  for (size_t i = 0; i < sectors.size(); ++i) {
    EXPECT_EQ(sectors[i].fromDegrees, bounds[i]) << i;
    // Each sector ends exactly where the next begins, and the modulo makes the last one meet the
    // first, so no pointer angle falls into a gap.
    EXPECT_EQ(sectors[i].toDegrees, sectors[(i + 1) % sectors.size()].fromDegrees) << i;
    EXPECT_EQ(sectors[i].multiplier, multipliers[i]) << i;
    EXPECT_NE(sectors[i].color, sectors[(i + 1) % sectors.size()].color) << "neighbours " << i << " look alike";
  }
  // Sector 0 crosses the top: from 334.9 to 10 it spans 35.1 degrees, so its centre is 334.9 +
  // 17.55 = 352.45. A plain average of the two ends would give 172.45, on the opposite side.
  EXPECT_NEAR(sectors[0].CentreDegrees(), 352.45f, 1e-3f);
  EXPECT_NEAR(sectors[3].CentreDegrees(), 100.2f, 1e-3f);
}

TEST(Wheel, PictureShowsEachSectorWhereThePointerReadsIt) {
  const Image& wheel = Library().Get("wheel");
  const glm::vec2 c(wheel.width * 0.5f, wheel.height * 0.5f);
  const float radius = wheel.width * 0.32f;
  auto colourAt = [&](float degrees) {
    // Pointer angle: 0 straight up, counter-clockwise on screen (image y grows downward).
    const float a = glm::radians(degrees);
    // Minus the sine makes angles grow to the left: at 90 degrees the sample lies a full radius
    // left of the centre, at its height.
    return Pixel(wheel, c.x - std::sin(a) * radius, c.y - std::cos(a) * radius);
  };
  // Drawn pixels need not equal the table's colour exactly, so the closest one is taken, with
  // alpha ignored. It returns the colour and not the index, because sectors that are not
  // neighbours may share one.
  auto nearest = [&](glm::vec4 px) {
    size_t best = 0;
    float bestDistance = 1e9f;
    for (size_t i = 0; i < WheelSectors().size(); ++i) {
      const float d = glm::length(glm::vec3(px) - glm::vec3(WheelSectors()[i].color));
      if (d < bestDistance) {
        bestDistance = d;
        best = i;
      }
    }
    return WheelSectors()[best].color;
  };
  for (const WheelSector& s : WheelSectors()) {
    float span = s.toDegrees - s.fromDegrees;
    // The sector across the top gives 10 - 334.9 = -324.9, which becomes 35.1.
    if (span < 0.0f) span += 360.0f;
    // Samples lie at the centre and 3 degrees inside each end, close enough to notice a shifted
    // border while staying off the blended edge. For sector 0 the last is 367, which the remainder
    // below turns into 7.
    for (float at : {s.fromDegrees + 3.0f, s.CentreDegrees(), s.fromDegrees + span - 3.0f}) {
      const glm::vec4 px = colourAt(std::fmod(at, 360.0f));
      EXPECT_EQ(px.a, 1.0f);
      EXPECT_EQ(nearest(px), s.color) << "at " << at << " degrees";
    }
  }
}

TEST(Sprites, PivotsSitOnThePartsThatTurnOrPoint) {
  const Sprite* pointer = Library().Find("wheel_pointer");
  ASSERT_NE(pointer, nullptr);
  const Image& img = pointer->image;
  EXPECT_GT(Pixel(img, pointer->pivot.x * img.width, pointer->pivot.y * img.height).a, 0.9f);  // the hub
  EXPECT_GT(Pixel(img, img.width * 0.5f, 14.0f).a, 0.9f);                                     // the tip, straight up
  EXPECT_LT(Pixel(img, 4.0f, 14.0f).a, 0.05f);
  const Sprite* hand = Library().Find("hand");
  // The pivot marks the spot the hand points at, so the sample is taken 6 pixels below it, within
  // the finger.
  EXPECT_GT(Pixel(hand->image, hand->pivot.x * 128.0f, hand->pivot.y * 128.0f + 6.0f).a, 0.9f);  // fingertip
}

TEST(Sprites, DottedSlotIsOpenInsideWhileTheDefaultSlotIsSolid) {
  const Image& plain = Library().Get("slot_default");
  const Image& dotted = Library().Get("slot_dotted");
  EXPECT_EQ(Pixel(plain, 128, 128).a, 1.0f);
  EXPECT_LT(Pixel(dotted, 128, 128).a, 0.4f);
  EXPECT_EQ(Pixel(plain, 1, 1).a, 0.0f);  // rounded corners, as the tile mesh
  EXPECT_EQ(Pixel(dotted, 1, 1).a, 0.0f);
}

TEST(Painter, CoversAShapeByItsAreaAndBleedsColourIntoClearPixels) {
  Painter p(64, 64);
  // Fill takes a signed distance, negative inside the shape. The centre is off the pixel grid, so
  // the edge cuts pixels at varying fractions.
  p.Fill([](glm::vec2 q) { return sdf::Circle(q, {32.3f, 31.7f}, 20.0f); }, glm::vec4(1, 0, 0, 1));
  const Image img = p.ToImage();
  double coverage = 0.0;
  for (size_t i = 3; i < img.rgba.size(); i += 4) coverage += img.rgba[i] / 255.0;
  // Partly covered edge pixels count by their alpha, so the sum approximates the circle's area:
  // about 1256.6 pixels, give or take 12.6.
  EXPECT_NEAR(coverage, 3.14159265 * 400.0, 0.01 * 3.14159265 * 400.0);
  // Just outside the edge the pixel is clear but keeps the shape's colour, so filtering adds no dark rim.
  const glm::vec4 outside = Pixel(img, 32, 31.7f - 22.0f);
  // The circle's top edge is at y = 11.7 and the sample reads row 9, about two pixels outside it.
  EXPECT_EQ(outside.a, 0.0f);
  EXPECT_EQ(outside, glm::vec4(1, 0, 0, 0));
}

TEST(Sdf, StarAndWedgeAreNegativeInsideOnly) {
  EXPECT_LT(sdf::Star({0, -9}, {0, 0}, 10, 4, 5), 0.0f);   // inside the upward tip
  EXPECT_GT(sdf::Star({0, 9}, {0, 0}, 10, 4, 5), 0.0f);    // between the two lower tips
  // The tip is at y = -10, so a point at -12 is exactly 2 away, which checks the distance itself
  // and not just its sign.
  EXPECT_NEAR(sdf::Star({0, -12}, {0, 0}, 10, 4, 5), 2.0f, 1e-4f);
  // A quarter from 0 (up) counter-clockwise to 90 degrees (left) on screen.
  const float q = 3.14159265f / 2.0f;
  EXPECT_LT(sdf::Wedge({-5, -5}, {0, 0}, 0.0f, q), 0.0f);
  EXPECT_GT(sdf::Wedge({5, -5}, {0, 0}, 0.0f, q), 0.0f);
  // The wedge runs from 5.3 radians, about 304 degrees, through 0 to 0.2, about 11 degrees. Its
  // start exceeds its end, so a plain range comparison would miss the point.
  EXPECT_LT(sdf::Wedge({5, -5}, {0, 0}, 5.3f, 0.2f), 0.0f);  // crossing 0 (the point is at 315 degrees)
  EXPECT_NEAR(sdf::PointerAngle({-1, 0}, {0, 0}), q, 1e-5f);
}

TEST(Intro, FramesAreOpaqueFadeInFromBlackAndRepeatExactly) {
  const IntroFrames intro;
  EXPECT_EQ(intro.frameCount, 90);
  const Image first = intro.RenderFrame(0, 90, 160);
  const Image last = intro.RenderFrame(intro.frameCount - 1, 90, 160);
  ASSERT_EQ(first.width, 90);
  ASSERT_EQ(first.height, 160);
  double firstLight = 0.0, lastLight = 0.0;
  for (size_t i = 0; i < first.rgba.size(); i += 4) {
    ASSERT_EQ(first.rgba[i + 3], 255);
    ASSERT_EQ(last.rgba[i + 3], 255);
    firstLight += first.rgba[i] + first.rgba[i + 1] + first.rgba[i + 2];
    lastLight += last.rgba[i] + last.rgba[i + 1] + last.rgba[i + 2];
  }
  // Channel values are whole numbers, so a black frame sums to exactly zero.
  EXPECT_EQ(firstLight, 0.0);
  // The threshold is an average of 60 out of 255 over every colour channel, so the last frame has
  // to be clearly lit.
  EXPECT_GT(lastLight, 90.0 * 160.0 * 3.0 * 60.0);
  EXPECT_EQ(intro.RenderFrame(45, 90, 160).rgba, intro.RenderFrame(45, 90, 160).rgba);
  // Two frames ten apart must differ, or a still picture would pass the repeat check above.
  EXPECT_NE(intro.RenderFrame(30, 90, 160).rgba, intro.RenderFrame(40, 90, 160).rgba);
  // Out-of-range frames and sizes are clamped rather than failing.
  EXPECT_EQ(intro.RenderFrame(500, 90, 160).rgba, last.rgba);
  // A negative frame and sizes of 0 and -5 still give an image of one pixel, four bytes.
  const Image tiny = intro.RenderFrame(-3, 0, -5);
  EXPECT_EQ(tiny.width, 1);
  EXPECT_EQ(tiny.rgba.size(), 4u);
}

}  // namespace
}  // namespace art
