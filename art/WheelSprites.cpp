// The reward wheel and its pointer, and the coloured celebration pictures.
#include <algorithm>
#include <cmath>

#include "art/MeshBuilder.h"
#include "art/Painter.h"
#include "art/SpriteDrawings.h"

namespace art::detail {
namespace {

constexpr float kPi = 3.14159265358979323846f;
// Multiplying degrees by this gives the radians used below: 18 degrees becomes about 0.314.
constexpr float kDeg = kPi / 180.0f;

// The pivot is a fraction of the picture's size, so the default is its middle. A drawing that
// turns about another point has to pass that point.
Sprite Finish(const Painter& p, glm::vec2 pivot = {0.5f, 0.5f}) {
  Sprite s;
  s.image = p.ToImage();
  s.pivot = pivot;
  return s;
}

}  // namespace

Sprite DrawWheel() {
  Painter p(512, 512);
  const glm::vec2 c(256, 256);
  const float rim = 250.0f, face = 226.0f;
  // Layers are painted back to front, so the shadow comes first. Its centre is 4 pixels lower,
  // which leaves it showing mainly below the disc.
  p.Glow([&](glm::vec2 q) { return sdf::Circle(q, c + glm::vec2(0, 4), rim - 4.0f); }, glm::vec4(0, 0, 0, 0.3f), 6.0f);
  p.Fill([&](glm::vec2 q) { return sdf::Circle(q, c, rim); }, Rgb(0x3a2a6e));
  p.Fill([&](glm::vec2 q) { return sdf::Ring(q, c, rim - 3.0f, 2.0f); }, Rgb(0x6a55b5));
  for (const WheelSector& s : WheelSectors()) {
    const float from = s.fromDegrees * kDeg, to = s.toDegrees * kDeg;
    const glm::vec4 col = s.color;
    p.FillShaded([&](glm::vec2 q) { return sdf::Intersect(sdf::Circle(q, c, face), sdf::Wedge(q, c, from, to)); },
                 [&](glm::vec2 q) {
                   // Lighter toward the rim, as if lit from the front.
                   const float t = glm::length(q - c) / face;
                   // The factor runs from 0.82 at the centre to 1.12 at the edge of the face;
                   // halfway out it is 0.97.
                   return Shade(col, 0.82f + 0.3f * t);
                 });
  }
  // The dividers need a pass of their own: drawn in the loop above, each would be half covered by
  // the fill of a neighbour painted after it.
  for (const WheelSector& s : WheelSectors()) {
    const float a = s.fromDegrees * kDeg;
    // Image y grows downwards, so zero degrees is straight up and angles grow anticlockwise: 90
    // degrees gives (-1, 0), and the line ends at (30, 256).
    const glm::vec2 out = c + glm::vec2(-std::sin(a), -std::cos(a)) * face;
    p.Fill([&](glm::vec2 q) { return sdf::Capsule(q, c, out, 2.5f); }, glm::vec4(1, 1, 1, 0.95f));
  }
  // Bulbs round the rim, alternately warm and white.
  for (int i = 0; i < 20; ++i) {
    // The half step puts the first bulb at 9 degrees and the rest 18 apart, so none sits at the
    // very top. Radius 238 is midway between face (226) and rim (250).
    const float a = 2.0f * kPi * (static_cast<float>(i) + 0.5f) / 20.0f;
    const glm::vec2 at = c + glm::vec2(std::sin(a), -std::cos(a)) * 238.0f;
    // The colours alternate without a clash where the circle closes because the number of bulbs is
    // even.
    p.Fill([&](glm::vec2 q) { return sdf::Circle(q, at, 6.0f); }, i % 2 ? Rgb(0xfff4c2) : Rgb(0xffc83d));
  }
  // Painted after the dividers to hide the point where they all meet.
  p.Fill([&](glm::vec2 q) { return sdf::Circle(q, c, 44); }, Rgb(0x3a2a6e));
  p.FillShaded([&](glm::vec2 q) { return sdf::Circle(q, c, 38); },
               [&](glm::vec2 q) { return Mix(Rgb(0xffffff), Rgb(0xd9dcef), (q.y - c.y + 38.0f) / 76.0f); });
  return Finish(p);
}

Sprite DrawWheelGlow() {
  // One sector lit, pointing straight up from the wheel's centre, and the
  // rest of the face in shade: laid over the wheel at its size and turned to
  // the sector that won.
  Painter p(512, 512);
  // Centre and face radius must stay equal to those in DrawWheel, or the overlay will not line up
  // with the wheel.
  const glm::vec2 c(256, 256);
  // The range passes through zero: 18 degrees either side of straight up, 36 in all. The start is
  // therefore larger than the end, and Wedge has to accept that.
  const float face = 226.0f, from = 342.0f * kDeg, to = 18.0f * kDeg;
  auto wedge = [&](glm::vec2 q) {
    // The hole of radius 46 leaves the wheel's hub, radius 44, uncovered by both the light and the
    // shade.
    return sdf::Subtract(sdf::Intersect(sdf::Circle(q, c, face), sdf::Wedge(q, c, from, to)), sdf::Circle(q, c, 46.0f));
  };
  p.Fill([&](glm::vec2 q) {
           return sdf::Subtract(sdf::Subtract(sdf::Circle(q, c, face), sdf::Wedge(q, c, from, to)), sdf::Circle(q, c, 46.0f));
         },
         glm::vec4(0.04f, 0.03f, 0.12f, 0.45f));
  p.Glow(wedge, glm::vec4(1.0f, 0.95f, 0.7f, 1.0f), 16.0f);
  p.FillShaded(wedge, [&](glm::vec2 q) {
    const float t = std::clamp(glm::length(q - c) / face, 0.0f, 1.0f);
    // Opacity rises with distance from the centre, from about 0.37 at the hole to 0.65 at the rim.
    return glm::vec4(1.0f, 0.97f, 0.82f, 0.3f + 0.35f * t);
  });
  // The absolute distance is small on both sides of the edge, so taking 3 off turns the filled
  // wedge into an outline about 6 pixels wide.
  p.Fill([&](glm::vec2 q) { return std::fabs(wedge(q)) - 3.0f; }, glm::vec4(1.0f, 1.0f, 0.9f, 0.95f));
  return Finish(p);
}

Sprite DrawWheelPointer() {
  Painter p(64, 256);
  const glm::vec2 hub(32, 224);
  const std::vector<glm::vec2> needle = {{32, 10}, {45, 222}, {19, 222}};
  // Moving the sample point up by 3 moves the polygon down by 3, matching the shift of the hub's
  // circle.
  p.Glow([&](glm::vec2 q) { return sdf::Union(sdf::Polygon(q - glm::vec2(0, 3), needle), sdf::Circle(q, hub + glm::vec2(0, 3), 24)); },
         glm::vec4(0, 0, 0, 0.3f), 4.0f);
  // Taking 3 off the distance grows the needle by 3 pixels; the red one painted next leaves that
  // margin as a white border.
  p.Fill([&](glm::vec2 q) { return sdf::Polygon(q, needle) - 3.0f; }, glm::vec4(1.0f));
  p.Fill([&](glm::vec2 q) { return sdf::Polygon(q, needle); }, Rgb(0xe8343f));
  p.Fill([&](glm::vec2 q) { return sdf::Polygon(q, {{32, 10}, {38, 222}, {32, 222}}); }, Rgb(0xb81f2e));
  p.Fill([&](glm::vec2 q) { return sdf::Circle(q, hub, 24); }, Rgb(0x3a2a6e));
  p.Fill([&](glm::vec2 q) { return sdf::Circle(q, hub, 18); }, Rgb(0xffc83d));
  p.Fill([&](glm::vec2 q) { return sdf::Circle(q, hub - glm::vec2(5, 6), 6); }, glm::vec4(1, 1, 1, 0.6f));
  // The pivot is the hub's centre, 224 / 256 = 0.875 of the height, so the needle swings about its
  // hub. Move the hub and this must follow.
  return Finish(p, {0.5f, 224.0f / 256.0f});
}

Sprite DrawCoin() {
  Painter p(96, 96);
  const glm::vec2 c(48, 46);
  p.Glow([&](glm::vec2 q) { return sdf::Circle(q, c + glm::vec2(0, 4), 40); }, glm::vec4(0, 0, 0, 0.3f), 4.0f);
  // The same disc 3 pixels lower shows as a dark lip under the coin, giving it thickness.
  p.Fill([&](glm::vec2 q) { return sdf::Circle(q, c + glm::vec2(0, 3), 41); }, Rgb(0xb87508));
  p.Fill([&](glm::vec2 q) { return sdf::Circle(q, c, 41); }, Rgb(0xe39b12));
  // The gradient spans the face exactly: centre 46 and radius 35 give y from 11 to 81.
  p.FillShaded([&](glm::vec2 q) { return sdf::Circle(q, c, 35); },
               [&](glm::vec2 q) { return Mix(Rgb(0xffe27a), Rgb(0xf4b41c), std::clamp((q.y - 11.0f) / 70.0f, 0.0f, 1.0f)); });
  p.Fill([&](glm::vec2 q) { return sdf::Ring(q, c, 28, 1.6f); }, Rgb(0xd38c10));
  p.Fill([&](glm::vec2 q) { return sdf::Star(q, c + glm::vec2(0, 1), 17, 7.5f, 5); }, Rgb(0xd38c10));
  p.Fill([&](glm::vec2 q) { return sdf::Star(q, c, 17, 7.5f, 5); }, Rgb(0xfff0b0));
  // Shine: a crescent on the upper left.
  p.Fill([&](glm::vec2 q) { return sdf::Subtract(sdf::Circle(q, c, 35), sdf::Circle(q, c + glm::vec2(6, 6), 35)); },
         glm::vec4(1, 1, 1, 0.55f));
  return Finish(p);
}

Sprite DrawStar() {
  Painter p(128, 128);
  // The centre is 4 pixels below the middle because a five-pointed star reaches further up (58)
  // than down (about 47).
  const glm::vec2 c(64, 68);
  p.Glow([&](glm::vec2 q) { return sdf::Star(q, c + glm::vec2(0, 4), 58, 26, 5); }, glm::vec4(0, 0, 0, 0.3f), 5.0f);
  p.Fill([&](glm::vec2 q) { return sdf::Star(q, c, 58, 26, 5) - 3.0f; }, Rgb(0xc9760a));
  p.FillShaded([&](glm::vec2 q) { return sdf::Star(q, c, 58, 26, 5); },
               [&](glm::vec2 q) { return Mix(Rgb(0xffe98a), Rgb(0xffb21f), std::clamp((q.y - 10.0f) / 110.0f, 0.0f, 1.0f)); });
  p.Fill([&](glm::vec2 q) { return sdf::Star(q, c - glm::vec2(0, 6), 30, 13, 5); }, glm::vec4(1, 1, 1, 0.35f));
  return Finish(p);
}

Sprite DrawBurst() {
  Painter p(256, 256);
  const glm::vec2 c(128, 128);
  // Twelve rays fading outward, over a soft core.
  for (int i = 0; i < 12; ++i) {
    const float mid = 2.0f * kPi * static_cast<float>(i) / 12.0f;
    // Even rays are 20 degrees wide and odd ones 14, which leaves gaps of 13 degrees between
    // centres 30 apart.
    const float half = (i % 2 ? 7.0f : 10.0f) * kDeg;
    const float reach = i % 2 ? 100.0f : 124.0f;
    // For the first ray the start angle is negative, -10 degrees, so Wedge must take angles below
    // zero.
    p.FillShaded([&](glm::vec2 q) { return sdf::Intersect(sdf::Wedge(q, c, mid - half, mid + half), sdf::Circle(q, c, reach)); },
                 [&](glm::vec2 q) {
                   const float t = std::clamp(glm::length(q - c) / reach, 0.0f, 1.0f);
                   // Opacity falls from 0.85 at the centre to 0 at the ray's own reach, so the
                   // circle that cuts it off leaves no visible edge.
                   return glm::vec4(1.0f, 0.93f, 0.6f, (1.0f - t) * 0.85f);
                 });
  }
  p.Glow([&](glm::vec2 q) { return sdf::Circle(q, c, 18); }, glm::vec4(1.0f, 0.97f, 0.82f, 0.9f), 40.0f);
  return Finish(p);
}

}  // namespace art::detail
