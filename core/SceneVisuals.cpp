/*
 * Adds the visual extras to a built scene and keeps them in place over the units. AddSceneVisuals
 * creates the objects up front: the battle hits, the death blasts, a fixed pool of enemy markers
 * and one badge per board slot. From then on UnitMarkers::Place runs in the render phase, reads
 * the board and the unit parent afresh, and shows, moves or hides what is already there. Nothing
 * is created per frame, and no link between a marker and a unit outlasts the frame. SplitIntoCells
 * stands apart and works on mesh data alone.
 */
#include "core/SceneVisuals.h"

#include <cmath>
#include <cstdlib>
#include <map>
#include <utility>
#include <string>

#include "art/MeshBuilder.h"
#include "board/Entity.h"
#include "board/MergeGrid.h"
#include "core/BattleHits.h"
#include "core/DeathBlasts.h"
#include "core/GameController.h"
#include "core/GameScene.h"
#include "core/ObjectPooling.h"
#include "platform/physics/Collider.h"
#include "platform/runtime/DetMath.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Element.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/view/Camera.h"
#include "platform/view/MeshLibrary.h"
#include "platform/view/Renderable.h"
#include "ui/UIController.h"

namespace game {
namespace {

constexpr const char* kMarkerMesh = "marker/enemy";
constexpr float kBadgeSize = 64.0f;  // canvas units (1080 wide reference)
constexpr uikit::Color kTankBadge{0.90f, 0.52f, 0.22f, 1.0f};
constexpr uikit::Color kHelicopterBadge{0.30f, 0.62f, 0.95f, 1.0f};

// Reads the digits after the first "LVL": for "TankLVL12" the match is at 4, parsing starts at 4 +
// 3 and gives 12. A name without "LVL", or with no number after it, gives 0.
int LevelOf(const std::string& entityName) {
  const auto at = entityName.find("LVL");
  return at == std::string::npos ? 0 : std::atoi(entityName.c_str() + at + 3);
}

// Height of the unit's top above its feet, from its drag collider (the model's box).
float TopOf(const Entity& e) {
  // The box is in local units, so its top is scaled: centre 0.5, size 1 and scale 2 give (0.5 +
  // 0.5) * 2 = 2. A unit without a box counts as 1.5 high.
  const auto* box = e.gameObject().GetComponent<phys::BoxCollider>();
  const float scale = e.transform().localScale().y;
  return box ? (box->center.y + box->size.y * 0.5f) * scale : 1.5f;
}

void RegisterMarkerMesh() {
  view::MeshLibrary& meshes = view::MeshLibrary::Shared();
  // The library is shared, so a later scene finds the mesh under its name and must not add it
  // again.
  if (meshes.IndexOf(kMarkerMesh) != view::MeshLibrary::kNone) return;
  // A red gem pointing down at the unit: a squat pyramid over a deep one.
  art::MeshBuilder b(kMarkerMesh);
  const glm::vec4 red = art::Rgb(0xff3b30);
  b.Cone(art::Place(glm::vec3(0.0f, 0.0f, 0.0f), glm::vec3(180.0f, 0.0f, 0.0f)), 4, 0.45f, 0.8f, red);
  b.Cone(art::Place(glm::vec3(0.0f), glm::vec3(0.0f)), 4, 0.45f, 0.25f, art::Shade(red, 0.8f));
  meshes.Add(b.Take());
}

void AddBattleHits(rt::Runtime& runtime, const GameScene& scene, bool visuals) {
  rt::GameObject& holder = runtime.CreateObject("BattleHits", &scene.root->transform());
  auto& hits = holder.AddComponent<BattleHits>();
  if (scene.pool) hits.units = scene.pool->objectParent;
  // Under the interface, like the badges: panels cover the bars and numbers.
  uikit::Canvas& canvas = uikit::CreateCanvas(runtime, "BattleHitsCanvas");
  canvas.gameObject().transform().SetParent(&holder.transform(), false);
  canvas.sortingOrder = -1;
  hits.canvas = rt::Ref<uikit::Canvas>(canvas);
  // Comes last, once the unit parent and the canvas are set.
  hits.Build(visuals);
}

}  // namespace

// Cells are numbered in the order their first triangle appears, and the map takes a cell's grid
// position to its index in the result. Indices left over after the last full triangle are ignored,
// and an empty mesh gives an empty list. cellSize must be above zero, as the centres are divided
// by it.
std::vector<art::Mesh> SplitIntoCells(const art::Mesh& mesh, float cellSize) {
  std::map<std::pair<int, int>, size_t> cells;  // ordered, so the cells come out the same every run
  std::vector<art::Mesh> out;
  std::vector<uint32_t> remap;
  std::vector<size_t> remapOwner;  // which cell a vertex was last copied into
  remap.assign(mesh.vertices.size(), 0);
  remapOwner.assign(mesh.vertices.size(), SIZE_MAX);
  for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
    const uint32_t* tri = &mesh.indices[t];
    const glm::vec3 c = (mesh.vertices[tri[0]].position + mesh.vertices[tri[1]].position +
                         mesh.vertices[tri[2]].position) / 3.0f;
    // Floor rather than a plain cast, which rounds towards zero and would merge the cells on both
    // sides of the origin. With cells of 10, a centre at x = -3 falls in column -1, one at 3 in
    // column 0 and one at 25 in column 2.
    const std::pair<int, int> key(static_cast<int>(std::floor(c.x / cellSize)),
                                  static_cast<int>(std::floor(c.z / cellSize)));
    auto [it, added] = cells.emplace(key, out.size());
    if (added) {
      out.emplace_back();
      out.back().name = mesh.name + "/cell" + std::to_string(out.size() - 1);
    }
    art::Mesh& cell = out[it->second];
    for (int k = 0; k < 3; ++k) {
      const uint32_t v = tri[k];
      // A vertex is copied when the cell it last went into is another one, or none yet (SIZE_MAX).
      // Neighbouring triangles of a cell thus share vertices. If triangles switch from cell 0 to
      // cell 1 and back, the vertex is copied into cell 0 a second time; the shape stays the same,
      // with one spare vertex.
      if (remapOwner[v] != it->second) {
        remapOwner[v] = it->second;
        remap[v] = static_cast<uint32_t>(cell.vertices.size());
        cell.vertices.push_back(mesh.vertices[v]);
      }
      cell.indices.push_back(remap[v]);
    }
  }
  return out;
}

void UnitMarkers::Awake() {
  // The hook stays registered while the component is disabled; Place is then skipped, and badges
  // and markers keep their last state.
  hook_ = runtime().AddHook(rt::Phase::Render, [this](rt::Runtime&) {
    if (isActiveAndEnabled()) Place();
  });
}

// The hook holds a bare pointer to this component, so it has to go before the component does. An
// id of 0 means no hook.
void UnitMarkers::OnDestroy() {
  if (hook_) runtime().RemoveHook(hook_);
  hook_ = 0;
}

void UnitMarkers::Place() {
  view::Camera* camera = view::Camera::Main(runtime());
  MergeGrid* grid = MergeGrid::Find(runtime());

  // Badges: the level of each board unit, over its top, while the board is on show.
  const bool board = camera && grid && canvas && boardPanel && boardPanel->activeInHierarchy();
  // Badge i belongs to board slot i. When the board is not on show, e is null for each badge and
  // the loop hides them.
  for (size_t i = 0; i < badges.size(); ++i) {
    Badge& b = badges[i];
    if (!b.rect) continue;
    Entity* e = board && i < grid->allEntity.size() ? grid->allEntity[i].get() : nullptr;
    const bool show = e && e->gameObject().activeInHierarchy();
    rt::Vec3 screen(0.0f);
    if (show) screen = camera->WorldToScreenPoint(e->transform().position() + rt::Vec3(0.0f, TopOf(*e) + 0.2f, 0.0f));
    // A depth of zero or less is not in front of the camera. A unit that is not shown keeps the
    // zero vector from above and fails this test too.
    const bool visible = show && screen.z > 0.0f;
    if (b.rect->gameObject().activeSelf() != visible) b.rect->gameObject().SetActive(visible);
    if (!visible) continue;
    b.rect->SetAnchoredPosition(canvas->ScreenToCanvas(rt::Vec2(screen)));
    const int level = LevelOf(e->entityName);
    // The text is rebuilt when the level changes, not each frame. b.level starts at 0 with an
    // empty label, so a unit whose name gives level 0 shows a badge without a number.
    if (level != b.level) {
      b.level = level;
      b.label->text = std::to_string(level);
    }
    b.image->color = e->entityType == EntityType::Helicopter ? kHelicopterBadge : kTankBadge;
  }

  // Markers: over every living enemy unit, until the battle is decided.
  size_t used = 0;
  const GameController* gc = GameController::Find(runtime());
  if (units && !(gc && gc->gameResult)) {
    for (rt::Transform* child : units->children()) {
      // More enemies than markers is allowed: the units left over go unmarked.
      if (used >= markers.size()) break;
      rt::GameObject& o = child->gameObject();
      if (!o.activeInHierarchy()) continue;
      Entity* e = o.GetComponent<Entity>();
      if (!e || !e->isEnemyEntity || e->isDeath) continue;
      view::Renderable* m = markers[used++].get();
      if (!m) continue;
      m->visible = true;
      // A slow bob keeps the marker from reading as part of the model.
      const float bob = 0.15f * rt::det::Sin(static_cast<float>(runtime().time().time) * 4.0f);
      // The marker floats between 0.85 and 1.15 above the unit's top: 1.0 plus a bob of at most
      // 0.15 either way.
      m->transform().SetPosition(e->transform().position() + rt::Vec3(0.0f, TopOf(*e) + 1.0f + bob, 0.0f));
    }
  }
  // Hides the markers not handed out this time. With 3 living enemies, markers 0 to 2 show and the
  // rest go dark; once the battle is decided, used is 0 and the whole pool is hidden.
  for (size_t i = used; i < markers.size(); ++i)
    if (view::Renderable* m = markers[i].get()) m->visible = false;
}

void AddSceneVisuals(rt::Runtime& runtime, const GameScene& scene, bool visuals) {
  if (!scene.root) return;
  // Bars and numbers also headless: the benchmarks measure a battle with them.
  AddBattleHits(runtime, scene, visuals);
  if (!visuals) return;
  // The slots start in their rest look, as the board shows them between drags.
  if (scene.mergeGrid && scene.mergeGrid->allGrid)
    for (rt::Transform* slot : scene.mergeGrid->allGrid->transform().children())
      if (auto* r = slot->gameObject().GetComponent<view::Renderable>()) {
        r->material.color = MergeGrid::kRestColor;
        r->material.mainTexture = "slot_default";
      }

  RegisterMarkerMesh();
  rt::GameObject& blastHolder = runtime.CreateObject("DeathBlasts", &scene.root->transform());
  auto& blasts = blastHolder.AddComponent<DeathBlasts>();
  if (scene.pool) blasts.units = scene.pool->objectParent;
  blasts.Build();

  rt::GameObject& holder = runtime.CreateObject("UnitMarkers", &scene.root->transform());
  auto& markers = holder.AddComponent<UnitMarkers>();
  if (scene.pool) markers.units = scene.pool->objectParent;
  if (scene.ui) markers.boardPanel = scene.ui->lobbyPanel;
  // The whole pool is made here, hidden, so Place has nothing to create during a battle.
  for (size_t i = 0; i < UnitMarkers::kMaxMarkers; ++i) {
    rt::GameObject& m = runtime.CreateObject("EnemyMarker", &holder.transform());
    auto& r = m.AddComponent<view::Renderable>(kMarkerMesh);
    r.material.emissive = 0.45f;
    r.visible = false;
    markers.markers.emplace_back(&r);
  }

  // Under the interface (a lower sorting order), so that panels cover the badges.
  uikit::Canvas& canvas = uikit::CreateCanvas(runtime, "UnitBadges");
  canvas.gameObject().transform().SetParent(&holder.transform(), false);
  canvas.sortingOrder = -1;
  markers.canvas = rt::Ref<uikit::Canvas>(canvas);
  uikit::RectTransform& root = *uikit::RectOf(canvas.gameObject());
  for (int n = 1; n <= MergeGrid::kSlotCount; ++n) {
    uikit::RectTransform& rect = uikit::CreateElement(root, "Badge" + std::to_string(n));
    rect.SetAnchors(uikit::Vec2(0.5f), uikit::Vec2(0.5f));
    rect.SetSize(uikit::Vec2(kBadgeSize));
    rect.SetPivot(uikit::Vec2(0.5f, 0.0f));  // standing on the point over the unit
    auto& image = rect.gameObject().AddComponent<uikit::Image>();
    image.sprite = "badge";
    // The interface gets the pointer before the scene, so a badge that took presses would keep
    // them from the unit below it.
    image.raycastTarget = false;
    uikit::RectTransform& labelRect = uikit::CreateElement(rect, "Level");
    labelRect.Stretch();
    auto& label = labelRect.gameObject().AddComponent<uikit::Text>();
    label.fontSize = kBadgeSize * 0.55f;
    label.alignment = uikit::TextAnchor::MiddleCenter;
    label.wrap = false;
    label.shadowColor = uikit::Color{0.0f, 0.0f, 0.0f, 0.45f};
    rect.gameObject().SetActive(false);
    // Pushed in slot order, since Place matches badges to the board by index: "Badge1" serves
    // allEntity[0].
    markers.badges.push_back({rt::Ref<uikit::RectTransform>(rect), rt::Ref<uikit::Image>(image),
                              rt::Ref<uikit::Text>(label), 0});
  }
}

}  // namespace game
