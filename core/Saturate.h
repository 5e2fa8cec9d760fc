#pragma once
// Money and the level counters are stored as int32: sums stop at the ends of
// that range instead of wrapping round to the other end.
#include <algorithm>
#include <cstdint>
#include <limits>

namespace game {

inline int32_t SaturatingAdd(int32_t value, int64_t delta) {
  return static_cast<int32_t>(std::clamp<int64_t>(int64_t{value} + delta, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

}  // namespace game
