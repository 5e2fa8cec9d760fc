// Tank: hull and tracks, a turret on top, barrels in front of the turret.
// Authored one unit long (z from -0.5 to 0.5); details are added in level order.
#include <algorithm>
#include <vector>

#include "art/Noise.h"
#include "art/UnitModelsInternal.h"

namespace art::detail {
namespace {

constexpr int kRustHex = 0x8a4a22;

struct TankColours {
  glm::vec4 hull, hullDark, track, wheel, hub, accent, barrel, rust;
};

// What each level adds (a level keeps what the ones below it have):
//   1 hull, four road wheels, a round turret and one short gun
//   2 a bright band round the turret, headlamps, a commander's hatch, a muzzle brake
//   3 armour skirts along the tracks
//   4 a roof machine gun on the hatch and a whip antenna
//   5 a twin barrel and a fifth road wheel
//   6 armour plates on the turret's cheeks and exhaust stacks at the back
//   7 wide tracks with bigger skirts and a thick glacis plate
//   8 a rocket pod on the turret's left
//   9 a small bow turret with its own gun, and a dozer blade
//  10 a triple barrel, gold trim and a star on the turret
struct TrackLayout {
  float x, width;
};

TrackLayout TrackFor(int details) { return details >= 7 ? TrackLayout{0.37f, 0.27f} : TrackLayout{0.34f, 0.2f}; }

void Tracks(MeshBuilder& b, const TankColours& c, int details, bool battered, Rng& rng) {
  const int wheels = details >= 5 ? 5 : 4;
  const TrackLayout t = TrackFor(details);
  for (float side : {-1.0f, 1.0f}) {
    const float x = side * t.x;
    b.Box(Place({x, 0.1f, 0.0f}), {t.width, 0.19f, 1.0f}, c.track, 0.05f);
    // Tread blocks on the top run give the track its rhythm.
    for (int i = 0; i < 7; ++i) {
      b.Box(Place({x, 0.195f, -0.42f + i * 0.14f}), {t.width - 0.02f, 0.012f, 0.05f}, Shade(c.track, 0.8f));
    }
    for (int i = 0; i < wheels; ++i) {
      const float z = -0.36f + 0.72f * static_cast<float>(i) / static_cast<float>(wheels - 1);
      b.Prism(AlongX({x + side * (t.width * 0.5f - 0.005f), 0.085f, z}, side), 8, 0.07f, 0.02f, c.wheel);
      b.Prism(AlongX({x + side * (t.width * 0.5f + 0.01f), 0.085f, z}, side), 6, 0.028f, 0.012f, c.hub);
    }
    // Skirts come in three plates so a battered tank can miss one.
    if (details >= 3) {
      const float skirtX = side * (t.x + t.width * 0.5f + 0.015f);
      const float height = details >= 7 ? 0.12f : 0.085f;
      for (int k = 0; k < 3; ++k) {
        if (battered && rng.Value01() < 0.3f) continue;
        const float tilt = battered ? rng.Range(-6.0f, 6.0f) : 0.0f;
        b.Box(Place({skirtX, 0.15f + height * 0.1f, -0.32f + k * 0.32f}, {tilt, 0, 0}), {0.024f, height, 0.3f}, c.hull,
              0.008f);
        if (details >= 7 && !battered) {
          b.Box(Place({skirtX + side * 0.013f, 0.17f, -0.32f + k * 0.32f}), {0.004f, 0.03f, 0.26f}, c.accent);
        }
      }
    }
  }
}

void Hull(MeshBuilder& b, const TankColours& c, int details, bool battered, Rng& rng) {
  const float width = details >= 7 ? 0.68f : 0.62f;
  const float sideX = TrackFor(details).x;
  b.Box(Place({0.0f, 0.25f, -0.04f}), {width, 0.14f, 0.84f}, c.hull, 0.03f);
  b.Wedge(Place({0.0f, 0.25f, 0.46f}), {width, 0.14f, 0.16f}, c.hull);
  b.Box(Place({0.0f, 0.21f, -0.47f}), {width - 0.06f, 0.07f, 0.04f}, c.hullDark, 0.01f);
  for (float side : {-1.0f, 1.0f}) {
    b.Box(Place({side * sideX, 0.215f, 0.0f}), {TrackFor(details).width + 0.04f, 0.025f, 1.02f}, c.hullDark, 0.008f);
  }
  if (details >= 2 && !battered) {
    for (float side : {-1.0f, 1.0f}) b.Box(Place({side * 0.22f, 0.29f, 0.43f}), {0.07f, 0.04f, 0.03f}, c.accent);
  } else if (details >= 2) {
    // One lamp left, the other knocked off.
    b.Box(Place({0.22f, 0.29f, 0.43f}), {0.06f, 0.035f, 0.03f}, Shade(c.accent, 0.6f));
  }
  if (details >= 6) {
    for (float side : {-1.0f, 1.0f}) {
      b.Prism(Place({side * 0.2f, 0.31f, -0.42f}), 6, 0.03f, 0.09f, Shade(c.barrel, 0.7f));
    }
  }
  if (details >= 7) {
    // The glacis: a thick plate over the nose.
    b.Box(Place({0.0f, 0.3f, 0.38f}, {-18, 0, 0}), {width - 0.1f, 0.03f, 0.16f}, c.hullDark, 0.01f);
  }
  if (details >= 9) {
    b.Box(Place({0.0f, 0.13f, 0.5f}, {-25, 0, 0}), {width + 0.08f, 0.13f, 0.02f}, c.barrel, 0.006f);
    for (float side : {-1.0f, 1.0f}) {
      b.Box(Place({side * 0.3f, 0.2f, 0.45f}), {0.03f, 0.04f, 0.1f}, c.barrel);
    }
  }
  if (details >= 10) {
    for (float side : {-1.0f, 1.0f}) {
      b.Box(Place({side * (width * 0.5f + 0.004f), 0.27f, -0.04f}), {0.008f, 0.03f, 0.74f}, c.accent);
    }
  }
  if (battered) {
    const int patches = 3 + details / 3;
    for (int i = 0; i < patches; ++i) {
      const float w = rng.Range(0.08f, 0.2f), d = rng.Range(0.06f, 0.14f);
      if (i % 2 == 0) {
        const glm::vec3 at{rng.Range(-0.22f, 0.22f), 0.322f, rng.Range(-0.38f, 0.3f)};
        b.Box(Place(at, {0, rng.Range(0.0f, 90.0f), 0}), {w, 0.006f, d}, c.rust);
      } else {
        const float side = rng.Value01() < 0.5f ? -1.0f : 1.0f;
        b.Box(Place({side * (width * 0.5f + 0.002f), rng.Range(0.21f, 0.28f), rng.Range(-0.35f, 0.3f)}),
              {0.006f, 0.05f, w}, c.rust);
      }
    }
  }
}

// The small bow turret of a fortress tank, on the front deck beside the driver.
void BowTurret(MeshBuilder& b, const TankColours& c) {
  b.Prism(Place({-0.2f, 0.32f, 0.3f}), 6, 0.075f, 0.06f, c.hullDark, 0.06f);
  b.Prism(AlongZ({-0.2f, 0.35f, 0.33f}), 6, 0.013f, 0.17f, c.barrel);
}

float TurretRadius(int level) { return 0.2f + 0.006f * static_cast<float>(level); }

void Turret(MeshBuilder& b, const TankColours& c, int level, int details, bool battered, Rng& rng) {
  const float r = TurretRadius(level);
  b.Prism(Place({0, 0, 0}, {0, 22.5f, 0}, {1.0f, 1.0f, 1.15f}), 8, r, 0.12f, c.hull, r * 0.82f);
  b.Box(Place({0.0f, 0.06f, r * 1.05f}), {0.18f, 0.09f, 0.08f}, c.hullDark, 0.015f);
  b.Box(Place({0.0f, 0.06f, -r * 1.12f}), {0.22f, 0.06f, 0.06f}, c.hullDark, 0.01f);
  if (details >= 2 && !battered) {
    // The band: a level-2 tank reads apart from a level-1 one at a glance.
    b.Prism(Place({0, 0.045f, 0}, {0, 22.5f, 0}, {1.0f, 1.0f, 1.15f}), 8, r * 0.955f + 0.012f, 0.035f, c.accent,
            r * 0.9f + 0.012f);
  }
  if (details >= 2) {
    b.Prism(Place({-0.08f, 0.12f, -0.05f}), 8, 0.065f, 0.035f, Shade(c.hull, 1.12f));
  } else {
    b.Prism(Place({-0.07f, 0.12f, -0.05f}), 8, 0.05f, 0.015f, Shade(c.hull, 1.1f));
  }
  if (details >= 4) {
    const float bend = battered ? rng.Range(12.0f, 25.0f) : 0.0f;
    const glm::mat4 base = Place({0.13f, 0.12f, -0.15f}, {-bend, 0, 0});
    b.Prism(base, 4, 0.009f, 0.24f, c.barrel);
    b.Sphere(base * Place({0, 0.24f, 0}), 0.02f, 0, c.accent);
    // Roof machine gun on the hatch.
    b.Box(Place({-0.08f, 0.175f, -0.03f}), {0.05f, 0.04f, 0.07f}, c.hullDark, 0.008f);
    b.Prism(AlongZ({-0.08f, 0.18f, 0.0f}), 6, 0.011f, 0.15f, c.barrel);
  }
  if (details >= 6) {
    for (float side : {-1.0f, 1.0f}) {
      b.Box(Place({side * (r + 0.01f), 0.06f, 0.03f}, {0, side * 8.0f, 0}), {0.045f, 0.1f, 0.26f}, c.hullDark, 0.01f);
    }
  }
  if (details >= 8) {
    const glm::mat4 pod = Place({-(r + 0.085f), 0.1f, -0.02f});
    b.Box(pod, {0.09f, 0.09f, 0.2f}, c.barrel, 0.015f);
    for (int i = 0; i < 4; ++i) {
      const glm::vec3 p(i % 2 == 0 ? -0.02f : 0.02f, i < 2 ? -0.02f : 0.02f, 0.1f);
      b.Cone(pod * AlongZ(p), 6, 0.015f, 0.035f, c.accent);
    }
  }
  if (details >= 10) {
    b.Prism(Place({0.06f, 0.12f, 0.04f}), 5, 0.06f, 0.01f, c.accent);
    b.Box(Place({0.13f + 0.04f, 0.33f, -0.15f}), {0.08f, 0.05f, 0.004f}, c.accent);
  }
}

// Barrels point along +Z from the mantlet; the part's origin is the recoil pivot.
void Barrels(MeshBuilder& b, UnitModel& model, const TankColours& c, int level, int details) {
  const float len = 0.34f + 0.025f * static_cast<float>(level) + (details >= 4 ? 0.04f : 0.0f);
  const float r = 0.026f + 0.0012f * static_cast<float>(level);
  const float gap = r * 2.3f;
  std::vector<float> offsets{0.0f};
  if (details >= 10) {
    offsets = {-gap, 0.0f, gap};
  } else if (details >= 5) {
    offsets = {-gap * 0.6f, gap * 0.6f};
  }
  if (details >= 5) b.Box(Place({0.0f, 0.0f, 0.03f}), {gap * 2.0f + r * 3.0f, r * 3.2f, 0.07f}, Shade(c.barrel, 0.85f), 0.01f);
  for (float x : offsets) {
    b.Prism(AlongZ({x, 0.0f, 0.0f}), 8, r, len, c.barrel);
    b.Prism(AlongZ({x, 0.0f, 0.0f}), 8, r * 1.3f, len * 0.28f, Shade(c.barrel, 1.15f));
    float tip = len;
    if (details >= 2) {
      b.Box(Place({x, 0.0f, len + 0.03f}), {r * 2.6f, r * 2.2f, 0.06f}, Shade(c.barrel, 0.8f), 0.008f);
      tip += 0.06f;
    }
    model.anchors.push_back({"muzzle", "barrel", {x, 0.0f, tip}});
  }
}

}  // namespace

UnitModel BuildTank(const UnitLook& look, bool battered) {
  const int d = look.details;
  TankColours c;
  c.hull = look.primary;
  c.hullDark = Shade(look.primary, 0.8f);
  c.track = look.secondary;
  c.wheel = Shade(look.secondary, 1.3f);
  c.hub = look.accent;
  c.accent = look.accent;
  c.barrel = Mix(look.secondary, look.primary, 0.35f);
  c.rust = Mix(Rgb(kRustHex), look.primary, 0.1f);
  if (battered) c.track = Mix(c.track, Rgb(0x5a4330), 0.4f);  // dried mud
  Rng rng(look.seed);
  UnitModel model;

  MeshBuilder body({}, look.detail);
  Tracks(body, c, d, battered, rng);
  Hull(body, c, d, battered, rng);
  if (d >= 9) BowTurret(body, c);
  // Dents change the light on a face by a degree or so: nothing a far model shows.
  const bool dented = battered && look.detail == Detail::Full;
  if (dented) Dent(body.mesh(), 0.006f, look.seed);
  AddPart(model, "body", "", glm::vec3(0.0f), std::move(body));

  const glm::vec3 turretPivot(0.0f, 0.32f, -0.06f);
  MeshBuilder turret({}, look.detail);
  Turret(turret, c, look.level, d, battered, rng);
  if (dented) Dent(turret.mesh(), 0.005f, look.seed + 1);
  AddPart(model, "turret", "body", turretPivot, std::move(turret));

  const float r = TurretRadius(look.level);
  MeshBuilder barrel({}, look.detail);
  Barrels(barrel, model, c, look.level, d);
  AddPart(model, "barrel", "turret", {0.0f, 0.06f, r * 1.05f + 0.03f}, std::move(barrel));
  model.anchors.push_back({"centre", "body", {0.0f, 0.25f, 0.0f}});
  model.anchors.push_back({"top", "body", {0.0f, 0.6f, 0.0f}});
  return model;
}

}  // namespace art::detail
