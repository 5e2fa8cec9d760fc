/*
 * Paints one frame of a short emblem animation out of distance functions, where a negative
 * distance means inside the shape. RenderFrame turns the frame number into a time from 0 to 1,
 * packs it with the sizes into a Layout, and hands that to the drawing steps, which paint over one
 * another from backdrop to fade. Each step works out its motion from that time through Phase and
 * Pop, so nothing carries over between frames and they can be rendered in any order. Timings are
 * shares of the whole clip and stretch with frameCount.
 */
#include "art/Intro.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "art/MeshBuilder.h"
#include "art/Painter.h"

namespace art {
namespace {

constexpr float kPi = 3.14159265358979323846f;

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
// 0 before `from`, 1 after `to`, smooth in between.
float Phase(float t, float from, float to) {
  // `from` and `to` must differ, as their gap is the divisor. A quarter of the way gives 0.0625 *
  // 2.5 = 0.156 and halfway gives 0.5.
  const float x = Clamp01((t - from) / (to - from));
  return x * x * (3.0f - 2.0f * x);
}
// Overshoots a little before settling: a toy-like pop.
float Pop(float t, float from, float to) {
  const float x = Clamp01((t - from) / (to - from));
  const float c = 1.9f;
  // Starts at about 0, peaks near 1.12 a little past halfway (x = 0.56) and ends at 1, so whatever
  // is scaled by it must have room for 12% extra.
  return 1.0f + (c + 1.0f) * std::pow(x - 1.0f, 3.0f) + c * std::pow(x - 1.0f, 2.0f);
}

// With y growing downwards, as in these frames, a positive angle turns clockwise on screen.
glm::vec2 Rotate(glm::vec2 v, float a) {
  const float c = std::cos(a), s = std::sin(a);
  return {c * v.x - s * v.y, s * v.x + c * v.y};
}

// Where a frame stands: its time in [0, 1], its size, the emblem's centre and
// the badge's radius as it pops in.
struct Layout {
  // `unit` is the shorter side of the frame, so sizes taken from it keep the emblem in proportion
  // in wide and tall frames alike.
  float t, w, h, unit;
  glm::vec2 c;
  float badge;
};

// Backdrop: night blue to teal, with slow rays behind the emblem.
void DrawBackdrop(Painter& p, const Layout& f) {
  const float t = f.t, h = f.h, unit = f.unit;
  const glm::vec2 c = f.c;
  // A constant, hugely negative distance puts every pixel inside, so the gradient fills the frame.
  // It reaches full teal at h / 1.1, about 91% of the way down.
  p.FillShaded([](glm::vec2) { return -1e9f; }, [&](glm::vec2 q) {
    return Mix(Rgb(0x10173a), Rgb(0x155e74), Clamp01(q.y / h * 1.1f));
  });
  for (int i = 0; i < 12; ++i) {
    // Twelve rays 30 degrees apart, each 0.18 radians wide, turn together by 0.6 radians over the
    // clip.
    const float mid = 2.0f * kPi * static_cast<float>(i) / 12.0f + t * 0.6f;
    p.Fill([&](glm::vec2 q) { return sdf::Wedge(q, c, mid - 0.09f, mid + 0.09f); },
           glm::vec4(1.0f, 1.0f, 1.0f, 0.05f * Phase(t, 0.1f, 0.4f)));
  }
  p.Glow([&](glm::vec2 q) { return sdf::Circle(q, c, unit * 0.1f); }, glm::vec4(0.5f, 0.9f, 1.0f, 0.25f), unit * 0.45f);
}

// The badge: a gold rim around a sky with a ground line.
void DrawBadge(Painter& p, const Layout& f) {
  const float unit = f.unit, badge = f.badge;
  const glm::vec2 c = f.c;
  // Below one pixel there is nothing to see, and the sky gradient further down divides by the
  // radius, so a zero badge must not get there.
  if (badge <= 1.0f) return;
  p.Glow([&](glm::vec2 q) { return sdf::Circle(q, c + glm::vec2(0, unit * 0.015f), badge); }, glm::vec4(0, 0, 0, 0.4f),
         unit * 0.03f);
  p.Fill([&](glm::vec2 q) { return sdf::Circle(q, c, badge); }, Rgb(0xffc83d));
  p.Fill([&](glm::vec2 q) { return sdf::Circle(q, c, badge * 0.9f); }, Rgb(0xb87508));
  // Each disc covers the middle of the one before: gold shows from 1.0 to 0.9 of the radius, dark
  // gold from 0.9 to 0.86, then sky.
  p.FillShaded([&](glm::vec2 q) { return sdf::Circle(q, c, badge * 0.86f); }, [&](glm::vec2 q) {
    return Mix(Rgb(0x8fd8ff), Rgb(0x2f7fd0), Clamp01((q.y - c.y + badge) / (2.0f * badge)));
  });
  // Ground line inside the badge.
  p.Fill([&](glm::vec2 q) { return sdf::Intersect(sdf::Circle(q, c, badge * 0.86f), c.y + badge * 0.38f - q.y); },
         Rgb(0x6cc04a));
}

// Tank: rolls in from the left and stops at the badge's centre.
void DrawTank(Painter& p, const Layout& f) {
  const float t = f.t, badge = f.badge;
  const glm::vec2 c = f.c;
  const float roll = Phase(t, 0.16f, 0.46f);
  if (roll <= 0.0f || badge <= 1.0f) return;
  const float s = badge / 100.0f;  // tank drawn in a 100-unit badge space
  // Starts 170 units left of its final place. As `s` follows the badge, the tank grows along with
  // it while the badge is still popping in.
  const glm::vec2 at = c + glm::vec2((roll - 1.0f) * 170.0f * s, 12.0f * s);
  const float clip = badge * 0.86f;
  // Cuts a shape off at the sky's edge, so the tank seems to come from behind the rim instead of
  // crossing it.
  auto inBadge = [&](float d, glm::vec2 q) { return sdf::Intersect(d, sdf::Circle(q, c, clip)); };
  const glm::vec4 dark = Rgb(0x1d2748), mid = Rgb(0x33406b);
  p.Fill([&](glm::vec2 q) { return inBadge(sdf::Capsule(q, at + glm::vec2(-40, 14) * s, at + glm::vec2(40, 14) * s, 13 * s), q); },
         dark);
  for (int i = 0; i < 5; ++i) {
    const glm::vec2 wheel = at + glm::vec2(-36.0f + 18.0f * static_cast<float>(i), 14.0f) * s;
    p.Fill([&](glm::vec2 q) { return inBadge(sdf::Circle(q, wheel, 6.5f * s), q); }, mid);
  }
  const std::vector<glm::vec2> hull = {at + glm::vec2(-46, 2) * s, at + glm::vec2(48, 2) * s, at + glm::vec2(38, -10) * s,
                                       at + glm::vec2(-40, -10) * s};
  p.Fill([&](glm::vec2 q) { return inBadge(sdf::Polygon(q, hull), q); }, dark);
  p.Fill([&](glm::vec2 q) { return inBadge(sdf::Box(q, at + glm::vec2(-4, -20) * s, glm::vec2(20, 10) * s, 6 * s), q); }, dark);
  // The barrel recoils once, just as the tank stops.
  const float kick = Phase(t, 0.46f, 0.5f) * (1.0f - Phase(t, 0.5f, 0.62f)) * 8.0f;
  // Both ends of the barrel shift by the same `kick`: it slides back 8 units by t = 0.5 and is
  // home again at 0.62, keeping its length.
  p.Fill([&](glm::vec2 q) {
    return inBadge(sdf::Capsule(q, at + glm::vec2(10 - kick, -21) * s, at + glm::vec2(58 - kick, -25) * s, 4 * s), q);
  }, dark);
  // Rises over 0.03 of the clip and dies over 0.07, so the flash is brightest just before the
  // barrel is fully back.
  const float flash = Phase(t, 0.46f, 0.49f) * (1.0f - Phase(t, 0.49f, 0.56f));
  if (flash > 0.0f) {
    p.Glow([&](glm::vec2 q) { return sdf::Circle(q, at + glm::vec2(64, -25) * s, 3 * s); }, glm::vec4(1.0f, 0.9f, 0.5f, flash),
           18 * s);
  }
}

// Helicopter: glides in from the right into the sky above the tank, its
// rotor sweeping with fading trails behind each blade.
void DrawHelicopter(Painter& p, const Layout& f) {
  const float t = f.t, badge = f.badge;
  const glm::vec2 c = f.c;
  const float fly = Phase(t, 0.24f, 0.52f);
  if (fly <= 0.0f || badge <= 1.0f) return;
  const float s = badge / 100.0f;
  // Comes in from 150 units to the right and keeps bobbing by up to 2 units after it has arrived,
  // as the sine does not depend on `fly`.
  const glm::vec2 at = c + glm::vec2(20.0f + (1.0f - fly) * 150.0f, -50.0f + std::sin(t * 7.0f) * 2.0f) * s;
  const float clip = badge * 0.86f;
  auto inBadge = [&](float d, glm::vec2 q) { return sdf::Intersect(d, sdf::Circle(q, c, clip)); };
  const glm::vec4 dark = Rgb(0x1d2748);
  p.Fill([&](glm::vec2 q) { return inBadge(sdf::Ellipse(q, at, glm::vec2(17, 10) * s), q); }, dark);
  p.Fill([&](glm::vec2 q) { return inBadge(sdf::Capsule(q, at + glm::vec2(8, -2) * s, at + glm::vec2(40, -5) * s, 3 * s), q); },
         dark);
  p.Fill([&](glm::vec2 q) { return inBadge(sdf::Capsule(q, at + glm::vec2(39, -11) * s, at + glm::vec2(42, -2) * s, 2.5f * s), q); },
         dark);
  p.Fill([&](glm::vec2 q) { return inBadge(sdf::Capsule(q, at + glm::vec2(-14, 14) * s, at + glm::vec2(12, 14) * s, 1.8f * s), q); },
         dark);
  for (float x : {-6.0f, 6.0f}) {
    p.Fill([&](glm::vec2 q) { return inBadge(sdf::Capsule(q, at + glm::vec2(x, 7) * s, at + glm::vec2(x * 1.3f, 14) * s, 1.5f * s), q); },
           dark);
  }
  p.Fill([&](glm::vec2 q) { return inBadge(sdf::Ellipse(q, at + glm::vec2(-8, -2) * s, glm::vec2(6, 4.5f) * s), q); },
         Rgb(0x8fd8ff));
  const glm::vec2 hub = at + glm::vec2(0.0f, -12.0f) * s;
  p.Fill([&](glm::vec2 q) { return inBadge(sdf::Capsule(q, at + glm::vec2(0, -9) * s, hub, 2 * s), q); }, dark);
  const float reach = 38.0f * s;
  // Four and a half turns over the clip. With 90 frames that is about 0.32 radians a frame, which
  // the trails, reaching 0.35 radians back, just bridge.
  const float angle = t * 9.0f * kPi;
  // Oldest trail first, so the solid blade (trail 0) lands on top. Trail 5 has about 4% opacity
  // and trail 1 about 18%.
  for (int trail = 5; trail >= 0; --trail) {
    const float lag = 0.07f * static_cast<float>(trail);
    const float alpha = fly * (trail == 0 ? 1.0f : 0.22f * (1.0f - static_cast<float>(trail) / 6.0f));
    for (int blade = 0; blade < 2; ++blade) {
      const float a = angle - lag + kPi * static_cast<float>(blade);
      // The blades sweep a flat disc seen slightly from above: squash its depth.
      glm::vec2 tip = Rotate({reach, 0.0f}, a);
      tip.y *= 0.25f;
      p.Fill([&](glm::vec2 q) { return inBadge(sdf::Capsule(q, hub, hub + tip, 1.8f * s), q); },
             glm::vec4(0.95f, 0.97f, 1.0f, alpha));
    }
  }
  // Drawn after the blades to cover the point where they meet.
  p.Fill([&](glm::vec2 q) { return inBadge(sdf::Circle(q, hub, 3.0f * s), q); }, Rgb(0xffc83d));
}

// A shine sweeps across the badge, then sparkles appear around it.
void DrawShineAndSparkles(Painter& p, const Layout& f) {
  const float t = f.t, unit = f.unit, badge = f.badge;
  const glm::vec2 c = f.c;
  const float shine = Phase(t, 0.55f, 0.75f);
  if (shine > 0.0f && shine < 1.0f) {
    // Runs from 1.2 radii left of the centre to 1.2 right. At both ends the slanted band lies
    // wholly outside the sky circle, so it neither appears nor vanishes with a jump.
    const float x = c.x + (shine * 2.4f - 1.2f) * badge;
    p.Fill([&](glm::vec2 q) {
      const float band = std::abs((q.x - x) + (q.y - c.y) * 0.5f) - badge * 0.08f;
      return sdf::Intersect(band, sdf::Circle(q, c, badge * 0.86f));
    }, glm::vec4(1, 1, 1, 0.35f));
  }
  for (int i = 0; i < 6; ++i) {
    // Each sparkle starts 0.04 after the one before; the last (i = 5) settles exactly at t = 1, so
    // later starts or more sparkles would be cut short.
    const float appear = Pop(t, 0.62f + 0.04f * static_cast<float>(i), 0.8f + 0.04f * static_cast<float>(i));
    if (appear <= 0.0f) continue;
    const float a = 2.0f * kPi * static_cast<float>(i) / 6.0f + 0.4f;
    const glm::vec2 at = c + glm::vec2(std::cos(a), std::sin(a)) * badge * 1.2f;
    const float twinkle = 0.75f + 0.25f * std::sin(t * 20.0f + static_cast<float>(i));
    p.Fill([&](glm::vec2 q) { return sdf::Star(q, at, unit * 0.03f * appear * twinkle, unit * 0.011f * appear, 4); },
           Rgb(0xfff4c2));
  }
}

// Fade in from black.
void FadeIn(Painter& p, const Layout& f) {
  const float t = f.t;
  const float fade = Phase(t, 0.0f, 0.12f);
  // Has to be painted last to darken everything beneath it. Frame 0 is fully black.
  if (fade < 1.0f) p.Fill([](glm::vec2) { return -1e9f; }, glm::vec4(0, 0, 0, 1.0f - fade));
}

}  // namespace

Image IntroFrames::RenderFrame(int frame, int width, int height) const {
  width = std::max(width, 1);
  height = std::max(height, 1);
  // At least 1, so that a clip of a single frame does not divide by zero. With 90 frames, frame 89
  // gives t = 1.
  const int last = std::max(frameCount - 1, 1);
  Layout f;
  f.t = static_cast<float>(std::clamp(frame, 0, last)) / static_cast<float>(last);
  f.w = static_cast<float>(width);
  f.h = static_cast<float>(height);
  f.unit = std::min(f.w, f.h);
  f.c = glm::vec2(f.w * 0.5f, f.h * 0.42f);
  // At 1920 x 1080 the settled badge has a radius of 367 pixels around y = 454, and swells to
  // about 412 on the way.
  f.badge = f.unit * 0.34f * Pop(f.t, 0.04f, 0.3f);
  Painter p(width, height);
  DrawBackdrop(p, f);
  DrawBadge(p, f);
  DrawTank(p, f);
  DrawHelicopter(p, f);
  DrawShineAndSparkles(p, f);
  FadeIn(p, f);
  return p.ToImage();
}

}  // namespace art
