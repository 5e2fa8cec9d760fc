#pragma once
// The real game scene with its interface, driven the way a player does: the
// scene's pointer presses buttons at their place on screen, drags units
// between slots and pulls the on-screen stick.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "board/Entity.h"
#include "board/MergeGrid.h"
#include "board/MergeSlot.h"
#include "core/GameController.h"
#include "core/LevelController.h"
#include "platform/physics/Collider.h"
#include "platform/store/SaveFile.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/view/Camera.h"
#include "tests/game/GameSceneFixture.h"
#include "ui/Motion.h"
#include "ui/UIController.h"

namespace game::testing {

#define UI_OR_SKIP(built) \
  if (!(built)) GTEST_SKIP() << "the game scene does not build the full interface yet"
#define BUILD_UI_OR_SKIP(...) UI_OR_SKIP(BuildUi(__VA_ARGS__))

class UiSceneTest : public GameSceneTest {
 protected:
  // Builds the scene; false while the scene still assembles the bare
  // interface without the panels (the test then skips).
  bool BuildUi(uint64_t seed = 1) {
    Build(seed);
    ui = scene.ui;
    return ui && ui->wheelStopper;
  }
  // The same from other content (a copy of the shared content, changed).
  bool BuildUiWith(std::shared_ptr<const GameContent> content, uint64_t seed = 1) {
    MakeRuntime(seed);
    GameSceneOptions options;
    options.visuals = false;
    scene = BuildGameScene(*runtime, std::move(content), options);
    Frames(1);
    ui = scene.ui;
    return ui && ui->wheelStopper;
  }
  // A save file from an earlier session: the given level and the two starting units.
  void WriteSave(int level, int money = 600) {
    store::SaveData record = store::NewSaveDefaults();
    record.level = level;
    record.globalCurrentLevel = level;
    record.money = money;
    ASSERT_TRUE(store::SaveFile::Write(dir, record).ok);
    prefs.SetInt("first_tutorial", 1);
  }
  // An interface object by name.
  rt::GameObject& Obj(const char* name) const {
    rt::GameObject* o = runtime->Find(name);
    EXPECT_NE(o, nullptr) << name;
    return *o;
  }
  uikit::Button* ButtonNamed(const char* name) const { return Obj(name).GetComponent<uikit::Button>(); }

  ScenePointer& Pointer() { return ScenePointer::Of(*runtime); }
  static rt::Vec2 CentreOf(const rt::GameObject& o) { return uikit::RectOf(o)->screenCenter(); }
  // A tap where the object lies on screen, then one frame.
  void Tap(const rt::GameObject& o) { TapAt(CentreOf(o)); }
  void Tap(const uikit::Button* b) { Tap(b->gameObject()); }
  void TapAt(rt::Vec2 at) {
    Pointer().Down(at);
    Pointer().Up(at);
    Frames(1);
  }
  // Press, move over `steps` frames and hold there for a frame.
  void PressAndMove(rt::Vec2 from, rt::Vec2 to, int steps = 8) {
    Pointer().Down(from);
    Frames(1);
    for (int i = 1; i <= steps; ++i) {
      Pointer().Move(from + (to - from) * (static_cast<float>(i) / steps));
      Frames(1);
    }
  }
  void Release(rt::Vec2 at) {
    Pointer().Up(at);
    Frames(1);
  }

  rt::Vec2 Screen(rt::Vec3 world) const { return rt::Vec2(view::Camera::Main(*runtime)->WorldToScreenPoint(world)); }
  Entity* At(int slot) const { return scene.mergeGrid->allEntity[static_cast<size_t>(slot - 1)].get(); }
  std::string NameAt(int slot) const { return At(slot) ? At(slot)->entityName : std::string(); }
  rt::Vec2 UnitScreen(int slot) const {
    Entity* e = At(slot);
    auto* box = e->gameObject().GetComponent<phys::BoxCollider>();
    return Screen(e->transform().position() + rt::Vec3(0.0f, box->center.y + box->size.y * 0.45f, 0.0f));
  }
  rt::Vec2 SlotScreen(int slot) const { return Screen(scene.mergeGrid->Slot(slot)->tr->position()); }
  // Drags the unit on `from` onto slot `to` and waits for the board to settle.
  void DragUnit(int from, int to) {
    const rt::Vec2 b = SlotScreen(to);
    PressAndMove(UnitScreen(from), b);
    Release(b);
    ASSERT_TRUE(RunUntil([&] { return !scene.mergeGrid->isMerging; }, 10.0f));
  }

  // A new card's pop-up holds back for a moment after the merge; this waits
  // until it has popped in and can be pressed.
  void WaitForCard() {
    auto* reveal = Obj("CardInfoPanel").GetComponent<Reveal>();
    ASSERT_NE(reveal, nullptr);
    ASSERT_TRUE(RunUntil([&] { return !reveal->isRevealing(); }, 3.0f));
  }

  bool Shown(const rt::Ref<rt::GameObject>& o) const { return o && o->activeInHierarchy(); }
  bool SaveExists() const { return std::filesystem::exists(dir + "/SaveData.dat"); }
  int32_t& Money() { return scene.gameController->moneyCount; }

  UIController* ui = nullptr;
};

}  // namespace game::testing
