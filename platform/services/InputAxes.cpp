#include "platform/services/InputAxes.h"

#include <algorithm>
#include <array>
#include <string>

namespace services::input {
namespace {
constexpr size_t kMaxAxes = 8;
constexpr size_t kSources = static_cast<size_t>(Source::Count);
struct Axis {
  std::string name;
  std::array<glm::vec2, kSources> values{};
};
std::array<Axis, kMaxAxes>& Axes() {
  static std::array<Axis, kMaxAxes> axes;
  return axes;
}
Axis* Find(std::string_view name, bool create) {
  for (Axis& a : Axes()) {
    if (a.name == name) return &a;
  }
  if (!create) return nullptr;
  for (Axis& a : Axes()) {
    if (a.name.empty()) {
      a.name = std::string(name);
      return &a;
    }
  }
  return nullptr;
}
}  // namespace

void SetAxis(std::string_view axis, Source source, glm::vec2 value) {
  if (Axis* a = Find(axis, true)) a->values[static_cast<size_t>(source)] = value;
}

glm::vec2 GetAxis(std::string_view axis) {
  const Axis* a = Find(axis, false);
  if (!a) return glm::vec2(0.0f);
  glm::vec2 sum(0.0f);
  for (const glm::vec2& v : a->values) sum += v;
  return glm::vec2(std::clamp(sum.x, -1.0f, 1.0f), std::clamp(sum.y, -1.0f, 1.0f));
}

void ResetAxes() {
  for (Axis& a : Axes()) a.values.fill(glm::vec2(0.0f));
}

}  // namespace services::input
