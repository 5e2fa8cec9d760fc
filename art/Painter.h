#pragma once
// A float canvas that fills shapes given as signed distances (negative
// inside, in pixels), with one pixel of anti-aliasing at every edge.
// Pixel coordinates: x to the right, y down, pixel centres at +0.5.
#include <algorithm>
#include <vector>

#include "art/Mesh.h"

namespace art {

class Painter {
 public:
  Painter(int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }

  // `distance(p)` and `colour(p)` are called with pixel centres; `colour` may vary over the shape.
  template <class Distance, class Colour>
  void FillShaded(Distance&& distance, Colour&& colour) {
    ForNear(distance, 0.5f, [&](int x, int y, float d) {
      if (d < 0.5f) Blend(x, y, colour(Centre(x, y)), d < -0.5f ? 1.0f : 0.5f - d);
    });
  }
  template <class Distance>
  void Fill(Distance&& distance, glm::vec4 colour) {
    FillShaded(distance, [colour](glm::vec2) { return colour; });
  }
  // Soft fill: alpha falls from the shape's edge outward over `softness` pixels.
  template <class Distance>
  void Glow(Distance&& distance, glm::vec4 colour, float softness) {
    ForNear(distance, softness, [&](int x, int y, float d) {
      if (d >= softness) return;
      const float t = d <= 0.0f ? 1.0f : 1.0f - d / softness;
      Blend(x, y, colour, t * t * (3.0f - 2.0f * t));
    });
  }
  void Clear(glm::vec4 colour);

  // Straight (not premultiplied) alpha. Transparent pixels take the colour of
  // the nearest drawn ones, so filtering at shape edges shows no dark fringe.
  Image ToImage() const;

 private:
  static glm::vec2 Centre(int x, int y) { return {static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f}; }
  // Visits the pixels within `reach` of the shape. Distances never overstate,
  // so one sample at a tile's centre rules out the whole tile.
  template <class Distance, class Visit>
  void ForNear(Distance&& distance, float reach, Visit&& visit) {
    constexpr int kTile = 8;
    constexpr float kHalfDiagonal = 5.657f;
    for (int ty = 0; ty < height_; ty += kTile) {
      for (int tx = 0; tx < width_; tx += kTile) {
        const int x1 = std::min(tx + kTile, width_), y1 = std::min(ty + kTile, height_);
        const glm::vec2 mid(0.5f * static_cast<float>(tx + x1), 0.5f * static_cast<float>(ty + y1));
        if (distance(mid) > reach + kHalfDiagonal) continue;
        for (int y = ty; y < y1; ++y) {
          for (int x = tx; x < x1; ++x) visit(x, y, distance(Centre(x, y)));
        }
      }
    }
  }
  void Blend(int x, int y, glm::vec4 colour, float coverage);

  int width_;
  int height_;
  std::vector<glm::vec4> px_;  // premultiplied
};

// Signed distances, in the same units as their arguments.
namespace sdf {

float Circle(glm::vec2 p, glm::vec2 centre, float radius);
float Ellipse(glm::vec2 p, glm::vec2 centre, glm::vec2 radii);  // close to exact for mild ellipses
float Box(glm::vec2 p, glm::vec2 centre, glm::vec2 half, float cornerRadius = 0.0f);
float Capsule(glm::vec2 p, glm::vec2 a, glm::vec2 b, float radius);
float Ring(glm::vec2 p, glm::vec2 centre, float radius, float halfThickness);
// Star of `points` tips; rotation 0 puts a tip straight up.
float Star(glm::vec2 p, glm::vec2 centre, float outer, float inner, int points, float rotationRadians = 0.0f);
// Polygon of any shape; points in order.
float Polygon(glm::vec2 p, const std::vector<glm::vec2>& points);
// Part of the plane between two rays from `centre`, angles in radians measured as
// the pointer angle (0 straight up, growing counter-clockwise on screen).
float Wedge(glm::vec2 p, glm::vec2 centre, float fromRadians, float toRadians);

inline float Union(float a, float b) { return a < b ? a : b; }
inline float Intersect(float a, float b) { return a > b ? a : b; }
inline float Subtract(float a, float b) { return a > -b ? a : -b; }

// Pointer angle of `p` around `centre` in radians, 0 to 2π: 0 straight up,
// counter-clockwise on screen, as a rotation about an axis out of the screen.
float PointerAngle(glm::vec2 p, glm::vec2 centre);

}  // namespace sdf
}  // namespace art
