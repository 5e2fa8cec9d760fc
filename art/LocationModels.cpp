// Sections: palettes; footprints; ground disc; terrain beyond the disc;
// decoration; obstacles; walkable geometry.
#include "art/LocationModels.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "art/LocationProps.h"
#include "platform/runtime/DetMath.h"

namespace art {
namespace {

constexpr float kPi = 3.14159265358979323846f;
// Outer edge of the terrain. Decoration centres are placed no further out than 170, so keep this
// above the largest outer radius passed to `place`.
constexpr float kRimOuter = 175.0f;

// A circle on the floor that is already in use. One list of these runs through obstacles and
// decoration, which is how later things keep clear of earlier ones.
struct Spot {
  glm::vec3 at{0.0f};
  float radius;
};

// Picks a free spot in the ring [r0, r1], spread evenly by area; false when crowded.
bool FindSpot(Rng& rng, std::vector<Spot>& taken, float r0, float r1, float radius, float gap, glm::vec3& out) {
  // The limit keeps a crowded ring from looping for ever. Failed tries still use up two random
  // numbers each, so a change in crowding shifts everything placed afterwards.
  for (int attempt = 0; attempt < 40; ++attempt) {
    const float a = rng.Range(0.0f, 2.0f * kPi);
    // Drawing the square of the radius is what spreads spots evenly by area. For 22 to 62 the
    // middle draw is sqrt(2164) = 46.5, not 42, since the outer half of the ring has more room.
    const float r = std::sqrt(rng.Range(r0 * r0, r1 * r1));
    // Angles here start at +Z and turn towards +X. The rest of the file uses the same convention,
    // so an angle can also serve as a yaw.
    const glm::vec3 p(rt::det::Sin(a) * r, 0.0f, rt::det::Cos(a) * r);
    bool free = true;
    for (const Spot& s : taken) {
      if (glm::length(s.at - p) < s.radius + radius + gap) {
        free = false;
        break;
      }
    }
    if (free) {
      // The new spot goes at the end of the list, and BuildLocation relies on that to correct its
      // radius. On failure neither the list nor `out` is touched.
      taken.push_back({p, radius});
      out = p;
      return true;
    }
  }
  return false;
}

// Height scale of the terrain beyond the disc, before noise and the distance curve reduce it. Zero
// keeps the city flat for its road and buildings.
float RimAmplitude(LocationTheme theme) {
  switch (theme) {
    case LocationTheme::Meadow: return 9.0f;
    case LocationTheme::Desert: return 7.0f;
    case LocationTheme::Snow: return 12.0f;
    case LocationTheme::Canyon: return 34.0f;
    case LocationTheme::City: return 0.0f;
  }
  return 0.0f;
}

}  // namespace

// Returns string literals, so the pointer stays valid for the whole run. These words also end the
// names in kMusicClips. A value outside the enum falls back to meadow, as it does in ThemePalette.
const char* LocationThemeName(LocationTheme theme) {
  switch (theme) {
    case LocationTheme::Meadow: return "meadow";
    case LocationTheme::Desert: return "desert";
    case LocationTheme::Snow: return "snow";
    case LocationTheme::Canyon: return "canyon";
    case LocationTheme::City: return "city";
  }
  return "meadow";
}

// The colours are matched to GroundPalette by position, so reordering its fields would swap
// colours without a compile error. The call after the switch handles values outside the enum and
// goes only one level deep.
GroundPalette ThemePalette(LocationTheme theme) {
  switch (theme) {
    case LocationTheme::Meadow:
      return {Rgb(0x84c45a), Rgb(0x71b04c), Rgb(0x5e9a45), Rgb(0xffe14d), Rgb(0x9fd8f5), Rgb(0xcfeaf5)};
    case LocationTheme::Desert:
      return {Rgb(0xe8c98a), Rgb(0xdcb676), Rgb(0xd4a866), Rgb(0x4f9a5a), Rgb(0xf5d9a8), Rgb(0xf7e3bf)};
    case LocationTheme::Snow:
      return {Rgb(0xeef4fb), Rgb(0xdde8f3), Rgb(0xc8d8ea), Rgb(0xa9dcf2), Rgb(0xbcd6ee), Rgb(0xe6eef7)};
    case LocationTheme::Canyon:
      return {Rgb(0xd9955e), Rgb(0xc98552), Rgb(0xb8643a), Rgb(0x8aa04a), Rgb(0xf2c79a), Rgb(0xf0cfa8)};
    case LocationTheme::City:
      return {Rgb(0x9ea7ad), Rgb(0x8d969c), Rgb(0x7c858c), Rgb(0xf2c230), Rgb(0xa8c8e0), Rgb(0xd0dbe3)};
  }
  return ThemePalette(LocationTheme::Meadow);
}

// A test on the ground plane: height is ignored and the edge counts as inside.
bool Footprint::Contains(glm::vec3 point) const {
  const glm::vec2 d(point.x - centre.x, point.z - centre.z);
  if (shape == Shape::Circle) return glm::dot(d, d) <= radius * radius;
  // Into the box's own axes: the inverse of Place's yaw about +Y.
  const float a = glm::radians(yawDegrees);
  // With a yaw of 90 degrees, a barrier with half extents 4 by 0.7 contains a point 3 along z (lx
  // = -3, lz = 0) but not one 3 along x (lz = 3).
  const float lx = d.x * rt::det::Cos(a) - d.y * rt::det::Sin(a);
  const float lz = d.x * rt::det::Sin(a) + d.y * rt::det::Cos(a);
  return std::abs(lx) <= halfExtents.x && std::abs(lz) <= halfExtents.y;
}

namespace {

// Flat disc of near-even triangles: ring k holds 6k corners (a hexagonal
// tiling bent round), stitched to the next ring by always advancing the corner
// with the smaller angle. Inner corners are nudged so the facets look hand cut.
Mesh BuildGround(const GroundPalette& pal, uint32_t seed, float jitter) {
  MeshBuilder b("ground");
  constexpr int kRings = 13;
  Rng rng(seed);
  std::vector<std::vector<glm::vec3>> rings(kRings + 1);
  std::vector<std::vector<float>> angles(kRings + 1);
  rings[0] = {glm::vec3(0.0f)};
  angles[0] = {0.0f};
  for (int k = 1; k <= kRings; ++k) {
    const int n = 6 * k;
    const float spacing = kGroundRadius / static_cast<float>(kRings);
    for (int i = 0; i < n; ++i) {
      float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(n);
      float r = spacing * static_cast<float>(k);
      // The outermost ring stays unjittered because BuildRim computes the same 78 corners by
      // itself; moving them here would open gaps. Inside, a quarter step each way cannot make two
      // neighbours on a ring swap order, which the stitching depends on.
      if (k < kRings) {
        a += rng.Range(-0.25f, 0.25f) * 2.0f * kPi / static_cast<float>(n);
        r += rng.Range(-0.25f, 0.25f) * spacing;
      }
      rings[k].emplace_back(rt::det::Sin(a) * r, 0.0f, rt::det::Cos(a) * r);
      // Kept unwrapped: a nudged first corner may have a slightly negative angle, and the angles
      // still rise along the ring.
      angles[k].push_back(a);
    }
  }
  // Blends the two ground colours over patches about 26 units across. Noise below 0.38 gives the
  // first colour, above 0.62 the second, and 0.5 an even mix. Each call also draws a random shade,
  // so the order of the triangles affects their colours.
  auto colour = [&](glm::vec3 c) {
    const float n = ValueNoise(c.x / 26.0f + 3.7f, c.z / 26.0f - 1.3f, seed);
    const float t = std::clamp((n - 0.38f) / 0.24f, 0.0f, 1.0f);
    return Shade(Mix(pal.ground, pal.groundAlt, t * t * (3.0f - 2.0f * t)), 1.0f + rng.Range(-jitter, jitter));
  };
  auto tri = [&](glm::vec3 p0, glm::vec3 p1, glm::vec3 p2) {
    const glm::vec3 mid = (p0 + p1 + p2) / 3.0f;
    const std::array<glm::vec3, 3> t = {p0, p1, p2};
    b.Polygon(glm::mat4(1.0f), t, mid - glm::vec3(0.0f, 1.0f, 0.0f), colour(mid));
  };
  // The centre has a single corner, so the first ring is a plain fan of six triangles.
  for (int i = 0; i < 6; ++i) tri(rings[0][0], rings[1][i], rings[1][(i + 1) % 6]);
  for (int k = 1; k < kRings; ++k) {
    const auto& in = rings[k];
    const auto& out = rings[k + 1];
    const size_t ni = in.size(), no = out.size();
    size_t i = 0, o = 0;
    // Unwrapped angles of the next corner on each ring decide which one advances.
    auto angleAt = [&](const std::vector<float>& a, size_t idx) {
      // An index past the end wraps to the start with a full turn added: on a six-corner ring,
      // index 6 is corner 0 at 2 pi more. Without the turn, the last step of the lap would compare
      // against a small angle and pick the wrong side.
      const size_t n = a.size();
      return a[idx % n] + 2.0f * kPi * static_cast<float>(idx / n);
    };
    // Each pass adds one triangle and advances one ring, so a band takes ni + no of them, such as
    // 6 + 12 = 18 between rings 1 and 2. The whole disc comes to 1014.
    while (i < ni || o < no) {
      // Once one ring has gone all the way round, only the other may advance. On equal angles the
      // inner ring goes first.
      const bool advanceOuter = i >= ni || (o < no && angleAt(angles[k + 1], o + 1) < angleAt(angles[k], i + 1));
      if (advanceOuter) {
        tri(in[i % ni], out[o % no], out[(o + 1) % no]);
        ++o;
      } else {
        tri(in[i % ni], out[o % no], in[(i + 1) % ni]);
        ++i;
      }
    }
  }
  return b.Take();
}

// Terrain from the disc's edge outward, rising with distance so the arena sits in a bowl.
void BuildRim(MeshBuilder& b, LocationTheme theme, const GroundPalette& pal, uint32_t seed) {
  constexpr int kRings = 7, kSegments = 78;  // the ground's outer ring has 78 corners: no cracks between them
  const float amp = RimAmplitude(theme);
  // Depends only on its arguments and what it captures, so neighbouring quads get identical
  // positions for a shared corner and the surface has no cracks.
  auto at = [&](int ring, int seg) {
    const float t = static_cast<float>(ring) / static_cast<float>(kRings);
    const float r = kGroundRadius + (kRimOuter - kGroundRadius) * t;
    // The modulo makes the last column reuse the first one's corners, closing the seam exactly.
    const float a = 2.0f * kPi * static_cast<float>(seg % kSegments) / static_cast<float>(kSegments);
    const glm::vec3 p(rt::det::Sin(a) * r, 0.0f, rt::det::Cos(a) * r);
    // The canyon climbs at once, the others gently. One ring out (t = 1/7) the curve gives 0.26
    // for the canyon and 0.02 elsewhere.
    float rise = theme == LocationTheme::Canyon ? rt::det::Pow(t, 0.7f) : t * t;
    // The first ring must lie at height 0 to join the flat disc.
    if (ring == 0) rise = 0.0f;
    const float n = 0.45f + 0.55f * ValueNoise(p.x / 22.0f, p.z / 22.0f, seed ^ 0x5eedU);
    return glm::vec3(p.x, amp * rise * n, p.z);
  };
  for (int ring = 0; ring < kRings; ++ring) {
    for (int seg = 0; seg < kSegments; ++seg) {
      const glm::vec3 a = at(ring, seg), c = at(ring + 1, seg + 1);
      // Both triangles share the diagonal from `a` to `c`.
      const glm::vec3 quad[2][3] = {{a, at(ring, seg + 1), c}, {a, c, at(ring + 1, seg)}};
      for (const auto& tri : quad) {
        const glm::vec3 mid = (tri[0] + tri[1] + tri[2]) / 3.0f;
        const float shade = 1.0f - 0.012f * static_cast<float>(ring) + 0.04f * (ValueNoise(mid.x / 9.0f, mid.z / 9.0f, seed) - 0.5f);
        const std::array<glm::vec3, 3> t = {tri[0], tri[1], tri[2]};
        // The first ring takes the ground's colour, so the edge of the disc does not show as a
        // line; the rim colour starts at the second.
        b.Polygon(glm::mat4(1.0f), t, mid - glm::vec3(0, 50, 0), Shade(ring == 0 ? pal.ground : pal.rim, shade));
      }
    }
  }
}

// Adds the scenery in a fixed order, recording each prop in `taken` so that later ones avoid it.
// All calls draw on the same `rng`, so adding, removing or reordering a draw changes everything
// after it.
void BuildDecor(MeshBuilder& b, LocationTheme theme, const GroundPalette& pal, Rng& rng, std::vector<Spot>& taken) {
  glm::vec3 p(0.0f);
  // `radius` bounds the prop, so nothing placed from r0 outward leans back inside r0.
  auto place = [&](int count, float r0, float r1, float radius, auto&& make) {
    // `count` is a maximum: a prop without a free spot is skipped. The inner limit allows for the
    // prop's size but the outer one bounds only its centre, so trees with r0 = 78 and radius 3.5
    // have centres from 81.5 to 150.
    for (int i = 0; i < count; ++i) {
      if (FindSpot(rng, taken, r0 + radius, r1, radius, 1.0f, p)) make(p);
    }
  };
  // Low bits on the arena floor that nothing has to drive round.
  place(36, 12.0f, 72.0f, 1.0f, [&](glm::vec3 q) {
    switch (theme) {
      case LocationTheme::Meadow:
        for (int k = 0; k < 3; ++k) {
          // Random values go into named locals because C++ does not fix the order in which
          // function arguments are evaluated. Several draws within one call could give different
          // scenery for the same seed on another compiler.
          const float dx = rng.Range(-0.6f, 0.6f), dz = rng.Range(-0.6f, 0.6f);
          const float yaw = rng.Range(0.0f, 120.0f), height = rng.Range(0.4f, 0.7f);
          b.Cone(Place(q + glm::vec3(dx, 0, dz), {0, yaw, 0}), 3, 0.25f, height, Shade(pal.groundAlt, 0.8f));
        }
        break;
      case LocationTheme::Desert:
      case LocationTheme::Canyon: {
        const float yaw = rng.Range(0.0f, 180.0f), radius = rng.Range(0.3f, 0.6f);
        b.Rock(Place(q, {0, yaw, 0}, {1.0f, 0.5f, 0.8f}), radius, 0, 0.2f, rng.Next(), Shade(pal.rim, 0.85f));
        break;
      }
      case LocationTheme::Snow: {
        const float tilt = rng.Range(-15.0f, 15.0f), yaw = rng.Range(0.0f, 90.0f), height = rng.Range(0.5f, 0.9f);
        b.Cone(Place(q, {tilt, yaw, 0}), 4, 0.3f, height, Rgb(0xbfe6f7));
        break;
      }
      case LocationTheme::City:
        b.Prism(Place(q), 10, 0.6f, 0.03f, Rgb(0x6b7076));
        break;
    }
  });
  if (theme == LocationTheme::City) {
    // Painted dashes round a plaza in the middle.
    for (int i = 0; i < 40; ++i) {
      const float a = 2.0f * kPi * static_cast<float>(i) / 40.0f;
      b.Box(Place({rt::det::Sin(a) * 45.0f, 0.01f, rt::det::Cos(a) * 45.0f}, {0, glm::degrees(a) + 90.0f, 0}),
            {3.0f, 0.02f, 0.5f}, Rgb(0xe8e4d2));
    }
  }
  // A few small props just outside the circle, the bulk further out.
  switch (theme) {
    case LocationTheme::Meadow:
      place(46, 78.0f, 150.0f, 3.5f, [&](glm::vec3 q) { detail::Tree(b, q, rng.Range(1.0f, 1.6f), rng); });
      place(30, 76.0f, 140.0f, 3.5f, [&](glm::vec3 q) { detail::Bush(b, q, rng.Range(1.0f, 1.8f), rng, Rgb(0x5aa046)); });
      place(14, 76.0f, 140.0f, 3.5f, [&](glm::vec3 q) { detail::Boulder(b, q, rng.Range(1.0f, 2.5f), rng, Rgb(0x9ea3a8)); });
      place(14, 50.0f, 94.0f, 2.2f, [&](glm::vec3 q) { detail::Flowers(b, q, rng); });
      break;
    case LocationTheme::Desert:
      place(24, 80.0f, 165.0f, 20.0f, [&](glm::vec3 q) { detail::Dune(b, q, rng.Range(1.0f, 1.8f), rng, pal.rim); });
      place(28, 76.0f, 140.0f, 1.8f, [&](glm::vec3 q) { detail::Cactus(b, q, rng.Range(0.9f, 1.5f), rng); });
      place(18, 76.0f, 150.0f, 4.0f, [&](glm::vec3 q) { detail::Boulder(b, q, rng.Range(1.0f, 3.0f), rng, Rgb(0xc98f5a)); });
      break;
    case LocationTheme::Snow:
      place(44, 77.0f, 150.0f, 3.5f, [&](glm::vec3 q) { detail::Pine(b, q, rng.Range(1.0f, 1.7f), rng, true); });
      place(16, 76.0f, 140.0f, 3.0f, [&](glm::vec3 q) {
        // Several draws are fine inside braces, which are evaluated from left to right.
        const glm::vec3 size{rng.Range(2.0f, 4.0f), rng.Range(1.5f, 3.5f), rng.Range(2.0f, 4.0f)};
        detail::IceBlock(b, q, size, rng.Range(0.0f, 90.0f), rng);
      });
      place(22, 80.0f, 165.0f, 10.0f, [&](glm::vec3 q) { detail::SnowMound(b, q, rng.Range(1.0f, 1.6f), rng); });
      break;
    case LocationTheme::Canyon:
      place(18, 82.0f, 165.0f, 9.0f, [&](glm::vec3 q) {
        // The spot radius of 9 passed to `place` matches the widest mesa drawn here; raise both
        // together.
        const float radius = rng.Range(5.0f, 9.0f), height = rng.Range(12.0f, 30.0f);
        detail::Mesa(b, q, radius, height, rng);
      });
      place(24, 76.0f, 140.0f, 4.0f, [&](glm::vec3 q) { detail::Boulder(b, q, rng.Range(1.0f, 3.0f), rng, Rgb(0xb8643a)); });
      place(18, 76.0f, 130.0f, 2.5f, [&](glm::vec3 q) { detail::Bush(b, q, rng.Range(0.7f, 1.1f), rng, pal.accent); });
      break;
    case LocationTheme::City: {
      // Street lamps ring the arena; blocks of buildings stand beyond the road.
      for (int i = 0; i < 24; ++i) {
        const float a = 2.0f * kPi * static_cast<float>(i) / 24.0f;
        // Lamps stand at fixed places 15 degrees apart, without FindSpot, so they are entered in
        // `taken` by hand. Their yaw is the outward bearing turned by half a circle.
        const glm::vec3 q(rt::det::Sin(a) * 80.0f, 0.0f, rt::det::Cos(a) * 80.0f);
        detail::StreetLamp(b, q, glm::degrees(a) + 180.0f);
        taken.push_back({q, 0.5f});
      }
      b.Ring(Place({0, 0.02f, 0}), 81.5f, 90.0f, 0.02f, 96, Rgb(0x4b5057));
      for (int i = 0; i < 48; ++i) {
        // Half a step of offset puts the marks at 3.75, 11.25 degrees and so on, never in line
        // with a lamp. Their radius of 85.75 is the middle of the road.
        const float a = 2.0f * kPi * (static_cast<float>(i) + 0.5f) / 48.0f;
        b.Box(Place({rt::det::Sin(a) * 85.75f, 0.05f, rt::det::Cos(a) * 85.75f}, {0, glm::degrees(a), 0}),
              {0.3f, 0.04f, 2.0f}, Rgb(0xf2f2e6));
      }
      // The road is not in `taken`; the inner limits keep it clear. Building centres start at 92 +
      // 10 = 102, and the containers below start at 93.5, while the road ends at 90.
      place(40, 92.0f, 170.0f, 10.0f, [&](glm::vec3 q) {
        // The bearing from the centre, used as yaw, squares each building up to the arena.
        const float yaw = glm::degrees(rt::det::Atan2(q.x, q.z));
        detail::Building(b, q, {rng.Range(8.0f, 14.0f), rng.Range(8.0f, 34.0f), rng.Range(8.0f, 14.0f)}, yaw, rng);
      });
      place(10, 90.0f, 100.0f, 3.5f, [&](glm::vec3 q) {
        const float yaw = rng.Range(0.0f, 180.0f);
        detail::Container(b, q, yaw, Rgb(rng.Value01() < 0.5f ? 0xd0523c : 0x3c7bd0));
      });
      break;
    }
  }
}

// Builds one obstacle's mesh at its place in the location, with a footprint from the same random
// sizes. Change a shape's size and its footprint together, or things will collide where nothing is
// seen.
Obstacle MakeObstacle(LocationTheme theme, glm::vec3 at, Rng& rng, int index) {
  Obstacle o;
  MeshBuilder b;
  Footprint& f = o.footprint;
  f.centre = at;
  // Index 0 takes the `else` branch: snow gives an ice block for 0, 2 and 4, and a snow boulder
  // for 1 and 3.
  const bool second = index % 2 == 1;  // alternate the theme's two kinds
  auto box = [&](glm::vec2 half, float yaw, float height) {
    f.shape = Footprint::Shape::Box;
    f.halfExtents = half;
    f.yawDegrees = yaw;
    // Half the diagonal, a circle that holds the box at any yaw; spacing uses it. A container of
    // 1.3 by 3.0 gets 3.27.
    f.radius = glm::length(half);
    f.height = height;
  };
  auto circle = [&](float radius, float height) {
    f.shape = Footprint::Shape::Circle;
    // Provisional: the circle is measured again from the mesh at the end.
    f.radius = radius;
    f.height = height;
  };
  switch (theme) {
    case LocationTheme::Meadow:
      if (second) {
        const float r = rng.Range(1.2f, 1.5f), yaw = rng.Range(0.0f, 180.0f);
        detail::HayBale(b, at, r, yaw);
        o.name = "hay_bale";
        box({r, r * 0.9f}, yaw, 2.0f * r);
      } else {
        const float r = rng.Range(2.2f, 3.2f);
        detail::Boulder(b, at, r, rng, Rgb(0x9ea3a8));
        o.name = "boulder";
        circle(r * 1.05f, r);
      }
      break;
    case LocationTheme::Desert:
      if (second) {
        const float s = rng.Range(1.4f, 1.8f), yaw = rng.Range(0.0f, 90.0f);
        detail::Crates(b, at, s, yaw, rng);
        o.name = "crates";
        box({s * 1.05f, s * 1.05f}, yaw, 2.0f * s);
      } else {
        const float r = rng.Range(2.0f, 3.0f);
        detail::Boulder(b, at, r, rng, Rgb(0xc98f5a));
        detail::Boulder(b, at + glm::vec3(0, r * 0.7f, 0), r * 0.6f, rng, Rgb(0xb97f4a));
        o.name = "rock_pile";
        circle(r * 1.05f, r * 1.5f);
      }
      break;
    case LocationTheme::Snow:
      if (second) {
        const float r = rng.Range(2.0f, 3.0f);
        detail::Boulder(b, at, r, rng, Rgb(0xe8eef6));
        o.name = "snow_boulder";
        circle(r * 1.05f, r);
      } else {
        const glm::vec3 size{rng.Range(3.0f, 5.0f), rng.Range(2.0f, 3.0f), rng.Range(2.5f, 4.0f)};
        const float yaw = rng.Range(0.0f, 90.0f);
        detail::IceBlock(b, at, size, yaw, rng);
        o.name = "ice_block";
        box({size.x * 0.5f, size.z * 0.5f}, yaw, size.y);
      }
      break;
    case LocationTheme::Canyon:
      if (second) {
        const float r = rng.Range(2.0f, 3.0f);
        detail::Boulder(b, at, r, rng, Rgb(0xb8643a));
        o.name = "boulder";
        circle(r * 1.05f, r);
      } else {
        const float r = rng.Range(2.5f, 3.5f);
        detail::Mesa(b, at, r, rng.Range(7.0f, 11.0f), rng);
        o.name = "rock_column";
        circle(r, 9.0f);
      }
      break;
    case LocationTheme::City:
      if (second) {
        const float len = rng.Range(5.0f, 8.0f), yaw = rng.Range(0.0f, 180.0f);
        detail::Barrier(b, at, len, yaw);
        o.name = "barrier";
        box({len * 0.5f, 0.7f}, yaw, 1.2f);
      } else {
        const float yaw = rng.Range(0.0f, 180.0f);
        detail::Container(b, at, yaw, Rgb(rng.Value01() < 0.5f ? 0x3ca05a : 0xe0902e));
        o.name = "container";
        box({1.3f, 3.0f}, yaw, 2.6f);
      }
      break;
  }
  o.mesh = b.Take();
  // The name depends on the kind chosen above, so it is set on the finished mesh rather than given
  // to the builder.
  o.mesh.name = o.name;
  if (f.shape == Footprint::Shape::Circle) {
    // Rocks are lumpy: measure the circle from what was built.
    float reach = 0.0f;
    // Takes the furthest vertex on the ground plane at whatever height, so an overhang widens the
    // circle too. An offset of 3 in x and 4 in z gives 5.
    for (const Vertex& v : o.mesh.vertices) {
      reach = std::max(reach, glm::length(glm::vec2(v.position.x - at.x, v.position.z - at.z)));
    }
    f.radius = reach;
  }
  return o;
}

}  // namespace

// Builds ground, obstacles and, if asked, scenery from one seed. The order matters: scenery comes
// after the obstacles on the same generator, so switching `decor` off leaves ground and obstacles
// unchanged.
LocationModel BuildLocation(LocationTheme theme, uint32_t seed, bool decor) {
  LocationModel loc;
  loc.theme = theme;
  loc.seed = seed;
  loc.palette = ThemePalette(theme);
  // Mixing in the theme gives each location its own layout even when the seed is the same.
  const uint32_t s = HashCombine(seed, static_cast<uint32_t>(theme) + 1U);
  // Paving is even; natural ground shows its facets.
  loc.ground = BuildGround(loc.palette, s, theme == LocationTheme::City ? 0.01f : 0.03f);

  Rng rng(s);
  std::vector<Spot> taken;
  // Obstacles first, so decoration keeps clear of them; never near the centre,
  // where the squad gathers, and apart so that squads can pass between them.
  const int count = 4 + rng.Int(0, 3);
  for (int i = 0; i < count; ++i) {
    glm::vec3 p(0.0f);
    // The obstacle's size is not known yet, so 4 stands in for its radius. When no spot is found
    // the location simply has fewer obstacles.
    if (!FindSpot(rng, taken, 22.0f, 62.0f, 4.0f, 10.0f, p)) break;
    loc.obstacles.push_back(MakeObstacle(theme, p, rng, i));
    // Swaps the assumed 4 for the built size, so later spots respect the real one. After a boulder
    // of radius 3, the next obstacle's centre is at least 3 + 4 + 10 = 17 away.
    taken.back().radius = loc.obstacles.back().footprint.radius;
  }

  if (!decor) return loc;
  MeshBuilder scenery("decor");
  BuildRim(scenery, theme, loc.palette, s);
  BuildDecor(scenery, theme, loc.palette, rng, taken);
  // Last, so that it draws on a generator the rest has finished with.
  detail::ArenaFloor(scenery, theme, loc.palette, rng);
  loc.decor = scenery.Take();
  return loc;
}

// Converts the ground mesh alone into plain coordinates and triangle indices; obstacles and
// scenery are left out. Vertices at the same place are merged, so neighbouring triangles share
// corners and count as connected.
WalkableGeometry GroundGeometry(const LocationModel& location) {
  WalkableGeometry g;
  std::map<std::tuple<long, long, long>, int> welded;
  for (uint32_t i : location.ground.indices) {
    const glm::vec3 p = location.ground.vertices[i].position;
    // Rounds to thousandths, as floats make poor keys when compared exactly: 12.3456 becomes
    // 12346.
    const auto key = std::make_tuple(std::lround(p.x * 1000.0f), std::lround(p.y * 1000.0f), std::lround(p.z * 1000.0f));
    // The candidate index is the number of points stored so far: nine floats make the next point
    // number 3. If the key exists, emplace keeps the old entry and its index is used.
    auto [it, added] = welded.emplace(key, static_cast<int>(g.vertices.size() / 3));
    if (added) g.vertices.insert(g.vertices.end(), {p.x, p.y, p.z});
    // One index out for each index in, so the triangles keep their order and winding.
    g.triangles.push_back(it->second);
  }
  return g;
}

}  // namespace art
