/*
 * Keeps a small table of named axes per runtime, with one slot per source in each axis. SetAxis
 * overwrites its source's slot and creates the axis when needed, while GetAxis adds the slots up
 * without creating anything. Both look the axis up through Find.
 */
#include "platform/services/InputAxes.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>

#include "platform/runtime/Runtime.h"

namespace services::input {
namespace {
constexpr size_t kMaxAxes = 8;
constexpr size_t kSources = static_cast<size_t>(Source::Count);
struct Axis {
  std::string name;
  std::array<glm::vec2, kSources> values{};
};
struct Axes {
  std::array<Axis, kMaxAxes> axes;
};
std::array<Axis, kMaxAxes>& AxesOf(rt::Runtime& runtime) {
  return runtime.FindOrMake<Axes>([] { return std::make_shared<Axes>(); }).axes;
}
Axis* Find(rt::Runtime& runtime, std::string_view name, bool create) {
  // Reading makes nothing: a runtime no source has fed reads at rest.
  Axes* all = runtime.Find<Axes>();
  if (!all && !create) return nullptr;
  for (Axis& a : all ? all->axes : AxesOf(runtime)) {
    if (a.name == name) return &a;
  }
  if (!create) return nullptr;
  // An empty name marks a free slot. With all eight taken the result is null, and SetAxis drops
  // the value.
  for (Axis& a : AxesOf(runtime)) {
    if (a.name.empty()) {
      a.name = std::string(name);
      return &a;
    }
  }
  return nullptr;
}
}  // namespace

void SetAxis(rt::Runtime& runtime, std::string_view axis, Source source, glm::vec2 value) {
  if (Axis* a = Find(runtime, axis, true)) a->values[static_cast<size_t>(source)] = value;
}

glm::vec2 GetAxis(rt::Runtime& runtime, std::string_view axis) {
  const Axis* a = Find(runtime, axis, false);
  if (!a) return glm::vec2(0.0f);
  glm::vec2 sum(0.0f);
  for (const glm::vec2& v : a->values) sum += v;
  // Joystick 0.8 plus keyboard 1.0 sums to 1.8 and reads as 1.
  return glm::vec2(std::clamp(sum.x, -1.0f, 1.0f), std::clamp(sum.y, -1.0f, 1.0f));
}

// Axes keep their names and slots; only the values are cleared.
void ResetAxes(rt::Runtime& runtime) {
  if (Axes* all = runtime.Find<Axes>())
    for (Axis& a : all->axes) a.values.fill(glm::vec2(0.0f));
}

}  // namespace services::input
