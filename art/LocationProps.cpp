/*
 * Assembles scenery out of MeshBuilder primitives, each function appending to the builder it is
 * handed and keeping nothing between calls. Parts are placed relative to `at`, whose y is ground
 * level. Variation comes from the caller's Rng, which runs on from one piece to the next, so
 * adding, removing or reordering a draw changes whatever is built after it. Draws that would
 * otherwise meet in one argument list go into named locals first: C++ leaves argument order
 * unspecified, and the same seed has to give the same location. StreetLamp, Container, Barrier and
 * HayBale take no Rng and leave the stream where it was.
 */
#include "art/LocationProps.h"

#include <algorithm>
#include <cmath>

namespace art::detail {
namespace {

// One draw scales red, green and blue alike, so brightness moves and hue stays, apart from
// channels that Shade clamps. The default amount gives factors from 0.92 to 1.08.
glm::vec4 Vary(glm::vec4 c, Rng& rng, float amount = 0.08f) { return Shade(c, 1.0f + rng.Range(-amount, amount)); }

}  // namespace

void Tree(MeshBuilder& b, glm::vec3 at, float s, Rng& rng) {
  const float trunk = rng.Range(1.6f, 2.4f) * s;
  // A six-sided trunk looks the same again after 60 degrees, so this range covers every distinct
  // turn.
  const float trunkYaw = rng.Range(0.0f, 60.0f);
  b.Prism(Place(at, {0, trunkYaw, 0}), 6, 0.35f * s, trunk, Vary(Rgb(0x7a5230), rng), 0.25f * s);
  const glm::vec4 leaf = Vary(Rgb(rng.Value01() < 0.5f ? 0x4f9a3a : 0x63a83f), rng);
  const float crownYaw = rng.Range(0.0f, 90.0f);
  b.Rock(Place(at + glm::vec3(0, trunk + 1.5f * s, 0), {0, crownYaw, 0}, {1.0f, 0.9f, 1.0f}), 1.9f * s, 0, 0.18f,
         rng.Next(), leaf);
  // The second clump takes its shape seed only when it is built, so trees differ in how many draws
  // they use up.
  if (rng.Value01() < 0.6f) {
    b.Rock(Place(at + glm::vec3(0.8f * s, trunk + 0.9f * s, 0.5f * s)), 1.2f * s, 0, 0.15f, rng.Next(),
           Shade(leaf, 1.1f));
  }
}

void Pine(MeshBuilder& b, glm::vec3 at, float s, Rng& rng, bool snowy) {
  b.Prism(Place(at), 5, 0.3f * s, 1.4f * s, Vary(Rgb(0x6b4a2e), rng));
  const glm::vec4 needles = Vary(Rgb(0x2f6b45), rng);
  const float yaw = rng.Range(0.0f, 72.0f);
  for (int i = 0; i < 3; ++i) {
    // Tiers start at 1.0, 2.5 and 4.0 times s and are 2.4 s tall, so each runs 0.9 s into the
    // next. The lowest also swallows the top of the 1.4 s trunk.
    const float y = (1.0f + 1.5f * static_cast<float>(i)) * s;
    const float r = (2.0f - 0.5f * static_cast<float>(i)) * s;
    b.Cone(Place(at + glm::vec3(0, y, 0), {0, yaw + 20.0f * i, 0}), 7, r, 2.4f * s, Shade(needles, 1.0f + 0.06f * i));
    if (snowy) {
      // The cap starts halfway up the tier, where the cone has narrowed to 0.5 r. Its 0.52 r base
      // and slightly higher tip keep it just outside the needles, and sharing the tier's yaw lines
      // up the seven facets.
      b.Cone(Place(at + glm::vec3(0, y + 1.2f * s, 0), {0, yaw + 20.0f * i, 0}), 7, r * 0.52f, 1.25f * s,
             Rgb(0xf4f8ff));
    }
  }
}

void Bush(MeshBuilder& b, glm::vec3 at, float s, Rng& rng, glm::vec4 color) {
  const int n = rng.Int(2, 4);
  for (int i = 0; i < n; ++i) {
    // Braces evaluate left to right, so these two draws have a fixed order that a parenthesised
    // constructor call would not give.
    const glm::vec3 off{rng.Range(-0.8f, 0.8f) * s, 0.0f, rng.Range(-0.8f, 0.8f) * s};
    const float r = rng.Range(0.6f, 1.0f) * s;
    const uint32_t shape = rng.Next();
    b.Rock(Place(at + off + glm::vec3(0, r * 0.6f, 0), {}, {1.0f, 0.8f, 1.0f}), r, 0, 0.2f, shape, Vary(color, rng));
  }
}

void Boulder(MeshBuilder& b, glm::vec3 at, float radius, Rng& rng, glm::vec4 color) {
  const glm::vec3 squash{1.0f, rng.Range(0.55f, 0.8f), rng.Range(0.8f, 1.1f)};
  const float yaw = rng.Range(0.0f, 360.0f);
  const uint32_t shape = rng.Next();
  // The centre sits at 0.55 of the vertical semi-axis, which buries the rest. Radius 2 with
  // squash.y 0.7 has a semi-axis of 1.4 and a centre at 0.77, leaving about 0.63 underground
  // before roughness.
  b.Rock(Place(at + glm::vec3(0, radius * squash.y * 0.55f, 0), {0, yaw, 0}, squash), radius, 1, 0.22f, shape,
         Vary(color, rng));
}

void Flowers(MeshBuilder& b, glm::vec3 at, Rng& rng) {
  static constexpr int kColours[] = {0xffe14d, 0xff6f91, 0xffffff, 0xb48cff};
  const int n = rng.Int(3, 7);
  for (int i = 0; i < n; ++i) {
    const glm::vec3 p = at + glm::vec3{rng.Range(-1.5f, 1.5f), 0.0f, rng.Range(-1.5f, 1.5f)};
    b.Prism(Place(p), 3, 0.05f, 0.45f, Rgb(0x3e8a35));
    const float yaw = rng.Range(0.0f, 72.0f);
    // The call passes 4 for a table of four colours, so the lookup relies on Int leaving out its
    // upper bound.
    b.Prism(Place(p + glm::vec3(0, 0.45f, 0), {0, yaw, 0}), 5, 0.2f, 0.1f, Rgb(kColours[rng.Int(0, 4)]));
  }
}

void Cactus(MeshBuilder& b, glm::vec3 at, float s, Rng& rng) {
  const glm::vec4 green = Vary(Rgb(0x4f9a5a), rng);
  const float h = rng.Range(2.5f, 4.0f) * s;
  b.Prism(Place(at), 6, 0.35f * s, h, green, 0.3f * s);
  const int arms = rng.Int(1, 3);
  for (int i = 0; i < arms; ++i) {
    // The first arm points along +X and any later one along -X. The -90 degree roll below is what
    // turns a prism's +Y axis to +X.
    const float side = i == 0 ? 1.0f : -1.0f;
    const float y = h * rng.Range(0.35f, 0.6f);
    const float len = rng.Range(0.6f, 0.9f) * s;
    b.Prism(Place(at + glm::vec3(0, y, 0), {0, 0, side > 0 ? -90.0f : 90.0f}), 6, 0.2f * s, len, green);
    // The upright part starts at the far end of the arm and 0.1 s below its axis, so the two
    // prisms overlap at the elbow.
    b.Prism(Place(at + glm::vec3(side * len, y - 0.1f * s, 0)), 6, 0.2f * s, rng.Range(0.7f, 1.2f) * s, green,
            0.17f * s);
  }
}

void Dune(MeshBuilder& b, glm::vec3 at, float s, Rng& rng, glm::vec4 color) {
  const glm::vec3 scale{rng.Range(7.0f, 12.0f) * s, rng.Range(1.5f, 3.0f) * s, rng.Range(4.0f, 6.0f) * s};
  const float yaw = rng.Range(0.0f, 180.0f);
  const uint32_t shape = rng.Next();
  // A unit rock centred on the ground makes `scale` the semi-axes: the upper half shows as the
  // dune and the lower half is buried.
  b.Rock(Place(at, {0, yaw, 0}, scale), 1.0f, 1, 0.08f, shape, Vary(color, rng, 0.05f));
}

void IceBlock(MeshBuilder& b, glm::vec3 at, glm::vec3 size, float yaw, Rng& rng) {
  const glm::vec4 ice = Vary(Rgb(0xa9dcf2), rng, 0.05f);
  b.Box(Place(at + glm::vec3(0, size.y * 0.5f, 0), {0, yaw, 0}), size, ice, std::min(size.x, size.z) * 0.12f);
  // Multiplying by zero and adding 0.2 fixes the snow slab's thickness whatever the block's
  // height. Centred 0.1 above the top, it rests on the ice.
  b.Box(Place(at + glm::vec3(0, size.y + 0.1f, 0), {0, yaw, 0}), size * glm::vec3(0.9f, 0.0f, 0.9f) + glm::vec3(0, 0.2f, 0),
        Rgb(0xf4f8ff), 0.08f);
}

void SnowMound(MeshBuilder& b, glm::vec3 at, float s, Rng& rng) {
  const glm::vec3 scale{rng.Range(3.0f, 6.0f) * s, rng.Range(1.0f, 2.2f) * s, rng.Range(3.0f, 5.0f) * s};
  const float yaw = rng.Range(0.0f, 180.0f);
  const uint32_t shape = rng.Next();
  b.Rock(Place(at, {0, yaw, 0}, scale), 1.0f, 1, 0.1f, shape, Vary(Rgb(0xeef4fb), rng, 0.03f));
}

void Mesa(MeshBuilder& b, glm::vec3 at, float radius, float height, Rng& rng) {
  // Bands of rock, each a little narrower: layered sandstone.
  static constexpr int kLayers[] = {0xc2673a, 0xd9844a, 0xb85a34, 0xe0a064};
  // About one band per 4 units, rounded down but at least two: height 20 gives five bands of 4,
  // height 11 gives two of 5.5.
  const int layers = std::max(2, static_cast<int>(height / 4.0f));
  const int sides = rng.Int(6, 9);
  const float yaw = rng.Range(0.0f, 60.0f);
  float r = radius, y = 0.0f;
  const float step = height / static_cast<float>(layers);
  for (int i = 0; i < layers; ++i) {
    const float top = r * rng.Range(0.86f, 0.96f);
    // The top radius of one band becomes the base of the next, so the narrowing compounds: five
    // bands end at 0.47 to 0.82 of the starting radius.
    b.Prism(Place(at + glm::vec3(0, y, 0), {0, yaw + rng.Range(-8.0f, 8.0f), 0}), sides, r, step, Rgb(kLayers[i % 4]),
            top);
    y += step;
    r = top;
  }
}

void Building(MeshBuilder& b, glm::vec3 at, glm::vec3 size, float yaw, Rng& rng) {
  static constexpr int kWalls[] = {0xd9d2c5, 0xb9c4cf, 0xe3b98f, 0x9fb3c8, 0xcfa6a0};
  const glm::vec4 wall = Vary(Rgb(kWalls[rng.Int(0, 5)]), rng, 0.05f);
  const glm::mat4 base = Place(at, {0, yaw, 0});
  b.Box(base * Place({0, size.y * 0.5f, 0}), size, wall, 0.2f);
  b.Box(base * Place({0, size.y + 0.2f, 0}), {size.x + 0.4f, 0.4f, size.z + 0.4f}, Shade(wall, 0.75f), 0.1f);
  // Window rows on all four faces, lit here and there.
  const glm::vec4 glass = Rgb(0x41546b), lit = Rgb(0xffe7a3);
  // Height 12 gives (12 - 2) / 3, cut to 3 floors, with window centres at 2.5, 5.5 and 8.5. Low
  // buildings still get one row.
  const int floors = std::max(1, static_cast<int>((size.y - 2.0f) / 3.0f));
  for (int f = 0; f < floors; ++f) {
    const float y = 2.5f + 3.0f * static_cast<float>(f);
    for (int face = 0; face < 4; ++face) {
      const float across = (face % 2 == 0) ? size.x : size.z;
      const float depth = (face % 2 == 0) ? size.z : size.x;
      const int windows = std::max(1, static_cast<int>(across / 3.0f));
      for (int w = 0; w < windows; ++w) {
        // Centres the windows in equal slots across the face. A 10 wide face has three, at -3.33,
        // 0 and 3.33.
        const float u = (static_cast<float>(w) + 0.5f) / static_cast<float>(windows) * across - across * 0.5f;
        const glm::mat4 faceXf = base * Place({0, 0, 0}, {0, 90.0f * face, 0});
        // The pane is 0.12 thick and centred 0.02 outside the wall, so 0.08 stands proud and the
        // rest is sunk in. Each pane costs one draw, so a building's size affects the stream.
        b.Box(faceXf * Place({u, y, depth * 0.5f + 0.02f}), {1.4f, 1.6f, 0.12f}, rng.Value01() < 0.2f ? lit : glass);
      }
    }
  }
  if (rng.Value01() < 0.6f) {
    b.Box(base * Place({size.x * 0.2f, size.y + 0.9f, -size.z * 0.15f}), {2.0f, 1.2f, 1.6f}, Rgb(0x8d969e), 0.1f);
  }
}

void StreetLamp(MeshBuilder& b, glm::vec3 at, float yaw) {
  const glm::mat4 base = Place(at, {0, yaw, 0});
  b.Prism(base, 6, 0.15f, 5.0f, Rgb(0x4a4f57));
  b.Box(base * Place({0, 5.0f, 0.5f}), {0.2f, 0.2f, 1.2f}, Rgb(0x4a4f57));
  b.Box(base * Place({0, 4.85f, 1.0f}), {0.5f, 0.2f, 0.6f}, Rgb(0xfff1b8));
}

void Container(MeshBuilder& b, glm::vec3 at, float yaw, glm::vec4 color) {
  const glm::mat4 base = Place(at, {0, yaw, 0});
  b.Box(base * Place({0, 1.3f, 0}), {2.5f, 2.6f, 6.0f}, color, 0.08f);
  // Ribs along the long sides.
  for (int i = 0; i < 7; ++i) {
    // Seven ribs from -2.7 to 2.7. At 2.58 wide against the body's 2.5, they stick out 0.04 on
    // each side.
    const float z = -2.7f + 0.9f * static_cast<float>(i);
    b.Box(base * Place({0, 1.3f, z}), {2.58f, 2.3f, 0.18f}, Shade(color, 0.85f));
  }
}

void Barrier(MeshBuilder& b, glm::vec3 at, float length, float yaw) {
  const glm::mat4 base = Place(at, {0, yaw, 0});
  b.Wedge(base * Place({0, 0.5f, 0.35f}, {0, 180, 0}), {length, 1.0f, 0.7f}, Rgb(0xb8b8b0));
  b.Wedge(base * Place({0, 0.5f, -0.35f}), {length, 1.0f, 0.7f}, Rgb(0xb8b8b0));
  b.Box(base * Place({0, 1.1f, 0}), {length, 0.2f, 0.3f}, Rgb(0xf2c230));
}

void HayBale(MeshBuilder& b, glm::vec3 at, float radius, float yaw) {
  // The 90 degree pitch lays the prism's axis level. The inner shift of -0.9 radius centres its
  // 1.8 radius length on `at`, and lifting by the radius puts its lowest corner on the ground.
  b.Prism(Place(at + glm::vec3(0, radius, 0), {90, yaw, 0}) * Place({0, -radius * 0.9f, 0}), 10, radius,
          radius * 1.8f, Rgb(0xe0c066));
  b.Ring(Place(at + glm::vec3(0, radius, 0), {90, yaw, 0}) * Place({0, -0.05f, 0}), radius * 0.98f, radius * 1.02f,
         0.1f, 10, Rgb(0xb89440));
}

void Crates(MeshBuilder& b, glm::vec3 at, float size, float yaw, Rng& rng) {
  const glm::vec4 wood = Rgb(0xb07b45);
  const glm::mat4 base = Place(at, {0, yaw, 0});
  // Centres are 1.04 sizes apart, leaving a gap of 0.04 size between crates before their small
  // random turns.
  const glm::vec3 slots[] = {{-0.52f, 0, -0.52f}, {0.52f, 0, -0.52f}, {-0.52f, 0, 0.52f}, {0.52f, 0, 0.52f}};
  for (const glm::vec3& s : slots) {
    const float turn = rng.Range(-6.0f, 6.0f);
    b.Box(base * Place(s * size + glm::vec3(0, size * 0.5f, 0), {0, turn, 0}), glm::vec3(size), Vary(wood, rng),
          size * 0.08f);
  }
  const float topYaw = rng.Range(20.0f, 40.0f);
  b.Box(base * Place({0, size * 1.5f, 0}, {0, topYaw, 0}), glm::vec3(size), Vary(wood, rng), size * 0.08f);
}

}  // namespace art::detail
