/*
 * Appends flat shapes to the triangle soup, each with its own new vertices, so calls can be mixed
 * in any order and indices already stored stay valid.
 */
#include "platform/nav/NavGeometry.h"
#include "platform/runtime/DetMath.h"

#include <algorithm>
#include <cmath>

namespace nav {

void NavGeometry::AddTriangle(rt::Vec3 a, rt::Vec3 b, rt::Vec3 c) {
  const int base = static_cast<int>(vertices.size());
  vertices.push_back(a);
  vertices.push_back(b);
  vertices.push_back(c);
  indices.push_back(base);
  indices.push_back(base + 1);
  indices.push_back(base + 2);
}

void NavGeometry::AddDisc(rt::Vec3 center, float radius, int segments) {
  // Two segments or fewer would enclose no area.
  segments = std::max(segments, 3);
  const int hub = static_cast<int>(vertices.size());
  vertices.push_back(center);
  for (int i = 0; i < segments; ++i) {
    const float a = 2.0f * rt::kPi * static_cast<float>(i) / static_cast<float>(segments);
    vertices.push_back(center + rt::Vec3(rt::det::Cos(a) * radius, 0.0f, rt::det::Sin(a) * radius));
  }
  for (int i = 0; i < segments; ++i) {
    indices.push_back(hub);
    indices.push_back(hub + 1 + i);
    // The modulo closes the fan: with 48 segments the last triangle, i = 47, joins rim vertex hub
    // + 48 back to hub + 1.
    indices.push_back(hub + 1 + (i + 1) % segments);
  }
}

void NavGeometry::AddRect(rt::Vec3 center, rt::Vec2 halfSize) {
  const rt::Vec3 a = center + rt::Vec3(-halfSize.x, 0.0f, -halfSize.y);
  const rt::Vec3 b = center + rt::Vec3(halfSize.x, 0.0f, -halfSize.y);
  const rt::Vec3 c = center + rt::Vec3(halfSize.x, 0.0f, halfSize.y);
  const rt::Vec3 d = center + rt::Vec3(-halfSize.x, 0.0f, halfSize.y);
  // The halves share the diagonal a-c, whose corners are stored twice.
  AddTriangle(a, b, c);
  AddTriangle(a, c, d);
}

}  // namespace nav
