#pragma once
// A small real board scene for the board tests: the runtime with its physics
// world, the unit templates from content/units.json, the pool, 16 slot objects
// tagged "MergeGrid" named "1".."16" with colliders, the board service, the
// main camera over the board and a scene pointer that presses, holds and
// releases on whatever collider is under it.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "board/BoardServices.h"
#include "board/Entity.h"
#include "board/MergeGrid.h"
#include "board/MergeSlot.h"
#include "board/UnitCatalog.h"
#include "board/UnitTemplates.h"
#include "core/Content.h"
#include "core/ObjectPooling.h"
#include "core/Prefs.h"
#include "platform/nav/NavGeometry.h"
#include "platform/nav/NavWorld.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/view/Camera.h"
#include "platform/view/Renderable.h"
#include "tests/game/ShippedContent.h"
#include "tests/game/Vibrations.h"

namespace game::testing {

// Presses, holds and releases on the collider under a screen point, the way
// the scene's pointer does: press and release once, held every frame between.
class ScenePointer {
 public:
  explicit ScenePointer(rt::Runtime& runtime) : runtime_(runtime) {
    hook_ = runtime.AddHook(rt::Phase::Pointer, [this](rt::Runtime&) { Dispatch(); });
  }
  ~ScenePointer() { runtime_.RemoveHook(hook_); }

  rt::Vec2 position{0.0f};
  void Down(rt::Vec2 at) {
    position = at;
    pendingDown_ = true;
  }
  void Move(rt::Vec2 at) { position = at; }
  void Up(rt::Vec2 at) {
    position = at;
    pendingUp_ = true;
  }

 private:
  void Dispatch() {
    if (pendingDown_) {
      pendingDown_ = false;
      target_.reset();
      view::Camera* cam = view::Camera::Main(runtime_);
      if (cam) {
        const view::Ray ray = cam->ScreenPointToRay(position);
        if (auto hit = phys::Raycast(runtime_, ray.origin, ray.direction); hit && hit->gameObject)
          target_ = hit->gameObject;
      }
      if (target_) ForEach([](rt::Component& c) { c.OnPointerDown(); });
      return;  // held starts with the next frame
    }
    if (!target_) {
      pendingUp_ = false;
      return;
    }
    if (pendingUp_) {
      pendingUp_ = false;
      ForEach([](rt::Component& c) { c.OnPointerUp(); });
      target_.reset();
      return;
    }
    ForEach([](rt::Component& c) { c.OnPointerHeld(); });
  }
  template <class F>
  void ForEach(F f) {
    if (rt::GameObject* o = target_.get())
      for (auto& c : o->components()) f(*c);
  }

  rt::Runtime& runtime_;
  int hook_ = 0;
  rt::Ref<rt::GameObject> target_;
  bool pendingDown_ = false;
  bool pendingUp_ = false;
};

class BoardScene;

// The rest of the game as the board sees it, recording into the scene's fields.
class BoardFake final : public BoardInterface, public BoardProgress {
 public:
  explicit BoardFake(BoardScene& scene) : s_(scene) {}
  void ShowCardInfo(const std::string& name, bool isNewCard) override;
  void UpdateTopPanelInfo() override;
  bool IsUIBlockingPointer() const override;
  rt::Vec2 PointerScreenPosition() const override;
  void SaveData() override;
  std::vector<std::pair<std::string, int>> SavedEntities() const override;
  void SpawnFlyCoin(Entity& ent) override;

 private:
  BoardScene& s_;
};

class BoardScene {
 public:
  BoardScene() : fake(*this), pointer(runtime) {
    runtime.Provide<BoardInterface>(rt::Unowned<BoardInterface>(fake));
    runtime.Provide<BoardProgress>(rt::Unowned<BoardProgress>(fake));
    rt::log::SetSink([this](std::string_view l) { log.emplace_back(l); });

    tuning = LoadSceneTuning(ContentDirectory() + "/scene.json");
    // Flat ground under the board and the fighting ground around it.
    nav::NavGeometry ground;
    ground.AddRect(rt::Vec3(0.0f), rt::Vec2(60.0f, 60.0f));
    nav::NavSettings navSettings;
    navSettings.agentRadius = 0.8f;
    EXPECT_TRUE(nav::NavWorld::Of(runtime).Build(ground, navSettings));
    UnitTemplateOptions options;
    options.visuals = false;
    options.effects = SharedContent()->effects;
    RegisterUnitTemplates(runtime, ShippedCatalog(), options);

    rt::GameObject& camObj = runtime.CreateObject("Main Camera");
    camObj.SetTag("MainCamera");
    camObj.transform().SetPosition(tuning.mergeGridCamera.position);
    camObj.transform().SetRotation(rt::LookRotation(tuning.mergeGridCamera.lookAt - tuning.mergeGridCamera.position));
    camera = &camObj.AddComponent<view::Camera>();
    camera->fieldOfView = tuning.mergeGridCamera.fov;

    rt::GameObject& poolParent = runtime.CreateObject("Pool");
    rt::GameObject& poolObj = runtime.CreateObject("ObjectPooling");
    poolObj.SetActive(false);
    pool = &poolObj.AddComponent<ObjectPooling>();
    pool->objectParent = &poolParent.transform();
    for (const std::string& name : UnitTemplateNames(ShippedCatalog())) pool->objectToPool.push_back({name, name, {}});
    poolObj.SetActive(true);

    rt::GameObject& board = runtime.CreateObject("Board");
    for (int n = 1; n <= MergeGrid::kSlotCount; ++n) {
      rt::GameObject& s = runtime.CreateObject(std::to_string(n), &board.transform());
      s.SetTag("MergeGrid");
      s.transform().SetPosition(tuning.SlotPosition(n));
      auto& box = s.AddComponent<phys::BoxCollider>();
      box.size = rt::Vec3(tuning.slotSpacing * 0.9f, 0.1f, tuning.slotSpacing * 0.9f);
      s.AddComponent<view::Renderable>("slot");
      auto& slot = s.AddComponent<MergeSlot>();
      slot.defaultSlot = "slot";
      slot.dottedSlot = "slot_dotted";
    }
    rt::GameObject& gridObj = runtime.CreateObject("MergeGrid");
    gridObj.SetActive(false);
    grid = &gridObj.AddComponent<MergeGrid>();
    grid->allGrid = &board;
  }
  ~BoardScene() {
    rt::log::SetSink(nullptr);
  }

  // Wakes the board: its first frame fills it from `saved`.
  void Start() {
    grid->gameObject().SetActive(true);
    runtime.RunFrames(1);
  }

  Entity* At(int slot) const { return grid->allEntity[static_cast<size_t>(slot - 1)].get(); }
  std::string NameAt(int slot) const { return At(slot) ? At(slot)->entityName : std::string(); }
  rt::Vec3 SlotPos(int slot) const { return tuning.SlotPosition(slot); }
  rt::Vec2 Screen(rt::Vec3 world) const { return rt::Vec2(camera->WorldToScreenPoint(world)); }
  rt::Vec2 SlotScreen(int slot) const { return Screen(SlotPos(slot)); }
  // A screen point whose ray meets no collider (the sky above the board).
  rt::Vec2 OffBoard() const { return rt::Vec2(camera->pixelWidth() * 0.5f, camera->pixelHeight() - 2.0f); }

  // The top of the unit's collider on `slot`, where units in front hide it least.
  rt::Vec2 UnitScreen(int slot) const {
    auto* box = At(slot)->gameObject().GetComponent<phys::BoxCollider>();
    const float top = box ? box->center.y + box->size.y * 0.45f : 0.5f;
    return Screen(At(slot)->transform().position() + rt::Vec3(0.0f, top, 0.0f));
  }
  // Press the unit on `from`, drag to `to` over a few frames, release there.
  void Drag(int from, rt::Vec2 to, int heldFrames = 6) {
    const rt::Vec2 start = UnitScreen(from);
    pointer.Down(start);
    runtime.RunFrames(1);
    for (int i = 1; i <= heldFrames; ++i) {
      pointer.Move(start + (to - start) * (static_cast<float>(i) / heldFrames));
      runtime.RunFrames(1);
    }
    pointer.Up(to);
    runtime.RunFrames(1);
  }
  // Frames until no board sequence runs (bounded); false if it never ends.
  bool Settle(int maxFrames = 600) {
    for (int i = 0; i < maxFrames && grid->isMerging; ++i) runtime.RunFrames(1);
    return !grid->isMerging;
  }
  int ActiveInstances(const std::string& name) const {
    int n = 0;
    for (auto& e : pool->objectToPool)
      if (e.name == name)
        for (auto& o : e.allObjects)
          if (o && o->activeInHierarchy()) ++n;
    return n;
  }
  size_t Vibrations(int ms, int amplitude) { return testing::CountVibrations(runtime, ms, amplitude); }

  BoardFake fake;  // before the runtime, which may call it until it goes
  rt::Runtime runtime;
  ScenePointer pointer;
  SceneTuning tuning;
  view::Camera* camera = nullptr;
  ObjectPooling* pool = nullptr;
  MergeGrid* grid = nullptr;
  int saves = 0;
  int topPanelUpdates = 0;
  bool uiBlocking = false;
  std::vector<std::string> cards;
  std::vector<std::string> coins;
  std::vector<std::string> log;
  std::vector<std::pair<std::string, int>> saved;
};

inline void BoardFake::ShowCardInfo(const std::string& name, bool isNewCard) {
  s_.cards.push_back(name + (isNewCard ? "+" : ""));
}
inline void BoardFake::UpdateTopPanelInfo() { ++s_.topPanelUpdates; }
inline bool BoardFake::IsUIBlockingPointer() const { return s_.uiBlocking; }
inline rt::Vec2 BoardFake::PointerScreenPosition() const { return s_.pointer.position; }
inline void BoardFake::SaveData() { ++s_.saves; }
inline std::vector<std::pair<std::string, int>> BoardFake::SavedEntities() const { return s_.saved; }
inline void BoardFake::SpawnFlyCoin(Entity& ent) { s_.coins.push_back(ent.entityName); }

}  // namespace game::testing
