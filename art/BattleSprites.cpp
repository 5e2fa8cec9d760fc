// Pictures of the battle's interface: the squad labels' health and damage
// icons, the arrow of an off-screen squad's marker, the thin unit health bar
// and the red edge of the screen when the squad stands outside the arena.
#include <algorithm>
#include <cmath>

#include "art/MeshBuilder.h"
#include "art/Painter.h"
#include "art/SpriteDrawings.h"

namespace art::detail {
namespace {

const glm::vec4 kInk(0.10f, 0.09f, 0.14f, 0.9f);

Sprite Finish(const Painter& p, std::array<int, 4> border = {0, 0, 0, 0}) {
  Sprite s;
  s.image = p.ToImage();
  s.border = border;
  return s;
}

// Two lobes and a point: distance to a heart centred on `c`, `r` its half width.
float Heart(glm::vec2 q, glm::vec2 c, float r) {
  const float lobe = r * 0.52f;
  const glm::vec2 l = c + glm::vec2(-r * 0.47f, -r * 0.28f), rr = c + glm::vec2(r * 0.47f, -r * 0.28f);
  const float lobes = sdf::Union(sdf::Circle(q, l, lobe), sdf::Circle(q, rr, lobe));
  const float point = sdf::Polygon(q, {c + glm::vec2(-r * 0.97f, -r * 0.12f), c + glm::vec2(r * 0.97f, -r * 0.12f),
                                       c + glm::vec2(0.0f, r * 0.95f)});
  return sdf::Union(lobes, point);
}

}  // namespace

Sprite DrawHealthIcon() {
  Painter p(64, 64);
  const glm::vec2 c(32, 32);
  p.Fill([&](glm::vec2 q) { return Heart(q, c, 27.0f) - 2.5f; }, kInk);
  p.FillShaded([&](glm::vec2 q) { return Heart(q, c, 27.0f); },
               [&](glm::vec2 q) { return Mix(Rgb(0xff6b6b), Rgb(0xd42a3a), std::clamp((q.y - 8.0f) / 48.0f, 0.0f, 1.0f)); });
  p.Fill([&](glm::vec2 q) { return sdf::Ellipse(q, c + glm::vec2(-12, -12), {6, 4}); }, glm::vec4(1, 1, 1, 0.7f));
  return Finish(p);
}

Sprite DrawDamageIcon() {
  // A shell standing on end, nose up: what the squad's units fire.
  Painter p(64, 64);
  auto shell = [](glm::vec2 q) {
    const float body = sdf::Box(q, {32, 40}, {11, 16}, 2.0f);
    const float nose = sdf::Ellipse(q, {32, 24}, {11, 16});
    return sdf::Union(body, nose);
  };
  p.Fill([&](glm::vec2 q) { return shell(q) - 2.5f; }, kInk);
  p.FillShaded(shell, [](glm::vec2 q) { return Mix(Rgb(0xffe07a), Rgb(0xe09a1c), std::clamp((q.y - 8.0f) / 50.0f, 0.0f, 1.0f)); });
  p.Fill([](glm::vec2 q) { return sdf::Box(q, {32, 50}, {11, 3}, 0.0f); }, Rgb(0xb06a10));
  p.Fill([](glm::vec2 q) { return sdf::Box(q, {26, 30}, {2, 10}, 1.0f); }, glm::vec4(1, 1, 1, 0.6f));
  return Finish(p);
}

Sprite DrawMarkerArrow() {
  // A chevron pointing right with a dark rim; white, so the team colour tints it.
  Painter p(64, 64);
  const std::vector<glm::vec2> tip = {{14, 8}, {58, 32}, {14, 56}, {24, 32}};
  p.Glow([&](glm::vec2 q) { return sdf::Polygon(q - glm::vec2(0, 2), tip); }, glm::vec4(0, 0, 0, 0.35f), 4.0f);
  p.Fill([&](glm::vec2 q) { return sdf::Polygon(q, tip) - 3.0f; }, kInk);
  p.Fill([&](glm::vec2 q) { return sdf::Polygon(q, tip); }, glm::vec4(1.0f));
  return Finish(p);
}

Sprite DrawHealthBar() {
  // A white rounded bar, sliced so that it stretches to any length.
  Painter p(32, 16);
  p.Fill([](glm::vec2 q) { return sdf::Box(q, {16, 8}, {15, 7}, 6.0f); }, glm::vec4(1.0f));
  return Finish(p, {8, 7, 8, 7});
}

Sprite DrawEdgeGlow() {
  // White at the rim fading to nothing a quarter of the way in, stretched over
  // the whole screen and tinted by the interface.
  Painter p(128, 128);
  p.FillShaded([](glm::vec2) { return -64.0f; },
               [](glm::vec2 q) {
                 const float edge = std::min(std::min(q.x, 128.0f - q.x), std::min(q.y, 128.0f - q.y));
                 const float t = std::clamp(edge / 32.0f, 0.0f, 1.0f);
                 return glm::vec4(1.0f, 1.0f, 1.0f, (1.0f - t) * (1.0f - t));
               });
  return Finish(p);
}

}  // namespace art::detail
