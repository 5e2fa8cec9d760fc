#include "art/UnitModels.h"

#include <algorithm>
#include <array>

#include "art/MeshBuilder.h"
#include "art/UnitModelsInternal.h"

namespace art {
namespace {

// One body colour per level, each far from its neighbours: olive, sand,
// forest, field grey, steel blue, navy, crimson, violet, gunmetal, gold.
constexpr std::array<int, 10> kPrimary = {0x6b7a3a, 0xb8995a, 0x3f6e3c, 0x7b817c, 0x5a7fa6,
                                          0x34507e, 0x9c3a33, 0x6a4f92, 0x3b3f48, 0xe6b52e};
constexpr std::array<int, 10> kAccent = {0xf1e3b0, 0xd9432f, 0xf5d76e, 0xf29a3a, 0xf3f0e0,
                                         0xf0c040, 0xf2e6c8, 0x7ef0ff, 0xe08a2e, 0xfff4c2};
constexpr int kDarkMetal = 0x3b3f44;
constexpr int kRust = 0x7a4526;

}  // namespace

UnitLook DefaultUnitLook(UnitKind kind, int level) {
  level = std::clamp(level, 1, 10);
  const int i = level - 1;
  UnitLook look;
  look.kind = kind;
  look.level = level;
  look.details = level;
  look.size = 1.5f + 2.0f * static_cast<float>(i) / 9.0f;
  look.seed = static_cast<uint32_t>(level) * 2654435761U;
  look.primary = Rgb(kPrimary[i]);
  look.secondary = Mix(Rgb(kDarkMetal), look.primary, 0.18f);
  look.accent = Rgb(kAccent[i]);
  if (kind == UnitKind::Helicopter) {
    // A touch lighter so the two families read apart on the board.
    look.primary = Mix(look.primary, glm::vec4(1.0f), 0.1f);
  }
  if (kind == UnitKind::TankLow) {
    look.primary = Shade(Mix(look.primary, Rgb(kRust), 0.35f), 0.72f);
    look.secondary = Shade(look.secondary, 0.8f);
    look.accent = Mix(look.accent, Rgb(kRust), 0.5f);
  }
  return look;
}

const UnitPart* UnitModel::Find(const std::string& name) const {
  for (const UnitPart& p : parts) {
    if (p.name == name) return &p;
  }
  return nullptr;
}

glm::vec3 UnitModel::PivotInModel(const std::string& name) const {
  glm::vec3 at(0.0f);
  // Parents come before children, so the walk up ends within parts.size() steps.
  const UnitPart* p = Find(name);
  for (size_t guard = 0; p != nullptr && guard < parts.size(); ++guard) {
    at += p->pivot;
    p = p->parent.empty() ? nullptr : Find(p->parent);
  }
  return at;
}

namespace detail {

void AddPart(UnitModel& model, const std::string& name, const std::string& parent, glm::vec3 pivot,
                  MeshBuilder&& builder) {
  UnitPart part;
  part.name = name;
  part.parent = parent;
  part.pivot = pivot;
  part.mesh = builder.Take();
  part.mesh.name = name;
  model.parts.push_back(std::move(part));
}

}  // namespace detail

UnitModel BuildUnitModel(const UnitLook& look) {
  UnitLook l = look;
  l.level = std::clamp(l.level, 1, 10);
  l.details = std::clamp(l.details, 0, 10);
  const auto build = [](const UnitLook& at) {
    return at.kind == UnitKind::Helicopter ? detail::BuildHelicopter(at)
                                           : detail::BuildTank(at, at.kind == UnitKind::TankLow);
  };
  UnitModel model = build(l);
  // Scale so that the hull or fuselage is exactly the look's length; a far
  // model takes the full one's scale, so its parts sit where the full ones do.
  float authored = MeshBounds(model.parts.front().mesh).Size().z;
  if (l.detail != Detail::Full) {
    UnitLook fullLook = l;
    fullLook.detail = Detail::Full;
    authored = MeshBounds(build(fullLook).parts.front().mesh).Size().z;
  }
  const float s = std::max(l.size, 0.01f) / std::max(authored, 1e-3f);
  for (UnitPart& p : model.parts) {
    p.pivot *= s;
    for (Vertex& v : p.mesh.vertices) v.position *= s;
  }
  for (UnitAnchor& a : model.anchors) a.position *= s;
  return model;
}

}  // namespace art
