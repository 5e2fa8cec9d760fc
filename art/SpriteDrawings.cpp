// Panels, buttons and icons. Tintable ones are white and greys; every shape
// gets a soft drop shadow and, where it is a button, a darker lip below.
#include "art/SpriteDrawings.h"

#include <algorithm>
#include <cmath>

#include "art/MeshBuilder.h"
#include "art/Painter.h"

namespace art::detail {
namespace {

constexpr float kPi = 3.14159265358979323846f;
const glm::vec4 kShadow(0.0f, 0.0f, 0.0f, 0.28f);
const glm::vec4 kOutline(0.16f, 0.18f, 0.26f, 0.85f);

Sprite Finish(const Painter& p, std::array<int, 4> border = {0, 0, 0, 0}, glm::vec2 pivot = {0.5f, 0.5f}) {
  Sprite s;
  s.image = p.ToImage();
  s.border = border;
  s.pivot = pivot;
  return s;
}

// Top-to-bottom gradient between two greys over [top, bottom].
auto Vertical(float top, float bottom, float from, float to) {
  // Captures by value because the returned lambda outlives the arguments. Beyond the range the end
  // greys hold; with (6, 118, 1, 0.9) the middle, y = 62, gets 0.95. top and bottom must differ.
  return [=](glm::vec2 q) {
    const float t = std::clamp((q.y - top) / (bottom - top), 0.0f, 1.0f);
    const float v = from + (to - from) * t;
    return glm::vec4(v, v, v, 1.0f);
  };
}

// Icon: shadow, dark outline, then the white shape.
template <class D>
void Icon(Painter& p, D&& d, float outline = 3.0f) {
  // Sampling at q minus an offset moves the shape by plus that offset, and taking `outline` off
  // the distance grows it. With the default outline the shadow ends 3 + 3 + 4 = 10 pixels below
  // the shape, so the canvas needs that margin.
  p.Glow([&](glm::vec2 q) { return d(q - glm::vec2(0.0f, 3.0f)) - outline; }, kShadow, 4.0f);
  p.Fill([&](glm::vec2 q) { return d(q) - outline; }, kOutline);
  p.FillShaded(d, Vertical(0.0f, static_cast<float>(p.height()), 1.0f, 0.86f));
}

glm::vec2 Rotate(glm::vec2 v, float radians) {
  // With y down, a positive angle turns clockwise on screen: (0, -1), straight up, goes to (1, 0)
  // at a quarter turn.
  const float c = std::cos(radians), s = std::sin(radians);
  return {c * v.x - s * v.y, s * v.x + c * v.y};
}

}  // namespace

// The body spans 6 to 118 in y and the shadow ends at 118 + 4 + 5 = 127, just inside the canvas.
// The border of 40 takes in the margin and the rounded corner, 6 + 26 = 32.
Sprite DrawPanel() {
  Painter p(128, 128);
  auto body = [](glm::vec2 q) { return sdf::Box(q, {64, 62}, {58, 56}, 26); };
  p.Glow([&](glm::vec2 q) { return body(q - glm::vec2(0, 4)); }, kShadow, 5.0f);
  p.FillShaded(body, Vertical(6, 118, 1.0f, 0.9f));
  // A faint inner line gives the edge a raised look.
  p.Fill([&](glm::vec2 q) { return std::abs(sdf::Box(q, {64, 62}, {51, 49}, 20)) - 1.0f; },
         glm::vec4(0.75f, 0.78f, 0.85f, 0.6f));
  return Finish(p, {40, 40, 40, 40});
}

Sprite DrawRoundButton() {
  Painter p(128, 128);
  const glm::vec2 c(64, 60);
  p.Glow([&](glm::vec2 q) { return sdf::Circle(q, c + glm::vec2(0, 8), 54); }, kShadow, 5.0f);
  // Painted before the face and 6 pixels lower, so that only a crescent of it stays visible as the
  // lip.
  p.Fill([&](glm::vec2 q) { return sdf::Circle(q, c + glm::vec2(0, 6), 54); }, glm::vec4(0.62f, 0.64f, 0.7f, 1.0f));
  p.FillShaded([&](glm::vec2 q) { return sdf::Circle(q, c, 54); }, Vertical(6, 114, 1.0f, 0.86f));
  p.Fill([&](glm::vec2 q) { return sdf::Ellipse(q, c - glm::vec2(0, 26), {34, 16}); }, glm::vec4(1, 1, 1, 0.45f));
  return Finish(p);
}

Sprite DrawPillButton() {
  Painter p(256, 112);
  auto pill = [](glm::vec2 q, float dy) { return sdf::Capsule(q, {56, 52 + dy}, {200, 52 + dy}, 46); };
  p.Glow([&](glm::vec2 q) { return pill(q, 8); }, kShadow, 5.0f);
  p.Fill([&](glm::vec2 q) { return pill(q, 6); }, glm::vec4(0.62f, 0.64f, 0.7f, 1.0f));
  p.FillShaded([&](glm::vec2 q) { return pill(q, 0); }, Vertical(6, 98, 1.0f, 0.86f));
  p.Fill([](glm::vec2 q) { return sdf::Capsule(q, {60, 28}, {196, 28}, 12); }, glm::vec4(1, 1, 1, 0.4f));
  // The 56 matches where the round caps begin: the capsule's ends lie at x = 56 and 200, and 256 -
  // 200 is 56 again. Change the two together.
  return Finish(p, {56, 52, 56, 52});
}

Sprite DrawBadge() {
  Painter p(96, 96);
  const glm::vec2 c(48, 46);
  p.Glow([&](glm::vec2 q) { return sdf::Circle(q, c + glm::vec2(0, 3), 40); }, kShadow, 4.0f);
  p.Fill([&](glm::vec2 q) { return sdf::Circle(q, c, 40); }, glm::vec4(1.0f));
  // Radius 33 on the white 40 leaves a 7-pixel rim. The gradient starts at the red disc's top, 46
  // - 33 = 13, and runs over its 66 pixels.
  p.FillShaded([&](glm::vec2 q) { return sdf::Circle(q, c, 33); }, [](glm::vec2 q) {
    return Mix(Rgb(0xff5a4e), Rgb(0xd8283a), std::clamp((q.y - 13.0f) / 66.0f, 0.0f, 1.0f));
  });
  p.Fill([&](glm::vec2 q) { return sdf::Ellipse(q, c - glm::vec2(0, 17), {20, 9}); }, glm::vec4(1, 1, 1, 0.4f));
  return Finish(p);
}

Sprite DrawGem() {
  Painter p(96, 96);
  const std::vector<glm::vec2> outline = {{28, 18}, {68, 18}, {86, 38}, {48, 84}, {10, 38}};
  p.Glow([&](glm::vec2 q) { return sdf::Polygon(q - glm::vec2(0, 3), outline) - 2.0f; }, kShadow, 4.0f);
  p.Fill([&](glm::vec2 q) { return sdf::Polygon(q, outline) - 2.5f; }, kOutline);
  // Base colour, which stays visible where the facets painted next leave a gap, such as the
  // triangle between `left` and `right`.
  p.Fill([&](glm::vec2 q) { return sdf::Polygon(q, outline); }, Rgb(0x2fb8e8));
  // Facets: a light table on top, a pale crown band, a darker side.
  const std::vector<glm::vec2> table = {{30, 18}, {66, 18}, {58, 38}, {38, 38}};
  const std::vector<glm::vec2> left = {{10, 38}, {38, 38}, {48, 84}};
  const std::vector<glm::vec2> right = {{58, 38}, {86, 38}, {48, 84}};
  p.Fill([&](glm::vec2 q) { return sdf::Polygon(q, table); }, Rgb(0xa8ecff));
  p.Fill([&](glm::vec2 q) { return sdf::Polygon(q, left); }, Rgb(0x62d2f5));
  p.Fill([&](glm::vec2 q) { return sdf::Polygon(q, right); }, Rgb(0x1c8fc4));
  p.Fill([](glm::vec2 q) { return sdf::Capsule(q, {34, 24}, {44, 24}, 2.5f); }, glm::vec4(1, 1, 1, 0.9f));
  return Finish(p);
}

Sprite DrawCheck() {
  Painter p(96, 96);
  Icon(p, [](glm::vec2 q) {
    return sdf::Union(sdf::Capsule(q, {22, 50}, {40, 68}, 7), sdf::Capsule(q, {40, 68}, {74, 28}, 7));
  });
  return Finish(p);
}

Sprite DrawClose() {
  Painter p(96, 96);
  Icon(p, [](glm::vec2 q) {
    return sdf::Union(sdf::Capsule(q, {27, 27}, {69, 69}, 7), sdf::Capsule(q, {69, 27}, {27, 69}, 7));
  });
  return Finish(p);
}

Sprite DrawGear() {
  Painter p(96, 96);
  const glm::vec2 c(48, 46);
  Icon(p, [c](glm::vec2 q) {
    const glm::vec2 d = q - c;
    // Fold every tooth onto the one pointing up.
    const float sector = 2.0f * kPi / 8.0f;
    float a = std::atan2(d.x, -d.y);
    // Rounding to the nearest multiple of 45 degrees leaves -22.5 to 22.5: a point straight to the
    // right, at 90, becomes 0 and is tested against the upright tooth.
    a = a - sector * std::round(a / sector);
    const glm::vec2 f = Rotate(glm::vec2(0.0f, -glm::length(d)), a);
    // The tooth runs from radius 23 to 39, so its root overlaps the body's 27 and no gap opens.
    const float tooth = sdf::Box(f, {0, -31}, {6.5f, 8}, 2.0f);
    const float body = sdf::Circle(q, c, 27);
    // Icon's outline eats into the hole as well, from radius 10 to 7, which gives it a dark
    // lining.
    return sdf::Subtract(sdf::Union(body, tooth), sdf::Circle(q, c, 10));
  });
  return Finish(p);
}

Sprite DrawCards() {
  Painter p(96, 96);
  auto card = [](glm::vec2 q, glm::vec2 centre, float degrees) {
    // Turns the sample the opposite way, into the card's own frame, so a positive angle leans the
    // card clockwise.
    const glm::vec2 local = Rotate(q - centre, -degrees * kPi / 180.0f);
    return sdf::Box(local, {0, 0}, {17, 24}, 5);
  };
  auto back = [&](glm::vec2 q) { return card(q, {38, 46}, -14.0f); };
  auto front = [&](glm::vec2 q) { return card(q, {56, 48}, 10.0f); };
  // One shadow for both cards, as two separate ones would darken twice where they overlap.
  p.Glow([&](glm::vec2 q) { return sdf::Union(back(q), front(q)) - 3.0f; }, kShadow, 4.0f);
  p.Fill([&](glm::vec2 q) { return back(q) - 3.0f; }, kOutline);
  p.Fill(back, glm::vec4(0.8f, 0.82f, 0.88f, 1.0f));
  // Painted after the back card, so that this outline separates the two where they overlap.
  p.Fill([&](glm::vec2 q) { return front(q) - 3.0f; }, kOutline);
  p.FillShaded(front, Vertical(20, 76, 1.0f, 0.9f));
  const glm::vec2 mark = glm::vec2(56, 48);
  // Same centre and 10 degrees as the front card, so the star sits square on it; change them
  // together.
  p.Fill([&](glm::vec2 q) { return sdf::Star(Rotate(q - mark, -10.0f * kPi / 180.0f), {0, 0}, 10, 4.5f, 5); },
         glm::vec4(0.55f, 0.6f, 0.7f, 1.0f));
  return Finish(p);
}

Sprite DrawHand() {
  Painter p(128, 128);
  auto hand = [](glm::vec2 q) {
    float d = sdf::Box(q, {70, 86}, {26, 24}, 14);
    d = sdf::Union(d, sdf::Capsule(q, {56, 16}, {56, 74}, 10));
    d = sdf::Union(d, sdf::Capsule(q, {73, 58}, {73, 74}, 9));
    d = sdf::Union(d, sdf::Capsule(q, {88, 62}, {88, 78}, 8.5f));
    d = sdf::Union(d, sdf::Capsule(q, {46, 92}, {34, 74}, 9));
    return d;
  };
  auto cuff = [](glm::vec2 q) { return sdf::Box(q, {72, 116}, {25, 8}, 4); };
  p.Glow([&](glm::vec2 q) { return sdf::Union(hand(q), cuff(q)) - 3.0f; }, kShadow, 5.0f);
  p.Fill([&](glm::vec2 q) { return sdf::Union(hand(q), cuff(q)) - 3.0f; }, kOutline);
  p.FillShaded(hand, Vertical(6, 110, 1.0f, 0.88f));
  p.Fill(cuff, Rgb(0x5aa8f0));
  // Knuckle creases.
  for (float x : {64.5f, 80.5f}) {
    // Each crease lies midway between two finger centres: (56 + 73) / 2 = 64.5 and (73 + 88) / 2 =
    // 80.5.
    p.Fill([x](glm::vec2 q) { return sdf::Capsule(q, {x, 70}, {x, 78}, 1.0f); }, glm::vec4(0.55f, 0.58f, 0.65f, 0.8f));
  }
  // The pivot is the tip of the long finger: its end (56, 16) less the radius of 10 gives (56, 6),
  // as a fraction of the 128-pixel canvas. Move both together.
  return Finish(p, {0, 0, 0, 0}, {56.0f / 128.0f, 6.0f / 128.0f});
}

Sprite DrawJoystickBase() {
  Painter p(256, 256);
  const glm::vec2 c(128, 128);
  p.Fill([&](glm::vec2 q) { return sdf::Circle(q, c, 122); }, glm::vec4(0.05f, 0.07f, 0.12f, 0.35f));
  p.Fill([&](glm::vec2 q) { return sdf::Ring(q, c, 119, 3.0f); }, glm::vec4(1, 1, 1, 0.7f));
  p.Fill([&](glm::vec2 q) { return sdf::Ring(q, c, 62, 1.5f); }, glm::vec4(1, 1, 1, 0.2f));
  for (int i = 0; i < 4; ++i) {
    const float a = static_cast<float>(i) * kPi * 0.5f;
    // Quarter turns clockwise from up: i = 1 takes the tip to (128 + 104, 128), pointing right.
    const glm::vec2 tip = c + Rotate({0, -104}, a), l = c + Rotate({-12, -88}, a), r = c + Rotate({12, -88}, a);
    p.Fill([&](glm::vec2 q) { return sdf::Polygon(q, {tip, r, l}) - 1.5f; }, glm::vec4(1, 1, 1, 0.55f));
  }
  return Finish(p);
}

Sprite DrawJoystickKnob() {
  Painter p(128, 128);
  const glm::vec2 c(64, 60);
  p.Glow([&](glm::vec2 q) { return sdf::Circle(q, c + glm::vec2(0, 8), 50); }, glm::vec4(0, 0, 0, 0.35f), 6.0f);
  p.Fill([&](glm::vec2 q) { return sdf::Circle(q, c + glm::vec2(0, 5), 50); }, glm::vec4(0.66f, 0.7f, 0.78f, 1.0f));
  p.FillShaded([&](glm::vec2 q) { return sdf::Circle(q, c, 50); }, Vertical(10, 110, 1.0f, 0.88f));
  p.Fill([&](glm::vec2 q) { return sdf::Ring(q, c, 30, 2.0f); }, glm::vec4(0.7f, 0.74f, 0.82f, 0.7f));
  p.Fill([&](glm::vec2 q) { return sdf::Ellipse(q, c - glm::vec2(0, 24), {28, 12}); }, glm::vec4(1, 1, 1, 0.5f));
  return Finish(p);
}

Sprite DrawBarCell(bool filled) {
  Painter p(64, 40);
  auto cell = [](glm::vec2 q) { return sdf::Box(q, {32, 19}, {28, 15}, 12); };
  // Both states use the same `cell`, so swapping one for the other does not shift the edge. It
  // starts 4 pixels in, and 4 plus the corner radius of 12 is the border of 16.
  if (filled) {
    p.Fill([&](glm::vec2 q) { return cell(q - glm::vec2(0, 2)); }, glm::vec4(0.6f, 0.63f, 0.7f, 1.0f));
    p.FillShaded(cell, Vertical(4, 34, 1.0f, 0.85f));
    p.Fill([](glm::vec2 q) { return sdf::Capsule(q, {16, 12}, {48, 12}, 3.5f); }, glm::vec4(1, 1, 1, 0.55f));
  } else {
    p.Fill(cell, glm::vec4(0.08f, 0.1f, 0.16f, 0.45f));
    p.Fill([&](glm::vec2 q) { return std::abs(cell(q)) - 1.25f; }, glm::vec4(1, 1, 1, 0.55f));
  }
  return Finish(p, {16, 16, 16, 16});
}

Sprite DrawLock() {
  Painter p(96, 96);
  auto shackle = [](glm::vec2 q) {
    // q.y - 38 is negative above that line, so only the ring's upper half stays. Its ends, at 48 -
    // 17 = 31 and 48 + 17 = 65, meet the legs, whose radius of 5 equals the ring's half thickness.
    const float arc = sdf::Intersect(sdf::Ring(q, {48, 38}, 17, 5.0f), q.y - 38.0f);
    return sdf::Union(arc, sdf::Union(sdf::Capsule(q, {31, 38}, {31, 50}, 5), sdf::Capsule(q, {65, 38}, {65, 50}, 5)));
  };
  auto body = [](glm::vec2 q) { return sdf::Box(q, {48, 64}, {26, 20}, 7); };
  Icon(p, [&](glm::vec2 q) { return sdf::Union(shackle(q), body(q)); });
  p.Fill([](glm::vec2 q) { return sdf::Union(sdf::Circle(q, {48, 60}, 6), sdf::Capsule(q, {48, 62}, {48, 72}, 3)); },
         glm::vec4(0.3f, 0.33f, 0.42f, 1.0f));
  return Finish(p);
}

Sprite DrawParticle() {
  Painter p(64, 64);
  // Fully opaque to radius 3 and gone at 3 + 28 = 31, one pixel short of the edge, so the glow is
  // not cut off square.
  p.Glow([](glm::vec2 q) { return sdf::Circle(q, {32, 32}, 3); }, glm::vec4(1.0f), 28.0f);
  return Finish(p);
}

Sprite DrawShadow() {
  Painter p(128, 128);
  p.Glow([](glm::vec2 q) { return sdf::Circle(q, {64, 64}, 30); }, glm::vec4(0, 0, 0, 0.55f), 32.0f);
  return Finish(p);
}

Sprite DrawSlot(bool dotted) {
  Painter p(256, 256);
  const glm::vec2 c(128, 128);
  // Matches the slot tile's corner radius (a fifth of its side).
  auto tile = [c](glm::vec2 q, float inset) { return sdf::Box(q, c, glm::vec2(128 - inset), 51.2f - inset); };
  if (!dotted) {
    p.Fill([&](glm::vec2 q) { return tile(q, 0.5f); }, glm::vec4(1.0f));
    // Half extent and corner radius both shrink by the inset, so inner and outer corners share
    // their centres and the rim keeps an even width. The gradient is darker at the top, unlike the
    // raised shapes.
    p.FillShaded([&](glm::vec2 q) { return tile(q, 22); }, Vertical(22, 234, 0.84f, 0.92f));
    p.Fill([&](glm::vec2 q) { return std::abs(tile(q, 22)) - 1.5f; }, glm::vec4(0.7f, 0.7f, 0.72f, 1.0f));
    return Finish(p);
  }
  p.Fill([&](glm::vec2 q) { return tile(q, 0.5f); }, glm::vec4(1, 1, 1, 0.22f));
  // Dots at even steps round a rounded square: straight runs, then quarter arcs.
  const float inset = 22.0f, r = 51.2f - inset, half = 128.0f - inset, straight = 2.0f * (half - r);
  const float perimeter = 4.0f * straight + 2.0f * kPi * r;
  const int count = 28;
  std::vector<glm::vec2> dots;
  for (int i = 0; i < count; ++i) {
    // The step is 797.9 / 28, about 28.5 pixels, against dots 18 wide. As 28 divides by four, each
    // side gets seven dots and the pattern repeats at every quarter turn.
    float s = perimeter * static_cast<float>(i) / static_cast<float>(count);
    glm::vec2 at(0.0f);
    for (int side = 0; side < 4; ++side) {
      const float arc = 0.5f * kPi * r;
      const float rot = static_cast<float>(side) * 0.5f * kPi;
      // Each side is handled as the top one turned by `rot`, walking clockwise. Dot 6 has s =
      // 171.0; past the straight 153.6 that leaves 17.4, an arc angle of 17.4 / 29.2, about 0.6
      // radians.
      if (s <= straight) {
        at = c + Rotate({-(half - r) + s, -half}, rot);
        break;
      }
      s -= straight;
      if (s <= arc) {
        const float a = s / r;
        at = c + Rotate(glm::vec2(half - r, -(half - r)) + glm::vec2(std::sin(a), -std::cos(a)) * r, rot);
        break;
      }
      // The rest of s carries into the next side. It starts at 27/28 of the perimeter at most, so
      // a dot is placed before the sides run out.
      s -= arc;
    }
    dots.push_back(at);
  }
  p.Fill([&](glm::vec2 q) {
    float d = 1e9f;
    for (const glm::vec2& dot : dots) d = std::min(d, sdf::Circle(q, dot, 9.0f));
    return d;
  }, glm::vec4(1.0f));
  return Finish(p);
}

}  // namespace art::detail
