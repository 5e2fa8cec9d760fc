#pragma once
// Small deterministic generator and hashes for the procedural art. Art is
// built once at start-up from a seed, apart from the game's runtime generator,
// so that drawing the scenery never shifts the game's own random draws.
#include <cmath>
#include <cstdint>

namespace art {

inline uint32_t Hash32(uint32_t x) {
  x ^= x >> 16;
  x *= 0x7feb352dU;
  x ^= x >> 15;
  x *= 0x846ca68bU;
  x ^= x >> 16;
  return x;
}

inline uint32_t HashCombine(uint32_t a, uint32_t b) { return Hash32(a ^ (b + 0x9e3779b9U + (a << 6) + (a >> 2))); }

class Rng {
 public:
  explicit Rng(uint32_t seed) : state_(Hash32(seed) | 1U) {}
  uint32_t Next() {
    // xorshift32: enough for placing rocks and trees.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
  }
  float Value01() { return static_cast<float>(Next() >> 8) * (1.0f / 16777215.0f); }
  float Range(float lo, float hi) { return lo + (hi - lo) * Value01(); }
  // From `lo` up to but excluding `hi`; `lo` when hi <= lo.
  int Int(int lo, int hi) { return hi <= lo ? lo : lo + static_cast<int>(Next() % static_cast<uint32_t>(hi - lo)); }

 private:
  uint32_t state_;
};

// Smooth value noise in 0..1 over a grid of unit cells.
inline float ValueNoise(float x, float y, uint32_t seed) {
  const float fx = std::floor(x), fy = std::floor(y);
  const auto ix = static_cast<int32_t>(fx), iy = static_cast<int32_t>(fy);
  auto corner = [&](int32_t cx, int32_t cy) {
    const uint32_t h = HashCombine(HashCombine(seed, static_cast<uint32_t>(cx)), static_cast<uint32_t>(cy));
    return static_cast<float>(h >> 8) / 16777215.0f;
  };
  float tx = x - fx, ty = y - fy;
  tx = tx * tx * (3.0f - 2.0f * tx);
  ty = ty * ty * (3.0f - 2.0f * ty);
  const float a = corner(ix, iy) + (corner(ix + 1, iy) - corner(ix, iy)) * tx;
  const float b = corner(ix, iy + 1) + (corner(ix + 1, iy + 1) - corner(ix, iy + 1)) * tx;
  return a + (b - a) * ty;
}

}  // namespace art
