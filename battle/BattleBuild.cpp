#include "battle/BattleBuild.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "battle/BotZone.h"
#include "battle/CircleZone.h"
#include "battle/EntityZoneTargetIndicator.h"
#include "battle/PlayerZone.h"
#include "platform/nav/NavAgent.h"
#include "art/BoardModels.h"
#include "art/MeshBuilder.h"
#include "board/BoardSlots.h"
#include "core/Content.h"
#include "platform/physics/Collider.h"
#include "platform/physics/KinematicBody.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/view/MeshLibrary.h"
#include "platform/view/Renderable.h"

namespace game {
namespace {

constexpr int kMinAnchorsPerFamily = kBoardSlotCount;  // the whole board could hold one family

const rt::Vec4 kPlayerColor{0.20f, 0.55f, 1.00f, 0.85f};
const rt::Vec4 kEnemyColor{0.95f, 0.25f, 0.20f, 0.85f};
// Labels: a little deeper than the rings so that white numbers stand out.
const rt::Vec4 kPlayerLabel{0.13f, 0.42f, 0.88f, 0.94f};
const rt::Vec4 kEnemyLabel{0.80f, 0.17f, 0.15f, 0.94f};
constexpr float kLabelHeight = 60.0f;  // canvas units
constexpr float kIconSize = 44.0f;
// The battle's top band (the coin pill and the speed button), canvas units from the top.
constexpr float kTopBandHeight = 170.0f;

// Offsets of a row of `n` seats, spaced `spacing` apart and centred, in the
// order the seats fill: middle first, then outwards, the left one of a pair first.
void RowOffsets(int n, float spacing, std::vector<float>& out) {
  out.clear();
  for (int i = 0; i < n; ++i) out.push_back((static_cast<float>(i) - static_cast<float>(n - 1) / 2.0f) * spacing);
  std::stable_sort(out.begin(), out.end(), [](float a, float b) {
    const float da = std::fabs(a), db = std::fabs(b);
    if (da != db) return da < db;
    return a < b;
  });
}

// The ring with its two anchor groups, under `parent`.
rt::GameObject& BuildRing(rt::Runtime& runtime, const SceneTuning& tuning, rt::Transform& parent, rt::Vec4 color) {
  rt::GameObject& ring = runtime.CreateObject("Circle", &parent);
  view::Renderable& look = ring.AddComponent<view::Renderable>(kSquadRingMesh);
  look.material.color = color;
  look.material.emissive = 1.0f;
  const char* groups[2] = {"TankAnchors", "HelicopterAnchors"};
  for (int g = 0; g < 2; ++g) {
    rt::GameObject& group = runtime.CreateObject(groups[g], &ring.transform());
    const std::vector<rt::Vec3> anchors = FormationAnchors(tuning, g == 1);
    for (size_t i = 0; i < anchors.size(); ++i) {
      rt::GameObject& a = runtime.CreateObject((g == 0 ? "Tank" : "Helicopter") + std::to_string(i + 1),
                                               &group.transform());
      a.transform().SetLocalPosition(anchors[i]);
    }
  }
  return ring;
}

// Label text: white with a dark rim, readable on either team colour.
uikit::Text& AddLabel(rt::Runtime& runtime, uikit::RectTransform& parent, const char* name) {
  rt::GameObject& o = runtime.CreateObject(name, &parent.transform());
  uikit::RectTransform& r = o.AddComponent<uikit::RectTransform>();
  r.SetSize(rt::Vec2(40.0f, kLabelHeight));
  uikit::Text& t = o.AddComponent<uikit::Text>();
  t.text.assign(1, '0');  // not = "0": GCC 12 warns falsely (-Wrestrict) on that inlined copy
  t.fontSize = 40.0f;
  t.alignment = uikit::TextAnchor::MiddleLeft;
  t.wrap = false;
  t.color = rt::Vec4(1.0f);
  t.outlineColor = rt::Vec4(0.05f, 0.06f, 0.12f, 0.9f);
  t.outlineWidth = 2.5f;
  return t;
}

uikit::RectTransform& AddPicture(rt::Runtime& runtime, uikit::RectTransform& parent, const char* name,
                                 const char* sprite, rt::Vec2 size, rt::Vec4 color) {
  rt::GameObject& o = runtime.CreateObject(name, &parent.transform());
  uikit::RectTransform& r = o.AddComponent<uikit::RectTransform>();
  r.SetSize(size);
  uikit::Image& img = o.AddComponent<uikit::Image>();
  img.sprite = sprite;
  img.color = color;
  img.raycastTarget = false;
  return r;
}

// An indicator: a rounded panel in the team colour with the health sum and the
// damage sum, each after its icon, following its squad; the panel grows with
// the numbers. Off screen, an arrow on its rim points at the squad.
void BuildIndicator(rt::GameObject& root, rt::Vec4 color, bool player) {
  rt::Runtime& runtime = root.runtime();
  uikit::RectTransform& rootRect = root.AddComponent<uikit::RectTransform>();
  rootRect.SetSize(rt::Vec2(240.0f, kLabelHeight));
  rootRect.SetPivot(rt::Vec2(0.5f, 0.0f));  // the marked point is under the panel
  EntityZoneTargetIndicator& ind = root.AddComponent<EntityZoneTargetIndicator>();
  // Half a wide panel and a little more: an off-screen squad's numbers stay whole on screen.
  ind.OutOfSightOffset = 150.0f;
  ind.YOffset = 3.0f;
  ind.aboveRing = player;
  ind.topClearance = kTopBandHeight;

  rt::GameObject& marker = runtime.CreateObject("TargetIndicator", &root.transform());
  uikit::RectTransform& markerRect = marker.AddComponent<uikit::RectTransform>();
  markerRect.Stretch();
  uikit::Image& panel = marker.AddComponent<uikit::Image>();
  panel.sprite = "panel";
  panel.type = uikit::Image::Type::Sliced;
  // The panel picture is 128 pixels with 40-pixel corners; these corners are
  // as round as the label is low.
  panel.border = rt::Vec4(kLabelHeight * 0.5f);
  panel.uvBorder = rt::Vec4(40.0f / 128.0f);
  panel.color = color;
  panel.raycastTarget = false;  // never in the way of the joystick
  ind.TargetIndicator = &marker;
  ind.healthIcon = &AddPicture(runtime, markerRect, "HealthIcon", "icon_health", rt::Vec2(kIconSize), rt::Vec4(1.0f));
  ind.healthText = &AddLabel(runtime, markerRect, "Health");
  ind.damageIcon = &AddPicture(runtime, markerRect, "DamageIcon", "icon_damage", rt::Vec2(kIconSize), rt::Vec4(1.0f));
  ind.damageText = &AddLabel(runtime, markerRect, "Damage");
  ind.arrow = &AddPicture(runtime, markerRect, "Arrow", "marker_arrow", rt::Vec2(58.0f),
                          rt::Vec4(color.r, color.g, color.b, 1.0f));
  ind.arrow->gameObject().SetActive(false);
  ind.FitToText();
}

}  // namespace

std::vector<rt::Vec3> FormationAnchors(const SceneTuning& tuning, bool helicopters) {
  const int count = std::max(tuning.anchorsPerFamily, kMinAnchorsPerFamily);
  const int rowSize = std::max(helicopters ? tuning.helicopterRowSize : tuning.tankRowSize, 1);
  const float spacing = helicopters ? tuning.helicopterSpacing : tuning.tankSpacing;
  // Tanks fill rows from just ahead of the centre forwards; helicopters from
  // behind it backwards, so the two families never share a row.
  const float firstRow = helicopters ? -tuning.helicopterBack : tuning.tankFront;
  const float rowStep = helicopters ? -spacing : spacing;
  std::vector<rt::Vec3> out;
  out.reserve(static_cast<size_t>(count));
  std::vector<float> row;
  for (int start = 0; start < count; start += rowSize) {
    const int seats = std::min(rowSize, count - start);
    RowOffsets(seats, spacing, row);
    const float z = firstRow + rowStep * static_cast<float>(start / rowSize);
    for (float x : row) out.push_back(rt::Vec3(x, 0.0f, z) / kFormationReferenceSize);
  }
  return out;
}

void RegisterBattleMeshes() {
  view::MeshLibrary& meshes = view::MeshLibrary::Shared();
  if (meshes.IndexOf(kSquadRingMesh) == view::MeshLibrary::kNone) {
    art::MeshBuilder b(kSquadRingMesh);
    // White, so the material gives the squad's colour. Unlit and flat on the
    // ground, so its top is all of it that shows: a quarter of a ring's triangles.
    b.Annulus(art::Place({0.0f, 0.01f, 0.0f}), 0.46f, 0.5f, 64, rt::Vec4(1.0f));
    meshes.Add(b.Take());
  }
  if (meshes.IndexOf(kArenaRingMesh) == view::MeshLibrary::kNone) {
    art::Mesh ring = art::BuildArenaRing();
    ring.name = kArenaRingMesh;
    meshes.Add(std::move(ring));
  }
  if (meshes.IndexOf(kArenaWarningBandMesh) == view::MeshLibrary::kNone) {
    art::MeshBuilder b(kArenaWarningBandMesh);
    // White, so the material gives the warning's colour; a little taller than the ring.
    b.Ring(glm::mat4(1.0f), 0.955f, 1.0f, 0.03f, 128, rt::Vec4(1.0f));
    meshes.Add(b.Take());
  }
}

void RegisterBattleTemplates(rt::Runtime& runtime, const SceneTuning& tuning) {
  runtime.RegisterTemplate(kBotZoneTemplate, [tuning](rt::GameObject& root) {
    rt::Runtime& run = root.runtime();
    root.SetTag("Bot");  // other squads keep clear of it by this tag
    rt::GameObject& ring = BuildRing(run, tuning, root.transform(), kEnemyColor);
    BotZone& zone = root.AddComponent<BotZone>();
    zone.circle = &ring;
    nav::NavAgent& agent = root.AddComponent<nav::NavAgent>();
    agent.SetSpeed(tuning.botAgentSpeed);
    agent.SetRadius(tuning.botAgentRadius);
    // Radius 0.5 scaled by the zone: the trigger covers the squad's size.
    phys::SphereCollider& trigger = root.AddComponent<phys::SphereCollider>();
    trigger.radius = 0.5f;
    trigger.isTrigger = true;
    root.AddComponent<phys::KinematicBody>();
  });
  runtime.RegisterTemplate(kPlayerIndicatorTemplate,
                           [](rt::GameObject& root) { BuildIndicator(root, kPlayerLabel, true); });
  runtime.RegisterTemplate(kEnemyIndicatorTemplate, [](rt::GameObject& root) { BuildIndicator(root, kEnemyLabel, false); });
}

PlayerZone& BuildPlayerZone(rt::Runtime& runtime, const SceneTuning& tuning, rt::Transform* parent) {
  rt::GameObject& root = runtime.CreateObject("PlayerZone", parent);
  // Configured while inactive, so that the zone wakes with its ring in place.
  root.SetActive(false);
  root.SetTag("Player");
  rt::GameObject& ring = BuildRing(runtime, tuning, root.transform(), kPlayerColor);
  ring.SetActive(false);  // board state
  PlayerZone& zone = root.AddComponent<PlayerZone>();
  zone.circle = &ring;
  zone.moveSpeed = tuning.playerMoveSpeed;
  zone.rotationSpeed = tuning.playerRotationSpeed;
  phys::SphereCollider& collider = root.AddComponent<phys::SphereCollider>();
  collider.radius = 0.5f;
  collider.SetEnabled(false);  // on only in battle
  root.AddComponent<phys::KinematicBody>();
  root.transform().SetLocalScale(rt::Vec3(EntityZone::ZoneScale(0, 0.0f)));
  root.SetActive(true);
  return zone;
}

CircleZone& BuildCircleZone(rt::Runtime& runtime, rt::Transform* parent) {
  rt::GameObject& root = runtime.CreateObject("CircleZone", parent);
  CircleZone& circle = root.AddComponent<CircleZone>();
  rt::GameObject& ring = runtime.CreateObject("Zone", &root.transform());
  view::Renderable& look = ring.AddComponent<view::Renderable>(kArenaRingMesh);
  look.material.emissive = 1.0f;  // the mesh's own glow colour
  rt::GameObject& band = runtime.CreateObject(kArenaWarningBandName, &ring.transform());
  view::Renderable& bandLook = band.AddComponent<view::Renderable>(kArenaWarningBandMesh);
  bandLook.material.emissive = 1.0f;
  band.SetActive(false);
  circle.zone = &ring.transform();
  circle.SetSettings(false, 0.0f, 0.0f);
  return circle;
}

}  // namespace game
