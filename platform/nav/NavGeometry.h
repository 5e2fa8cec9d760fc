#pragma once
// What a location's navigation mesh is built from: the walkable ground as a
// triangle soup, and obstacles cut out of it. World space throughout.
#include <vector>

#include "platform/runtime/Math.h"

namespace nav {

// A solid box standing on the ground, turned about the vertical axis.
struct NavBox {
  rt::Vec3 center{0.0f};
  rt::Vec3 halfExtents{0.5f};
  float yawDegrees = 0.0f;
};

// A solid upright cylinder; `center` is the middle of its axis.
struct NavCylinder {
  rt::Vec3 center{0.0f};
  float radius = 0.5f;
  float halfHeight = 1.0f;
};

struct NavGeometry {
  // Ground triangles, three indices each. Either winding is accepted: the
  // ground is read as double-sided, so a renderer's mesh can be passed as is.
  std::vector<rt::Vec3> vertices;
  std::vector<int> indices;
  // Nothing walks where an obstacle stands, nor closer to it than the mesh's
  // agent radius.
  std::vector<NavBox> boxes;
  std::vector<NavCylinder> cylinders;

  void AddTriangle(rt::Vec3 a, rt::Vec3 b, rt::Vec3 c);
  // A flat disc in the plane y = center.y, as a fan of `segments` triangles.
  void AddDisc(rt::Vec3 center, float radius, int segments = 48);
  // A flat rectangle in the plane y = center.y, `halfSize` along x and z.
  void AddRect(rt::Vec3 center, rt::Vec2 halfSize);
};

}  // namespace nav
