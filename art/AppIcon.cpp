/*
 * Paints the icon back to front on a square canvas, each shape given as a distance function in
 * 512-grid units and covering what was filled before it.
 */
#include "art/AppIcon.h"

#include <algorithm>

#include "art/Painter.h"

namespace art {

Image DrawAppIcon(int size) {
  // Clamped before the canvas and the scale are made from it, so a size of 0 draws a 16-pixel
  // icon.
  size = std::clamp(size, 16, 1024);
  Painter p(size, size);
  const float s = static_cast<float>(size) / 512.0f;  // drawn on a 512-pixel grid
  // Positions and half-extents both go through this; radii are multiplied by s directly. At size
  // 256, s is 0.5 and at(256, 440) is (128, 220).
  const auto at = [s](float x, float y) { return glm::vec2(x * s, y * s); };
  const glm::vec4 skyTop(0.30f, 0.62f, 0.95f, 1.0f), skyLow(0.62f, 0.85f, 1.0f, 1.0f);
  p.FillShaded([&](glm::vec2 q) { return sdf::Box(q, at(256, 256), at(256, 256)); },
               [&](glm::vec2 q) { return glm::mix(skyTop, skyLow, q.y / static_cast<float>(size)); });
  // Ground.
  p.Fill([&](glm::vec2 q) { return sdf::Box(q, at(256, 440), at(256, 72)); }, {0.36f, 0.70f, 0.30f, 1.0f});
  // Tank: tracks, hull, turret and barrel.
  const glm::vec4 hull(0.93f, 0.55f, 0.16f, 1.0f), dark(0.22f, 0.22f, 0.26f, 1.0f);
  p.Fill([&](glm::vec2 q) { return sdf::Box(q, at(256, 392), at(130, 34), 34 * s); }, dark);
  p.Fill([&](glm::vec2 q) { return sdf::Box(q, at(256, 340), at(112, 36), 14 * s); }, hull);
  // The barrel goes in before the turret, whose circle then hides the barrel's inner end.
  p.Fill([&](glm::vec2 q) { return sdf::Capsule(q, at(280, 292), at(410, 262), 14 * s); }, dark);
  p.Fill([&](glm::vec2 q) { return sdf::Circle(q, at(256, 300), 56 * s); }, hull);
  // Helicopter above: rotor, tail, body and window.
  const glm::vec4 body(0.85f, 0.20f, 0.24f, 1.0f), glass(0.80f, 0.95f, 1.0f, 1.0f);
  p.Fill([&](glm::vec2 q) { return sdf::Capsule(q, at(130, 86), at(382, 86), 9 * s); }, dark);
  p.Fill([&](glm::vec2 q) { return sdf::Capsule(q, at(256, 86), at(256, 118), 8 * s); }, dark);
  // Starts inside the body's ellipse, which is filled next and hides the joint.
  p.Fill([&](glm::vec2 q) { return sdf::Capsule(q, at(250, 150), at(110, 132), 13 * s); }, body);
  p.Fill([&](glm::vec2 q) { return sdf::Ellipse(q, at(276, 156), at(70, 44)); }, body);
  p.Fill([&](glm::vec2 q) { return sdf::Ellipse(q, at(306, 148), at(28, 20)); }, glass);
  return p.ToImage();
}

}  // namespace art
