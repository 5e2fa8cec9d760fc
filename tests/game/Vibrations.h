#pragma once
// How often a runtime's device buzzed with one pattern: the board and battle
// scenes both count the vibration log this way.
#include <cstddef>

#include "platform/runtime/Runtime.h"
#include "platform/services/Vibration.h"

namespace game::testing {

inline size_t CountVibrations(rt::Runtime& runtime, int ms, int amplitude) {
  size_t n = 0;
  for (auto& r : services::Vibration::Of(runtime).Log())
    if (r.milliseconds == ms && r.amplitude == amplitude) ++n;
  return n;
}

}  // namespace game::testing
