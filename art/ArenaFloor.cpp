// What lies on the arena floor: patches, tracks, craters, markings and small
// tufts that a tank drives over and a helicopter flies above. Nothing here
// blocks a unit (the obstacles do that and are carved out of the navigation
// mesh); it is all low or flat, so the battle reads the same over it.
#include <algorithm>
#include <cmath>

#include "art/LocationProps.h"
#include "platform/runtime/DetMath.h"

namespace art::detail {
namespace {

constexpr float kPi = 3.14159265358979323846f;
// The board's platform stands in the middle with its top just over the ground:
// nothing here may come through it.
constexpr float kClear = 21.0f;

glm::vec3 SpotIn(Rng& rng, float r0, float r1) {
  r0 = std::max(r0, kClear);
  const float a = rng.Range(0.0f, 2.0f * kPi);
  const float r = std::sqrt(rng.Range(r0 * r0, r1 * r1));
  return {rt::det::Sin(a) * r, 0.0f, rt::det::Cos(a) * r};
}

// A flat blot: an ellipse at `height`, turned at random.
void Patch(MeshBuilder& b, glm::vec3 at, float radius, float height, glm::vec4 color, Rng& rng) {
  const float yaw = rng.Range(0.0f, 180.0f);
  const glm::vec3 stretch{rng.Range(0.7f, 1.3f), 1.0f, rng.Range(0.6f, 1.0f)};
  b.Disc(Place(at + glm::vec3(0.0f, height, 0.0f), {0, yaw, 0}, stretch), radius, 10, color);
}

// A shell scorch: a burnt blot with a lip of thrown-up earth, too low to read
// as a pit a unit would have to drive round.
void Crater(MeshBuilder& b, glm::vec3 at, float radius, glm::vec4 ground, Rng& rng) {
  b.Disc(Place(at + glm::vec3(0.0f, 0.03f, 0.0f), {0, rng.Range(0.0f, 60.0f), 0}), radius * 1.35f, 12,
         Mix(Shade(ground, 0.8f), Rgb(0x3a3028), 0.2f));
  b.Disc(Place(at + glm::vec3(0.0f, 0.04f, 0.0f)), radius * 0.8f, 10, Mix(Shade(ground, 0.62f), Rgb(0x2a241f), 0.3f));
  b.Ring(Place(at), radius * 0.8f, radius, 0.07f, 12, Shade(ground, 0.9f));
}

// Two tread marks along a gentle curve, as a tank left them.
void Tracks(MeshBuilder& b, glm::vec3 start, float heading, float length, glm::vec4 color, Rng& rng) {
  const float bend = rng.Range(-0.02f, 0.02f);
  glm::vec3 p = start;
  float h = heading;
  constexpr float kStep = 1.6f;
  for (float d = 0.0f; d < length; d += kStep) {
    const glm::vec3 dir(rt::det::Sin(h), 0.0f, rt::det::Cos(h));
    const glm::vec3 side(dir.z, 0.0f, -dir.x);
    for (float s : {-0.9f, 0.9f}) {
      if (glm::length(glm::vec2(p.x, p.z)) < kClear) continue;
      b.Box(Place(p + side * s + glm::vec3(0.0f, 0.045f, 0.0f), {0, glm::degrees(h), 0}), {0.5f, 0.02f, kStep * 0.75f},
            color);
    }
    p += dir * kStep;
    h += bend * kStep;
    if (glm::length(glm::vec2(p.x, p.z)) > 72.0f) break;
  }
}

}  // namespace

void ArenaFloor(MeshBuilder& b, LocationTheme theme, const GroundPalette& pal, Rng& rng) {
  const glm::vec4 dark = Shade(pal.ground, 0.82f);
  const glm::vec4 light = Mix(pal.ground, glm::vec4(1.0f), 0.18f);
  // Tread marks cross every arena but the city's paving.
  if (theme != LocationTheme::City) {
    for (int i = 0; i < 6; ++i) {
      const glm::vec3 at = SpotIn(rng, 10.0f, 60.0f);
      const float heading = rng.Range(0.0f, 2.0f * kPi), length = rng.Range(25.0f, 50.0f);
      Tracks(b, at, heading, length, Mix(Shade(pal.ground, 0.7f), Rgb(0x3a3028), 0.3f), rng);
    }
    for (int i = 0; i < 9; ++i) {
      const glm::vec3 at = SpotIn(rng, 12.0f, 68.0f);
      Crater(b, at, rng.Range(1.3f, 2.6f), pal.ground, rng);
    }
  }
  switch (theme) {
    case LocationTheme::Meadow:
      for (int i = 0; i < 22; ++i) {
        const glm::vec3 at = SpotIn(rng, 6.0f, 72.0f);
        Patch(b, at, rng.Range(2.5f, 6.0f), 0.02f,
              i % 3 == 0 ? Rgb(0x7d6a45) : (i % 2 ? Shade(pal.groundAlt, 0.85f) : light), rng);
      }
      for (int i = 0; i < 18; ++i) Flowers(b, SpotIn(rng, 10.0f, 70.0f), rng);
      for (int i = 0; i < 4; ++i) {
        const glm::vec3 at = SpotIn(rng, 15.0f, 65.0f);
        Patch(b, at, rng.Range(1.5f, 2.5f), 0.025f, Rgb(0x7fb8d8), rng);
      }
      break;
    case LocationTheme::Desert:
      for (int i = 0; i < 16; ++i) {
        // Ripples: rows of low sand crests.
        const glm::vec3 at = SpotIn(rng, 8.0f, 68.0f);
        const float yaw = rng.Range(0.0f, 180.0f);
        for (int k = 0; k < 5; ++k) {
          const float along = static_cast<float>(k - 2) * 1.1f;
          const glm::vec3 off(rt::det::Cos(glm::radians(yaw)) * along, 0.0f, -rt::det::Sin(glm::radians(yaw)) * along);
          b.Box(Place(at + off + glm::vec3(0.0f, 0.05f, 0.0f), {0, yaw, 0}), {0.35f, 0.1f, rng.Range(4.0f, 7.0f)}, light, 0.05f);
        }
      }
      for (int i = 0; i < 14; ++i) {
        const glm::vec3 at = SpotIn(rng, 6.0f, 72.0f);
        Patch(b, at, rng.Range(3.0f, 7.0f), 0.02f, dark, rng);
      }
      for (int i = 0; i < 12; ++i) {
        const glm::vec3 at = SpotIn(rng, 12.0f, 70.0f);
        Bush(b, at, rng.Range(0.35f, 0.5f), rng, Rgb(0x9c8f4e));
      }
      break;
    case LocationTheme::Snow:
      for (int i = 0; i < 14; ++i) {
        const glm::vec3 at = SpotIn(rng, 6.0f, 72.0f);
        Patch(b, at, rng.Range(3.0f, 7.0f), 0.02f, Rgb(0xbfe3f2), rng);
      }
      for (int i = 0; i < 16; ++i) {
        // Low drifts, knee-high to a tank.
        const glm::vec3 at = SpotIn(rng, 10.0f, 70.0f);
        const float yaw = rng.Range(0.0f, 180.0f);
        const glm::vec3 size{rng.Range(2.0f, 3.5f), 0.35f, rng.Range(1.2f, 2.0f)};
        b.Sphere(Place(at, {0, yaw, 0}, size), 1.0f, 1, Rgb(0xf4f8fb));
      }
      break;
    case LocationTheme::Canyon:
      for (int i = 0; i < 14; ++i) {
        const glm::vec3 at = SpotIn(rng, 6.0f, 72.0f);
        Patch(b, at, rng.Range(3.0f, 7.0f), 0.02f, i % 2 ? dark : light, rng);
      }
      for (int i = 0; i < 12; ++i) {
        // Cracks: zigzags of dark seams.
        glm::vec3 p = SpotIn(rng, 8.0f, 66.0f);
        float h = rng.Range(0.0f, 2.0f * kPi);
        for (int k = 0; k < 6; ++k) {
          const float len = rng.Range(1.2f, 2.4f);
          const glm::vec3 dir(rt::det::Sin(h), 0.0f, rt::det::Cos(h));
          b.Box(Place(p + dir * (len * 0.5f) + glm::vec3(0.0f, 0.04f, 0.0f), {0, glm::degrees(h), 0}), {0.12f, 0.02f, len},
                Shade(pal.ground, 0.5f));
          p += dir * len;
          h += rng.Range(-0.7f, 0.7f);
        }
      }
      for (int i = 0; i < 30; ++i) {
        const glm::vec3 at = SpotIn(rng, 8.0f, 70.0f);
        const float yaw = rng.Range(0.0f, 180.0f), radius = rng.Range(0.2f, 0.45f);
        b.Rock(Place(at, {0, yaw, 0}, {1.0f, 0.45f, 0.8f}), radius, 0, 0.25f, rng.Next(), Shade(pal.rim, 0.8f));
      }
      break;
    case LocationTheme::City: {
      // Four street ends running in from the edge to the board's square, dashed
      // down the middle, each with a zebra crossing.
      const glm::vec4 asphalt = Rgb(0x555a61), paint = Rgb(0xe8e4d2);
      constexpr float kFrom = kClear + 1.0f, kTo = 71.0f;
      for (float yaw : {0.0f, 90.0f, 180.0f, 270.0f}) {
        const glm::mat4 turn = Place(glm::vec3(0.0f), {0, yaw, 0});
        b.Box(turn * Place({0.0f, 0.02f, (kFrom + kTo) * 0.5f}), {12.0f, 0.02f, kTo - kFrom}, asphalt);
        for (float z = kFrom + 8.0f; z <= kTo - 2.0f; z += 6.0f) {
          b.Box(turn * Place({0.0f, 0.04f, z}), {0.35f, 0.02f, 3.0f}, Rgb(0xf2c94c));
        }
        for (float side : {-1.0f, 1.0f}) {
          b.Box(turn * Place({side * 5.6f, 0.04f, (kFrom + kTo) * 0.5f}), {0.25f, 0.02f, kTo - kFrom}, paint);
        }
        for (int k = -4; k <= 4; ++k) {
          b.Box(turn * Place({static_cast<float>(k) * 1.2f, 0.04f, kFrom + 3.0f}), {0.6f, 0.02f, 2.6f}, paint);
        }
      }
      for (int i = 0; i < 14; ++i) {
        const glm::vec3 at = SpotIn(rng, 12.0f, 70.0f);
        b.Disc(Place(at + glm::vec3(0.0f, 0.05f, 0.0f)), 0.7f, 10, Rgb(0x3b3f44));
        b.Ring(Place(at), 0.7f, 0.85f, 0.07f, 10, Rgb(0x6b7076));
      }
      for (int i = 0; i < 16; ++i) {
        const glm::vec3 at = SpotIn(rng, 6.0f, 72.0f);
        Patch(b, at, rng.Range(1.2f, 3.0f), 0.03f, Rgb(0x4a4d52), rng);
      }
      break;
    }
  }
}

}  // namespace art::detail
