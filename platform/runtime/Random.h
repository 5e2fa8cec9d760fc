#pragma once
// The game's one seeded generator. Same seed, same draws on every platform.
#include <cstdint>

namespace rt {

class Random {
 public:
  explicit Random(uint64_t seed = 1) { Seed(seed); }
  void Seed(uint64_t seed);
  uint64_t seed() const { return seed_; }

  // Integer draw from `min` up to but excluding `max`; returns `min` when max <= min.
  int Range(int min, int max);
  // Float draw from `min` to `max`, both ends included.
  float Range(float min, float max);
  float Value01();  // 0 to 1, both included
  uint32_t NextU32();

 private:
  uint64_t seed_ = 1;
  uint64_t state_ = 0;
  uint64_t inc_ = 0;
};

}  // namespace rt
