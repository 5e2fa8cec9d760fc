/*
 * Composites shapes on a float canvas, converts the result to an 8-bit image, and supplies the
 * distance functions that describe the shapes. The header's fill templates sample a distance at
 * pixel centres and pass the coverage to Blend, so later fills cover earlier ones. Pixels stay
 * premultiplied until ToImage divides the alpha back out. The distance functions hold no state,
 * and must not overstate a distance, because the header skips whole tiles on one sample.
 */
#include "art/Painter.h"

#include <algorithm>
#include <cmath>

namespace art {
namespace {

constexpr float kPi = 3.14159265358979323846f;

float Cross(glm::vec2 a, glm::vec2 b) { return a.x * b.y - a.y * b.x; }

// Distance from p to the half-line starting at c going along the unit vector u.
float RayDistance(glm::vec2 p, glm::vec2 c, glm::vec2 u) {
  const glm::vec2 d = p - c;
  const float along = glm::dot(d, u);
  return along > 0.0f ? std::abs(Cross(u, d)) : glm::length(d);
}

glm::vec2 PointerDirection(float a) { return {-std::sin(a), -std::cos(a)}; }

}  // namespace

Painter::Painter(int width, int height)
    : width_(std::max(width, 1)), height_(std::max(height, 1)), px_(static_cast<size_t>(width_) * height_, glm::vec4(0)) {}

void Painter::Clear(glm::vec4 colour) {
  const glm::vec4 pre(glm::vec3(colour) * colour.a, colour.a);
  std::fill(px_.begin(), px_.end(), pre);
}

// Source-over on premultiplied values. x and y must lie on the canvas, as nothing checks them
// here; ForNear clips its tiles to the size.
void Painter::Blend(int x, int y, glm::vec4 colour, float coverage) {
  const float a = std::clamp(colour.a * coverage, 0.0f, 1.0f);
  glm::vec4& d = px_[static_cast<size_t>(y) * width_ + x];
  d = glm::vec4(glm::vec3(colour) * a, a) + d * (1.0f - a);
}

Image Painter::ToImage() const {
  Image img;
  img.width = width_;
  img.height = height_;
  img.rgba.resize(px_.size() * 4);
  std::vector<glm::vec3> rgb(px_.size());
  std::vector<uint8_t> known(px_.size(), 0);
  for (size_t i = 0; i < px_.size(); ++i) {
    // 255/512 is just under a half and rounds to byte 0, so such a pixel counts as undrawn, and
    // the division below never meets a zero alpha.
    if (px_[i].a > 1.0f / 512.0f) {
      rgb[i] = glm::vec3(px_[i]) / px_[i].a;
      known[i] = 1;
    }
  }
  // Grow the drawn colours outward a few pixels: far enough for bilinear and mip filtering.
  for (int pass = 0; pass < 4; ++pass) {
    // Marks go to a copy so that a pixel filled in this pass feeds its neighbours only from the
    // next one; four passes thus reach at most four pixels.
    std::vector<uint8_t> next = known;
    for (int y = 0; y < height_; ++y) {
      for (int x = 0; x < width_; ++x) {
        const size_t i = static_cast<size_t>(y) * width_ + x;
        if (known[i]) continue;
        glm::vec3 sum(0.0f);
        int n = 0;
        for (int dy = -1; dy <= 1; ++dy) {
          for (int dx = -1; dx <= 1; ++dx) {
            const int nx = x + dx, ny = y + dy;
            if (nx < 0 || ny < 0 || nx >= width_ || ny >= height_) continue;
            const size_t j = static_cast<size_t>(ny) * width_ + nx;
            if (known[j]) {
              sum += rgb[j];
              ++n;
            }
          }
        }
        if (n > 0) {
          rgb[i] = sum / static_cast<float>(n);
          next[i] = 1;
        }
      }
    }
    known = std::move(next);
  }
  for (size_t i = 0; i < px_.size(); ++i) {
    const glm::vec3 c = known[i] ? rgb[i] : glm::vec3(1.0f);
    img.rgba[i * 4 + 0] = static_cast<uint8_t>(std::lround(std::clamp(c.r, 0.0f, 1.0f) * 255.0f));
    img.rgba[i * 4 + 1] = static_cast<uint8_t>(std::lround(std::clamp(c.g, 0.0f, 1.0f) * 255.0f));
    img.rgba[i * 4 + 2] = static_cast<uint8_t>(std::lround(std::clamp(c.b, 0.0f, 1.0f) * 255.0f));
    img.rgba[i * 4 + 3] = static_cast<uint8_t>(std::lround(std::clamp(px_[i].a, 0.0f, 1.0f) * 255.0f));
  }
  return img;
}

namespace sdf {

float Circle(glm::vec2 p, glm::vec2 c, float r) { return glm::length(p - c) - r; }

float Ellipse(glm::vec2 p, glm::vec2 c, glm::vec2 r) {
  const float k = glm::length((p - c) / r);
  // Scaling back by the smaller radius can only understate the distance: radii {34, 16} at 68
  // along x give k = 2 and a result of 16, where the truth is 34.
  return (k - 1.0f) * std::min(r.x, r.y);
}

float Box(glm::vec2 p, glm::vec2 c, glm::vec2 half, float radius) {
  radius = std::min({radius, half.x, half.y});
  const glm::vec2 q = glm::abs(p - c) - half + glm::vec2(radius);
  // The first term counts outside the core rectangle, the second inside it: half {58, 56} with
  // radius 26 gives q = (-32, -30) at the centre, so -30 - 26 = -56.
  return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

float Capsule(glm::vec2 p, glm::vec2 a, glm::vec2 b, float r) {
  const glm::vec2 pa = p - a, ba = b - a;
  const float len2 = glm::dot(ba, ba);
  const float h = len2 > 0.0f ? std::clamp(glm::dot(pa, ba) / len2, 0.0f, 1.0f) : 0.0f;
  return glm::length(pa - ba * h) - r;
}

float Ring(glm::vec2 p, glm::vec2 c, float r, float half) { return std::abs(glm::length(p - c) - r) - half; }

float Star(glm::vec2 p, glm::vec2 c, float outer, float inner, int points, float rotation) {
  points = std::max(points, 2);
  const glm::vec2 q = p - c;
  const float sector = 2.0f * kPi / static_cast<float>(points);
  // Angle clockwise from straight up. fmod keeps the sign, hence the shift, and the mirror leaves
  // half a sector: with five points (72 degrees each) 50 becomes 22, so one edge stands for all
  // ten.
  float a = std::atan2(q.x, -q.y) - rotation;
  a = std::fmod(a, sector);
  if (a < 0.0f) a += sector;
  if (a > sector * 0.5f) a = sector - a;
  const float r = glm::length(q);
  const glm::vec2 f(r * std::sin(a), r * std::cos(a));  // folded: tip on +y
  const glm::vec2 tip(0.0f, outer);
  const glm::vec2 valley(inner * std::sin(sector * 0.5f), inner * std::cos(sector * 0.5f));
  const glm::vec2 e = valley - tip;
  const float h = std::clamp(glm::dot(f - tip, e) / glm::dot(e, e), 0.0f, 1.0f);
  const float d = glm::length(f - tip - e * h);
  // The origin side of the edge is inside.
  return Cross(e, f - tip) > 0.0f ? d : -d;
}

float Polygon(glm::vec2 p, const std::vector<glm::vec2>& v) {
  if (v.size() < 3) return 1e9f;
  float d = glm::dot(p - v[0], p - v[0]);
  float s = 1.0f;
  for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
    const glm::vec2 e = v[j] - v[i];
    const glm::vec2 w = p - v[i];
    const glm::vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
    d = std::min(d, glm::dot(b, b));
    // Half-open in y, so a corner shared by two edges is not counted twice; each crossing flips
    // the sign, whichever way the points run.
    const bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
  }
  return s * std::sqrt(d);
}

float PointerAngle(glm::vec2 p, glm::vec2 c) {
  const glm::vec2 d = p - c;
  float a = std::atan2(-d.x, -d.y);
  if (a < 0.0f) a += 2.0f * kPi;
  return a;
}

float Wedge(glm::vec2 p, glm::vec2 c, float from, float to) {
  float span = to - from;
  while (span < 0.0f) span += 2.0f * kPi;
  // Measured onward from `from`, so a wedge may cross zero: 350 to 10 degrees (given in radians)
  // has span 20, and a pointer at 5 gives rel 15.
  float rel = PointerAngle(p, c) - from;
  while (rel < 0.0f) rel += 2.0f * kPi;
  while (rel >= 2.0f * kPi) rel -= 2.0f * kPi;
  const float d = std::min(RayDistance(p, c, PointerDirection(from)), RayDistance(p, c, PointerDirection(to)));
  return rel <= span ? -d : d;
}

}  // namespace sdf
}  // namespace art
