// Helicopter: fuselage with a glass bubble, tail boom, skids, stub wings with
// pods; main rotor, tail rotor and chin guns as their own parts.
// Authored one unit long (nose near z = 0.45, tail near z = -0.6), skids on y = 0.
#include <algorithm>
#include <vector>

#include "art/UnitModelsInternal.h"

namespace art::detail {
namespace {

struct HeliColours {
  glm::vec4 body, bodyDark, glass, metal, blade, accent;
};

void Pod(MeshBuilder& b, glm::vec3 at, float radius, float length, const HeliColours& c) {
  b.Prism(AlongZ(at - glm::vec3(0, 0, length * 0.5f)), 8, radius, length, c.metal);
  b.Cone(AlongZ(at + glm::vec3(0, 0, length * 0.5f)), 8, radius, radius * 1.6f, c.accent);
  b.Box(Place(at + glm::vec3(0, radius + 0.008f, 0)), {0.012f, 0.02f, length * 0.6f}, c.metal);
}

// What each level adds (a level keeps what the ones below it have):
//   1 fuselage with a glass bubble, tail boom, skids, a two-blade rotor, one light gun
//   2 bands round the tail boom, navigation lights, bright blade tips, a third blade
//   3 stub wings with a rocket pod under each
//   4 a sensor ball under the nose, a fourth blade, longer pods
//   5 twin guns, engine intakes, a three-blade tail rotor
//   6 armour panels on the cabin's flanks, exhausts, end plates on the tail plane
//   7 a fifth blade and missile rails at the wing tips
//   8 a second pod on every pylon
//   9 a triple gun and a radar dome on the mast
//  10 gold trim, a stripe along the back and a bright tail fin
void Body(MeshBuilder& b, UnitModel& model, const HeliColours& c, int level, int details) {
  b.Sphere(Place({0.0f, 0.36f, 0.1f}, {}, {0.29f, 0.26f, 0.37f}), 1.0f, 1, c.body);
  b.Sphere(Place({0.0f, 0.45f, 0.29f}, {}, {0.17f, 0.13f, 0.17f}), 1.0f, 1, c.glass);
  b.Box(Place({0.0f, 0.56f, -0.06f}), {0.2f, 0.1f, 0.3f}, c.bodyDark, 0.04f);
  b.Prism(Place({0.0f, 0.6f, 0.0f}), 6, 0.03f, 0.1f, c.metal);
  b.Prism(AlongMinusZ({0.0f, 0.42f, -0.16f}), 6, 0.075f, 0.46f, c.body, 0.035f);
  b.Box(Place({0.0f, 0.51f, -0.6f}, {-15, 0, 0}), {0.025f, 0.2f, 0.1f}, details >= 10 ? c.accent : c.body, 0.008f);
  b.Box(Place({0.0f, 0.43f, -0.54f}), {0.26f, 0.018f, 0.07f}, c.bodyDark, 0.005f);
  for (float side : {-1.0f, 1.0f}) {
    b.Prism(AlongZ({side * 0.18f, 0.022f, -0.24f}), 6, 0.018f, 0.5f, c.metal);
    b.Prism(Place({side * 0.18f, 0.022f, 0.26f}, {60, 0, 0}), 6, 0.018f, 0.07f, c.metal);
    for (float z : {-0.12f, 0.14f}) {
      b.Box(Place({side * 0.155f, 0.11f, z}, {0, 0, side * 18.0f}), {0.02f, 0.19f, 0.025f}, c.metal);
    }
  }
  if (details >= 2) {
    b.Sphere(Place({0.13f, 0.43f, -0.54f}), 0.018f, 0, Rgb(0x52e36b));
    b.Sphere(Place({-0.13f, 0.43f, -0.54f}), 0.018f, 0, Rgb(0xf04a3a));
    // Bands round the boom: the first thing that tells a level 2 from a level 1.
    for (float z : {-0.27f, -0.4f}) {
      // A touch wider than the tapering boom where the band starts.
      const float boom = 0.075f - 0.087f * (-0.16f - z);
      b.Prism(AlongMinusZ({0.0f, 0.42f, z}), 6, boom + 0.008f, 0.06f, c.accent, boom + 0.003f);
    }
  }
  if (details >= 3) {
    b.Box(Place({0.0f, 0.3f, 0.04f}), {0.62f, 0.022f, 0.1f}, c.bodyDark, 0.006f);
    const float radius = 0.028f + 0.0025f * static_cast<float>(level) + (details >= 6 ? 0.006f : 0.0f);
    const float length = 0.14f + 0.01f * static_cast<float>(level) + (details >= 4 ? 0.04f : 0.0f);
    for (float side : {-1.0f, 1.0f}) {
      Pod(b, {side * 0.29f, 0.3f - radius - 0.01f, 0.04f}, radius, length, c);
      if (details >= 8) Pod(b, {side * 0.2f, 0.3f - radius - 0.01f, 0.04f}, radius * 0.85f, length * 0.9f, c);
      if (details >= 7) {
        b.Prism(AlongZ({side * 0.33f, 0.31f, -0.06f}), 6, 0.013f, 0.22f, Rgb(0xe8e8e0));
        b.Cone(AlongZ({side * 0.33f, 0.31f, 0.16f}), 6, 0.013f, 0.035f, c.accent);
      }
    }
  }
  if (details >= 4) {
    b.Sphere(Place({0.0f, 0.2f, 0.42f}), 0.045f, 0, c.bodyDark);
    b.Sphere(Place({0.0f, 0.195f, 0.455f}), 0.022f, 0, Rgb(0x2a2f3a));
    b.Prism(Place({0.0f, 0.46f, -0.36f}, {-20, 0, 0}), 4, 0.006f, 0.14f, c.metal);
  }
  if (details >= 5) {
    for (float side : {-1.0f, 1.0f}) {
      b.Prism(AlongZ({side * 0.1f, 0.58f, 0.04f}), 8, 0.035f, 0.06f, Shade(c.metal, 0.8f));
    }
  }
  if (details >= 6) {
    for (float side : {-1.0f, 1.0f}) {
      b.Box(Place({side * 0.255f, 0.36f, 0.08f}, {0, side * 6.0f, 0}), {0.02f, 0.13f, 0.24f}, c.bodyDark, 0.006f);
      b.Prism(AlongMinusZ({side * 0.07f, 0.56f, -0.2f}), 6, 0.025f, 0.06f, Shade(c.metal, 0.6f));
      b.Box(Place({side * 0.13f, 0.45f, -0.54f}), {0.012f, 0.07f, 0.06f}, c.bodyDark);
    }
  }
  if (details >= 10) {
    b.Box(Place({0.0f, 0.607f, -0.06f}), {0.06f, 0.01f, 0.28f}, c.accent);
    b.Box(Place({0.0f, 0.42f, -0.3f}), {0.152f, 0.03f, 0.2f}, c.accent);
  }
  model.anchors.push_back({"centre", "body", {0.0f, 0.36f, 0.05f}});
  model.anchors.push_back({"top", "body", {0.0f, 0.9f, 0.0f}});
}

void MainRotor(MeshBuilder& b, const HeliColours& c, int level, int details) {
  const int blades = details < 2 ? 2 : details < 4 ? 3 : details < 7 ? 4 : 5;
  const float reach = 0.44f + 0.006f * static_cast<float>(level);
  b.Prism(Place({0.0f, -0.01f, 0.0f}), 8, 0.045f, 0.035f, c.accent);
  if (details >= 9) b.Sphere(Place({0.0f, 0.07f, 0.0f}, {}, {1.0f, 0.55f, 1.0f}), 0.06f, 1, c.bodyDark);
  for (int i = 0; i < blades; ++i) {
    const glm::mat4 arm = Place({0, 0.01f, 0}, {0, 360.0f * static_cast<float>(i) / static_cast<float>(blades), 0});
    // Broad, light blades so the turning rotor reads on the board.
    b.Box(arm * Place({0, 0, reach * 0.5f + 0.02f}, {0, 0, 4}), {0.085f, 0.012f, reach}, c.blade, 0.004f);
    if (details >= 2) b.Box(arm * Place({0, 0.001f, reach - 0.02f}, {0, 0, 4}), {0.087f, 0.013f, 0.06f}, c.accent);
  }
}

void TailRotor(MeshBuilder& b, const HeliColours& c, int details) {
  const int blades = details < 5 ? 2 : 3;
  b.Prism(AlongX({0.0f, 0.0f, 0.0f}, 1.0f), 6, 0.02f, 0.02f, c.accent);
  for (int i = 0; i < blades; ++i) {
    const float a = 360.0f * static_cast<float>(i) / static_cast<float>(blades);
    b.Box(Place({0.012f, 0.0f, 0.0f}, {a, 0, 0}) * Place({0, 0.075f, 0}), {0.008f, 0.15f, 0.028f}, c.blade, 0.002f);
  }
}

void Guns(MeshBuilder& b, UnitModel& model, const HeliColours& c, int details) {
  b.Sphere(Place({0, 0, 0}), 0.045f, 0, c.metal);
  std::vector<float> offsets{0.0f};
  if (details >= 9) {
    offsets = {-0.024f, 0.0f, 0.024f};
  } else if (details >= 5) {
    offsets = {-0.018f, 0.018f};
  }
  for (float x : offsets) {
    b.Prism(AlongZ({x, -0.005f, 0.02f}), 6, 0.011f, 0.14f, Shade(c.metal, 0.7f));
    model.anchors.push_back({"muzzle", "guns", {x, -0.005f, 0.16f}});
  }
}

}  // namespace

UnitModel BuildHelicopter(const UnitLook& look) {
  HeliColours c;
  c.body = look.primary;
  c.bodyDark = Shade(look.primary, 0.8f);
  c.glass = Mix(Rgb(0x9fe3f5), look.secondary, 0.15f);
  c.metal = look.secondary;
  c.blade = Mix(look.secondary, Rgb(0xd8dde2), 0.45f);
  c.accent = look.accent;
  UnitModel model;
  MeshBuilder body({}, look.detail);
  Body(body, model, c, look.level, look.details);
  AddPart(model, "body", "", glm::vec3(0.0f), std::move(body));

  MeshBuilder rotor({}, look.detail);
  MainRotor(rotor, c, look.level, look.details);
  AddPart(model, "rotor", "body", {0.0f, 0.71f, 0.0f}, std::move(rotor));
  model.parts.back().spinAxis = {0.0f, 1.0f, 0.0f};

  MeshBuilder tail({}, look.detail);
  TailRotor(tail, c, look.details);
  AddPart(model, "tailRotor", "body", {0.025f, 0.53f, -0.62f}, std::move(tail));
  model.parts.back().spinAxis = {1.0f, 0.0f, 0.0f};

  MeshBuilder guns({}, look.detail);
  Guns(guns, model, c, look.details);
  AddPart(model, "guns", "body", {0.0f, 0.17f, 0.36f}, std::move(guns));
  return model;
}

}  // namespace art::detail
