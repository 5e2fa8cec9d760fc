// Sections: polygon helpers - placement, bounds and colours - the builder's
// primitives (polygon, box, cone, sphere, wedge, disc, append) - mesh
// touch-ups (unweld, dent).
#include "art/MeshBuilder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "art/Noise.h"
#include "platform/runtime/DetMath.h"
#include "platform/runtime/Math.h"

namespace art {
namespace {

constexpr float kPi = 3.14159265358979323846f;

// With w = 1 the translation applies, so this is for points. Normals need Append's separate
// matrix.
glm::vec3 Apply(const glm::mat4& xf, glm::vec3 p) { return glm::vec3(xf * glm::vec4(p, 1.0f)); }

// The largest scale of a placement's axes.
float ScaleOf(const glm::mat4& xf) {
  // The first three columns are the transformed axes, so their lengths are the scales along x, y
  // and z.
  return std::max({glm::length(glm::vec3(xf[0])), glm::length(glm::vec3(xf[1])), glm::length(glm::vec3(xf[2]))});
}

// Newell's method: robust for slightly uneven polygons.
glm::vec3 PolygonNormal(std::span<const glm::vec3> pts) {
  // The result's length is twice the polygon's area, and it points to the side from which the
  // corners run counter-clockwise. A unit square in the xy plane gives (0, 0, 2). It stays
  // unnormalised so that Polygon can detect a collapsed face.
  glm::vec3 n(0.0f);
  for (size_t i = 0; i < pts.size(); ++i) {
    const glm::vec3& a = pts[i];
    const glm::vec3& b = pts[(i + 1) % pts.size()];
    n.x += (a.y - b.y) * (a.z + b.z);
    n.y += (a.z - b.z) * (a.x + b.x);
    n.z += (a.x - b.x) * (a.y + b.y);
  }
  return n;
}

// Drops corners that coincide with their neighbour (cone tips, zero radii).
std::vector<glm::vec3> Dedupe(std::span<const glm::vec3> pts) {
  // Only neighbours are compared, including last against first. A cone's side quad has two equal
  // top corners and comes out as a triangle.
  std::vector<glm::vec3> out;
  out.reserve(pts.size());
  for (const glm::vec3& p : pts) {
    if (out.empty() || glm::length(p - out.back()) > 1e-6f) out.push_back(p);
  }
  while (out.size() > 1 && glm::length(out.front() - out.back()) <= 1e-6f) out.pop_back();
  return out;
}

}  // namespace

glm::mat4 Place(glm::vec3 position, glm::vec3 eulerDegrees, glm::vec3 scale) {
  // A point is scaled first, then turned about z, x and y, then moved. Because scale is innermost
  // it acts along the part's own axes, and `base * Place(...)` positions a part within its
  // parent's frame.
  glm::mat4 m = glm::translate(glm::mat4(1.0f), position);
  m = rt::Rotate(m, glm::radians(eulerDegrees.y), glm::vec3(0, 1, 0));
  m = rt::Rotate(m, glm::radians(eulerDegrees.x), glm::vec3(1, 0, 0));
  m = rt::Rotate(m, glm::radians(eulerDegrees.z), glm::vec3(0, 0, 1));
  return glm::scale(m, scale);
}

Bounds MeshBounds(const Mesh& mesh) {
  Bounds b;
  // Returns the default Bounds for a mesh with no vertices, since front() needs at least one.
  if (mesh.vertices.empty()) return b;
  b.min = b.max = mesh.vertices.front().position;
  for (const Vertex& v : mesh.vertices) {
    b.min = glm::min(b.min, v.position);
    b.max = glm::max(b.max, v.position);
  }
  return b;
}

glm::vec4 Shade(glm::vec4 color, float factor) {
  // Alpha passes through untouched. Factors above 1 brighten until a channel reaches 1, after
  // which the hue shifts.
  return glm::vec4(glm::clamp(glm::vec3(color) * factor, 0.0f, 1.0f), color.a);
}
// Alpha is blended too, and t is not clamped, so values outside 0 to 1 extrapolate.
glm::vec4 Mix(glm::vec4 a, glm::vec4 b, float t) { return a + (b - a) * t; }
glm::vec4 Rgb(int hex, float alpha) {
  // Red is the high byte: 0xff8000 becomes (1.0, 0.502, 0.0).
  return glm::vec4(((hex >> 16) & 0xff) / 255.0f, ((hex >> 8) & 0xff) / 255.0f, (hex & 0xff) / 255.0f, alpha);
}

MeshBuilder::MeshBuilder(std::string name, Detail detail) : detail_(detail) { mesh_.name = std::move(name); }

// Every face gets its own vertices, which gives flat shading and hard edges. Callers pass at least
// three convex corners, already wound to match the unit normal; Polygon sees to the winding.
void MeshBuilder::Emit(std::span<const glm::vec3> pts, glm::vec3 normal, glm::vec4 color) {
  // Planar uv along the face's two minor axes, in world units: enough for tiling textures.
  const glm::vec3 a = glm::abs(normal);
  // Picks the axis the face points along most, ties going to x and then y. Dropping it gives the
  // least stretched projection: a floor with normal (0, 1, 0) takes its uv from x and z.
  const int drop = (a.x >= a.y && a.x >= a.z) ? 0 : (a.y >= a.z ? 1 : 2);
  const auto base = static_cast<uint32_t>(mesh_.vertices.size());
  for (const glm::vec3& p : pts) {
    Vertex v;
    v.position = p;
    v.normal = normal;
    v.color = color;
    v.uv = drop == 0 ? glm::vec2(p.z, p.y) : drop == 1 ? glm::vec2(p.x, p.z) : glm::vec2(p.x, p.y);
    mesh_.vertices.push_back(v);
  }
  // A fan from the first corner: four corners give (0, 1, 2) and (0, 2, 3). Writing the test as i
  // + 1 < size avoids unsigned wrap-around on an empty span.
  for (uint32_t i = 1; i + 1 < pts.size(); ++i) {
    mesh_.indices.insert(mesh_.indices.end(), {base, base + i, base + i + 1});
  }
}

// The primitives send their faces through here, so none has to care about winding. `inside` is a
// local point behind the face, and it must lie off the face's plane, because a zero dot product
// leaves the order as given.
void MeshBuilder::Polygon(const glm::mat4& xf, std::span<const glm::vec3> points, glm::vec3 inside, glm::vec4 color) {
  std::vector<glm::vec3> world;
  world.reserve(points.size());
  for (const glm::vec3& p : points) world.push_back(Apply(xf, p));
  // Merging happens after the transform, so the tolerance is in output units and corners that a
  // scale squashes together are merged as well.
  std::vector<glm::vec3> pts = Dedupe(world);
  if (pts.size() < 3) return;
  glm::vec3 n = PolygonNormal(pts);
  const float len = glm::length(n);
  // Collinear corners enclose no area. Without this return the division below would produce an
  // unusable normal.
  if (len < 1e-10f) return;
  n /= len;
  glm::vec3 centroid(0.0f);
  for (const glm::vec3& p : pts) centroid += p;
  centroid /= static_cast<float>(pts.size());
  // The inside point goes through the same transform as the corners, so a mirroring placement,
  // which reverses the winding, is turned back here.
  if (glm::dot(n, centroid - Apply(xf, inside)) < 0.0f) {
    std::reverse(pts.begin(), pts.end());
    n = -n;
  }
  Emit(pts, n, color);
}

void MeshBuilder::Box(const glm::mat4& xf, glm::vec3 size, glm::vec4 color, float bevel) {
  const glm::vec3 h = size * 0.5f;
  const glm::vec3 o(0.0f);
  // Unit models are authored one unit long; a chamfer under this is a pixel
  // or two of a unit in battle.
  constexpr float kFarMinBevel = 0.045f;
  // A bevel of 0.08 under a scale of 0.5 is 0.04, so the box goes sharp: 12 triangles instead of
  // the 44 for faces, chamfers and corners.
  if (detail_ == Detail::Far && bevel * ScaleOf(xf) < kFarMinBevel) bevel = 0.0f;
  // The 0.9 limit keeps opposite inner corners apart. A 0.2 thick slab allows at most 0.09. Sizes
  // must not be negative, as std::clamp needs its upper bound to be no lower than zero here.
  const float b = std::clamp(bevel, 0.0f, std::min({h.x, h.y, h.z}) * 0.9f);
  // A thin plate far away is its two broad faces: its edges are under a pixel.
  constexpr float kFarThin = 0.01f;
  int thinAxis = -1;
  if (detail_ == Detail::Far) {
    // Thickness is measured after the placement's scale, one axis at a time, so a unit box
    // flattened by its transform counts as thin too.
    const glm::vec3 world(glm::length(glm::vec3(xf[0])) * size.x, glm::length(glm::vec3(xf[1])) * size.y,
                          glm::length(glm::vec3(xf[2])) * size.z);
    const int a = world.x <= world.y && world.x <= world.z ? 0 : (world.y <= world.z ? 1 : 2);
    if (world[a] < kFarThin) thinAxis = a;
  }
  if (b <= 0.0f) {
    for (int axis = 0; axis < 3; ++axis) {
      if (thinAxis >= 0 && axis != thinAxis) continue;
      for (float s : {-1.0f, 1.0f}) {
        // The face's two in-plane axes. cu and cv walk its corners in a ring, since a zigzag order
        // would make a crossed quad. The ring's direction does not matter to Polygon.
        const int u = (axis + 1) % 3, v = (axis + 2) % 3;
        std::array<glm::vec3, 4> q;
        const float cu[4] = {-1, 1, 1, -1}, cv[4] = {-1, -1, 1, 1};
        for (int k = 0; k < 4; ++k) {
          q[k][axis] = s * h[axis];
          q[k][u] = cu[k] * h[u];
          q[k][v] = cv[k] * h[v];
        }
        Polygon(xf, q, o, color);
      }
    }
    return;
  }
  // Corner c has three points, one on each face meeting there; faces, edge
  // chamfers and corner triangles are all spans of these points.
  auto corner = [&](int axis, glm::vec3 s) {
    // Pulls the corner in by the bevel on all axes, then puts it back on the face along `axis`.
    // With h = (1, 1, 1) and b = 0.1, axis 0 gives (1, 0.9, 0.9) for the all-positive corner.
    glm::vec3 p = s * (h - glm::vec3(b));
    p[axis] = s[axis] * h[axis];
    return p;
  };
  for (int axis = 0; axis < 3; ++axis) {
    const int u = (axis + 1) % 3, v = (axis + 2) % 3;
    for (float s : {-1.0f, 1.0f}) {
      std::array<glm::vec3, 4> q;
      const float cu[4] = {-1, 1, 1, -1}, cv[4] = {-1, -1, 1, 1};
      for (int k = 0; k < 4; ++k) {
        glm::vec3 sg(0.0f);
        sg[axis] = s;
        sg[u] = cu[k];
        sg[v] = cv[k];
        q[k] = corner(axis, sg);
      }
      Polygon(xf, q, o, color);
    }
    // Chamfer along the edge parallel to `v`, between faces `axis` and `u`.
    for (float sa : {-1.0f, 1.0f}) {
      // Three cyclic axis pairs times four sign combinations cover each of the twelve edges
      // exactly once.
      for (float su : {-1.0f, 1.0f}) {
        glm::vec3 s0(0.0f), s1(0.0f);
        s0[axis] = s1[axis] = sa;
        s0[u] = s1[u] = su;
        s0[v] = -1.0f;
        s1[v] = 1.0f;
        const std::array<glm::vec3, 4> q = {corner(axis, s0), corner(u, s0), corner(u, s1), corner(axis, s1)};
        Polygon(xf, q, o, color);
      }
    }
  }
  for (int c = 0; c < 8; ++c) {
    // The low three bits of c choose the signs, so c = 5 is (+, -, +). The triangle closes the
    // hole where three chamfers meet.
    const glm::vec3 s((c & 1) ? 1.0f : -1.0f, (c & 2) ? 1.0f : -1.0f, (c & 4) ? 1.0f : -1.0f);
    const std::array<glm::vec3, 3> t = {corner(0, s), corner(1, s), corner(2, s)};
    Polygon(xf, t, o, color);
  }
}

void MeshBuilder::Prism(const glm::mat4& xf, int sides, float radius, float height, glm::vec4 color,
                        float topRadius) {
  sides = std::max(sides, 3);
  // Any negative top radius means a straight prism. Zero has its own meaning, a point, which is
  // what Cone passes.
  const float r1 = topRadius < 0.0f ? radius : topRadius;
  const bool far = detail_ == Detail::Far;
  if (far) {
    // Rods and studs: a few pixels across at most.
    const float r = std::max(radius, r1) * ScaleOf(xf);
    // min() only ever lowers the count, so a three-sided rod stays three-sided at far detail.
    if (r < 0.02f) sides = std::min(sides, 4);
    else if (r < 0.08f) sides = std::min(sides, 6);
  }
  const glm::vec3 inside(0.0f, height * 0.5f, 0.0f);
  std::vector<glm::vec3> bottom(sides), top(sides);
  for (int i = 0; i < sides; ++i) {
    const float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(sides);
    // Corner 0 lies on +Z and the rest follow towards +X. The base is at y = 0 and the body rises
    // from it, unlike Box and Wedge, which are centred on their origin.
    bottom[i] = glm::vec3(rt::det::Sin(a) * radius, 0.0f, rt::det::Cos(a) * radius);
    top[i] = glm::vec3(rt::det::Sin(a) * r1, height, rt::det::Cos(a) * r1);
  }
  for (int i = 0; i < sides; ++i) {
    const int j = (i + 1) % sides;
    const std::array<glm::vec3, 4> q = {bottom[i], bottom[j], top[j], top[i]};
    Polygon(xf, q, inside, color);
  }
  // Every prism of a model stands on or sticks out of another part.
  if (!far) Polygon(xf, bottom, inside, color);
  // For a cone these corners all coincide, so Polygon is left with one point and emits nothing.
  Polygon(xf, top, inside, color);
}

void MeshBuilder::Cone(const glm::mat4& xf, int sides, float radius, float height, glm::vec4 color) {
  Prism(xf, sides, radius, height, color, 0.0f);
}

void MeshBuilder::IcoFaces(const glm::mat4& xf, float radius, int subdivisions, float roughness, uint32_t seed,
                           glm::vec4 color) {
  const float t = (1.0f + std::sqrt(5.0f)) * 0.5f;
  std::vector<glm::vec3> v = {{-1, t, 0}, {1, t, 0}, {-1, -t, 0}, {1, -t, 0}, {0, -1, t}, {0, 1, t},
                              {0, -1, -t}, {0, 1, -t}, {t, 0, -1}, {t, 0, 1}, {-t, 0, -1}, {-t, 0, 1}};
  // Normalising first puts the twelve icosahedron corners on the unit sphere, so the midpoints
  // below can be pushed out to that same sphere.
  for (glm::vec3& p : v) p = glm::normalize(p);
  std::vector<std::array<uint32_t, 3>> f = {{0, 11, 5}, {0, 5, 1},  {0, 1, 7},   {0, 7, 10}, {0, 10, 11},
                                            {1, 5, 9},  {5, 11, 4}, {11, 10, 2}, {10, 7, 6}, {7, 1, 8},
                                            {3, 9, 4},  {3, 4, 2},  {3, 2, 6},   {3, 6, 8},  {3, 8, 9},
                                            {4, 9, 5},  {2, 4, 11}, {6, 2, 10},  {8, 6, 7},  {9, 8, 1}};
  // Each pass turns one triangle into four: 20, 80, 320, then 1280 faces. The clamp at 3 bounds
  // that growth.
  for (int s = 0; s < std::clamp(subdivisions, 0, 3); ++s) {
    std::map<std::pair<uint32_t, uint32_t>, uint32_t> mid;
    auto midpoint = [&](uint32_t a, uint32_t b) {
      // Ordering the pair makes edge a-b and edge b-a one key, so neighbouring triangles share the
      // midpoint. Separate copies would be roughened differently and open cracks. The key holds
      // references to a and b, so it must not outlive this lambda.
      const auto key = std::minmax(a, b);
      auto it = mid.find(key);
      if (it != mid.end()) return it->second;
      v.push_back(glm::normalize(v[a] + v[b]));
      const auto idx = static_cast<uint32_t>(v.size() - 1);
      mid.emplace(key, idx);
      return idx;
    };
    std::vector<std::array<uint32_t, 3>> next;
    next.reserve(f.size() * 4);
    for (const auto& tri : f) {
      const uint32_t a = midpoint(tri[0], tri[1]), b = midpoint(tri[1], tri[2]), c = midpoint(tri[2], tri[0]);
      next.push_back({tri[0], a, c});
      next.push_back({tri[1], b, a});
      next.push_back({tri[2], c, b});
      next.push_back({a, b, c});
    }
    f = std::move(next);
  }
  for (size_t i = 0; i < v.size(); ++i) {
    float k = 1.0f;
    if (roughness > 0.0f) {
      // The top 24 bits of the hash, divided by 2^24 - 1, give n from 0 to 1. Roughness 0.2 with n
      // = 0.75 moves the vertex out to 1.1 radii. Hashing the index rather than drawing from an
      // Rng makes the shape depend on the seed alone, and the first twelve corners keep their
      // offsets at any subdivision.
      const float n = static_cast<float>(HashCombine(seed, static_cast<uint32_t>(i)) >> 8) / 16777215.0f;
      k += roughness * (n * 2.0f - 1.0f);
    }
    v[i] *= radius * k;
  }
  for (const auto& tri : f) {
    const std::array<glm::vec3, 3> p = {v[tri[0]], v[tri[1]], v[tri[2]]};
    Polygon(xf, p, glm::vec3(0.0f), color);
  }
}

void MeshBuilder::Sphere(const glm::mat4& xf, float radius, int subdivisions, glm::vec4 color) {
  IcoFaces(xf, radius, subdivisions, 0.0f, 0, color);
}

void MeshBuilder::Rock(const glm::mat4& xf, float radius, int subdivisions, float roughness, uint32_t seed,
                       glm::vec4 color) {
  // At most 0.6 keeps each vertex at 0.4 radii or more, so none reaches the centre, which IcoFaces
  // uses as the inside point for orienting faces.
  IcoFaces(xf, radius, subdivisions, std::clamp(roughness, 0.0f, 0.6f), seed, color);
}

void MeshBuilder::Wedge(const glm::mat4& xf, glm::vec3 size, glm::vec4 color) {
  const glm::vec3 h = size * 0.5f;
  // The centroid of the triangular cross-section. The box centre would not do: it lies exactly on
  // the slope, where Polygon's side test gives zero. The wedge is tall at -Z and falls to nothing
  // at +Z.
  const glm::vec3 inside(0.0f, -h.y / 3.0f, -h.z / 3.0f);
  const glm::vec3 bl(-h.x, -h.y, -h.z), br(h.x, -h.y, -h.z), fl(-h.x, -h.y, h.z), fr(h.x, -h.y, h.z);
  const glm::vec3 tl(-h.x, h.y, -h.z), tr(h.x, h.y, -h.z);
  const std::array<glm::vec3, 4> bottom = {bl, br, fr, fl}, back = {bl, br, tr, tl}, slope = {tl, tr, fr, fl};
  const std::array<glm::vec3, 3> left = {bl, fl, tl}, right = {br, fr, tr};
  Polygon(xf, bottom, inside, color);
  Polygon(xf, back, inside, color);
  Polygon(xf, slope, inside, color);
  Polygon(xf, left, inside, color);
  Polygon(xf, right, inside, color);
}

void MeshBuilder::Torus(const glm::mat4& xf, float majorRadius, float minorRadius, int majorSegments,
                        int minorSegments, glm::vec4 color) {
  majorSegments = std::max(majorSegments, 3);
  minorSegments = std::max(minorSegments, 3);
  auto at = [&](int i, int j) {
    const float u = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(majorSegments);
    const float w = 2.0f * kPi * static_cast<float>(j) / static_cast<float>(minorSegments);
    const float r = majorRadius + minorRadius * rt::det::Cos(w);
    return glm::vec3(rt::det::Sin(u) * r, minorRadius * rt::det::Sin(w), rt::det::Cos(u) * r);
  };
  for (int i = 0; i < majorSegments; ++i) {
    const float um = 2.0f * kPi * (static_cast<float>(i) + 0.5f) / static_cast<float>(majorSegments);
    // The reference point is on the circle through the tube's middle, half a segment along.
    // Measured from the torus's own centre, the tube's inner side would be turned the wrong way.
    const glm::vec3 centre(rt::det::Sin(um) * majorRadius, 0.0f, rt::det::Cos(um) * majorRadius);
    for (int j = 0; j < minorSegments; ++j) {
      // i + 1 and j + 1 are not wrapped: the last step recomputes the start at a full turn, equal
      // up to rounding, and faces share no vertices anyway.
      const std::array<glm::vec3, 4> q = {at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1)};
      Polygon(xf, q, centre, color);
    }
  }
}

void MeshBuilder::Ring(const glm::mat4& xf, float innerRadius, float outerRadius, float height, int segments,
                       glm::vec4 color) {
  segments = std::max(segments, 3);
  auto at = [&](int i, float r, float y) {
    const float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
    return glm::vec3(rt::det::Sin(a) * r, y, rt::det::Cos(a) * r);
  };
  const float rm = (innerRadius + outerRadius) * 0.5f;
  for (int i = 0; i < segments; ++i) {
    const float am = 2.0f * kPi * (static_cast<float>(i) + 0.5f) / static_cast<float>(segments);
    const glm::vec3 inside(rt::det::Sin(am) * rm, height * 0.5f, rt::det::Cos(am) * rm);
    const float ri = innerRadius, ro = outerRadius;
    // Each segment is four quads around a rectangular section, with no end caps because the next
    // segment continues it. An inner radius of zero leaves the inner wall with two distinct
    // points, and Polygon drops it.
    const std::array<glm::vec3, 4> outer = {at(i, ro, 0), at(i + 1, ro, 0), at(i + 1, ro, height), at(i, ro, height)};
    const std::array<glm::vec3, 4> inner = {at(i, ri, 0), at(i + 1, ri, 0), at(i + 1, ri, height), at(i, ri, height)};
    const std::array<glm::vec3, 4> top = {at(i, ri, height), at(i + 1, ri, height), at(i + 1, ro, height),
                                          at(i, ro, height)};
    const std::array<glm::vec3, 4> bottom = {at(i, ri, 0), at(i + 1, ri, 0), at(i + 1, ro, 0), at(i, ro, 0)};
    Polygon(xf, outer, inside, color);
    Polygon(xf, inner, inside, color);
    Polygon(xf, top, inside, color);
    Polygon(xf, bottom, inside, color);
  }
}

void MeshBuilder::Annulus(const glm::mat4& xf, float innerRadius, float outerRadius, int segments,
                          glm::vec4 color) {
  segments = std::max(segments, 3);
  auto at = [&](int i, float r) {
    const float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
    return glm::vec3(rt::det::Sin(a) * r, 0.0f, rt::det::Cos(a) * r);
  };
  // A point under the plane makes the faces look along local +Y. The sheet is one-sided and has no
  // thickness.
  const glm::vec3 below(0.0f, -1.0f, 0.0f);
  for (int i = 0; i < segments; ++i) {
    const std::array<glm::vec3, 4> q = {at(i, innerRadius), at(i + 1, innerRadius), at(i + 1, outerRadius),
                                        at(i, outerRadius)};
    Polygon(xf, q, below, color);
  }
}

void MeshBuilder::Disc(const glm::mat4& xf, float radius, int segments, glm::vec4 color) {
  segments = std::max(segments, 3);
  std::vector<glm::vec3> rim(segments);
  for (int i = 0; i < segments; ++i) {
    const float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
    rim[i] = glm::vec3(rt::det::Sin(a) * radius, 0.0f, rt::det::Cos(a) * radius);
  }
  // Marks where this disc's vertices begin, so only they get new texture coordinates.
  const auto first = mesh_.vertices.size();
  Polygon(xf, rim, glm::vec3(0.0f, -1.0f, 0.0f), color);
  // Texture space follows the disc's own plane, not the world's.
  const glm::mat4 inv = glm::inverse(xf);
  // Polygon may have reversed or merged the corners, so uv is recovered from position and not from
  // the rim index. The centre maps to (0.5, 0.5) and the +X rim to (1, 0.5). A zero radius emits
  // no vertices, so the division never runs. The placement must be invertible.
  for (size_t i = first; i < mesh_.vertices.size(); ++i) {
    const glm::vec3 local = Apply(inv, mesh_.vertices[i].position);
    mesh_.vertices[i].uv = glm::vec2(local.x, local.z) / (2.0f * radius) + 0.5f;
  }
}

void MeshBuilder::Append(const Mesh& other, const glm::mat4& xf) {
  const auto base = static_cast<uint32_t>(mesh_.vertices.size());
  // The inverse transpose keeps normals perpendicular under uneven scale. Doubling x turns a (1,
  // 1, 0) normal towards (0.5, 1, 0), where the plain matrix would tilt it to (2, 1, 0). A
  // placement that flattens an axis has no inverse.
  const glm::mat3 normalXf = glm::transpose(glm::inverse(glm::mat3(xf)));
  const bool mirrored = glm::determinant(glm::mat3(xf)) < 0.0f;
  // Vertices are copied, so the source stays unchanged. `other` must not be the mesh being built,
  // as push_back could invalidate this loop.
  for (Vertex v : other.vertices) {
    v.position = Apply(xf, v.position);
    const glm::vec3 n = normalXf * v.normal;
    v.normal = glm::length(n) > 0.0f ? glm::normalize(n) : v.normal;
    mesh_.vertices.push_back(v);
  }
  for (size_t i = 0; i + 2 < other.indices.size(); i += 3) {
    const uint32_t a = other.indices[i] + base, b = other.indices[i + 1] + base, c = other.indices[i + 2] + base;
    // A mirror reverses the winding, so swapping two corners keeps each triangle facing the same
    // way as its normal.
    if (mirrored) {
      mesh_.indices.insert(mesh_.indices.end(), {a, c, b});
    } else {
      mesh_.indices.insert(mesh_.indices.end(), {a, b, c});
    }
  }
}

void Unweld(Mesh& mesh) {
  std::vector<Vertex> out;
  out.reserve(mesh.indices.size());
  // Every triangle gets three vertices of its own: a quad of 4 vertices and 6 indices becomes 6
  // and 6. Vertices that no triangle uses disappear.
  for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    Vertex a = mesh.vertices[mesh.indices[i]], b = mesh.vertices[mesh.indices[i + 1]],
           c = mesh.vertices[mesh.indices[i + 2]];
    const glm::vec3 n = glm::cross(b.position - a.position, c.position - a.position);
    // A triangle with almost no area has no dependable direction, so its corners keep the normals
    // they had.
    if (glm::length(n) > 1e-12f) a.normal = b.normal = c.normal = glm::normalize(n);
    out.insert(out.end(), {a, b, c});
  }
  mesh.vertices = std::move(out);
  // The count comes from the new vertices, so leftover indices that do not fill a triangle are cut
  // off.
  mesh.indices.resize(mesh.vertices.size());
  for (size_t i = 0; i < mesh.indices.size(); ++i) mesh.indices[i] = static_cast<uint32_t>(i);
}

void Dent(Mesh& mesh, float amount, uint32_t seed) {
  Unweld(mesh);
  // Coordinates are rounded to 1/1024 before hashing: 0.5 gives 512. Unweld has made several
  // copies of each corner, and equal positions must get equal offsets or the surface would split
  // along its edges.
  auto key = [](float f) { return static_cast<uint32_t>(static_cast<int32_t>(std::lround(f * 1024.0f))); };
  for (Vertex& v : mesh.vertices) {
    uint32_t h = HashCombine(seed, key(v.position.x));
    h = HashCombine(h, key(v.position.y));
    h = HashCombine(h, key(v.position.z));
    glm::vec3 d(0.0f);
    for (int k = 0; k < 3; ++k) {
      // Chaining the hash gives each axis a different value from the same corner. Every component
      // of d stays within plus or minus `amount`.
      h = Hash32(h + static_cast<uint32_t>(k));
      d[k] = (static_cast<float>(h >> 8) / 16777215.0f * 2.0f - 1.0f) * amount;
    }
    v.position += d;
  }
  // Normals wait until all corners have moved. Stepping by three vertices instead of reading
  // indices works because Unweld left them in triangle order.
  for (size_t i = 0; i + 2 < mesh.vertices.size(); i += 3) {
    Vertex &a = mesh.vertices[i], &b = mesh.vertices[i + 1], &c = mesh.vertices[i + 2];
    const glm::vec3 n = glm::cross(b.position - a.position, c.position - a.position);
    if (glm::length(n) > 1e-12f) a.normal = b.normal = c.normal = glm::normalize(n);
  }
}

}  // namespace art
