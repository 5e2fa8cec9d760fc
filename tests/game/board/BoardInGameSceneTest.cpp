// The board in the real game scene: units merge, move and swap through the
// scene's pointer, navigation and collision, and the save file then holds the
// board (seen by starting the game again from it).
#include <gtest/gtest.h>

#include <string>

#include "board/Entity.h"
#include "board/MergeGrid.h"
#include "platform/physics/Collider.h"
#include "platform/view/Camera.h"
#include "tests/game/GameSceneFixture.h"

namespace game {
namespace {

using testing::GameSceneTest;

// Each test drives the scene only through pointer events and frames, then reads the result from
// allEntity. Slot numbers run from 1 to 16 while allEntity is indexed from 0, hence the slot - 1
// in the helpers.
class BoardInGameScene : public GameSceneTest {
 protected:
  rt::Vec2 Screen(rt::Vec3 world) const {
    return rt::Vec2(view::Camera::Main(*runtime)->WorldToScreenPoint(world));
  }
  // The slot must hold a unit with a BoxCollider, since neither is checked for null. Aiming 0.45
  // of the height above the box centre lands just under its top face, which is at 0.5.
  rt::Vec2 UnitScreen(int slot) const {
    Entity* e = scene.mergeGrid->allEntity[static_cast<size_t>(slot - 1)].get();
    auto* box = e->gameObject().GetComponent<phys::BoxCollider>();
    return Screen(e->transform().position() + rt::Vec3(0.0f, box->center.y + box->size.y * 0.45f, 0.0f));
  }
  rt::Vec2 SlotScreen(int slot) const { return Screen(scene.mergeGrid->Slot(slot)->tr->position()); }
  // The press gets a frame of its own so that it is handled at the start point before the pointer
  // moves. A failed ASSERT here returns from Drag only, and the calling test carries on.
  void Drag(int from, int to) {
    ScenePointer& p = ScenePointer::Of(*runtime);
    const rt::Vec2 a = UnitScreen(from), b = SlotScreen(to);
    p.Down(a);
    Frames(1);
    for (int i = 1; i <= 8; ++i) {
      p.Move(a + (b - a) * (i / 8.0f));
      Frames(1);
    }
    p.Up(b);
    Frames(1);
    ASSERT_TRUE(RunUntil([&] { return !scene.mergeGrid->isMerging; }, 10.0f));
  }
  std::string NameAt(int slot) const {
    Entity* e = scene.mergeGrid->allEntity[static_cast<size_t>(slot - 1)].get();
    return e ? e->entityName : std::string();
  }
};

TEST_F(BoardInGameScene, MergeMoveAndSwapReachTheSaveFile) {
  prefs.SetInt("first_tutorial", 1);
  prefs.SetInt("TankLVL2", 1);  // seen before: no new-card pop-up over the board
  Build();
  ASSERT_EQ(NameAt(1), "TankLVL1");
  ASSERT_EQ(NameAt(2), "HelicopterLVL1");
  // A second unit named like the one on slot 1, so that dropping it there merges instead of
  // swapping.
  scene.mergeGrid->AddEntity("TankLVL1", 6, false);

  Drag(6, 1);  // merge
  EXPECT_EQ(NameAt(1), "TankLVL2");
  EXPECT_EQ(NameAt(6), "");
  Drag(2, 7);  // move
  EXPECT_EQ(NameAt(7), "HelicopterLVL1");
  Drag(1, 7);  // swap
  EXPECT_EQ(NameAt(1), "HelicopterLVL1");
  EXPECT_EQ(NameAt(7), "TankLVL2");

  // Nothing is carried over by hand: the names read below must come from what the drags saved.
  Build();  // start again from the file
  for (int slot = 1; slot <= MergeGrid::kSlotCount; ++slot) {
    const std::string want = slot == 1 ? "HelicopterLVL1" : slot == 7 ? "TankLVL2" : "";
    EXPECT_EQ(NameAt(slot), want) << "slot " << slot;
  }
}

TEST_F(BoardInGameScene, AUnitCarriedPastTheBoardsEdgeFollowsTheFingerAndGoesHomeWhenDropped) {
  prefs.SetInt("first_tutorial", 1);
  Build();
  ScenePointer& p = ScenePointer::Of(*runtime);
  Entity& unit = *scene.mergeGrid->allEntity[0];
  const rt::Vec3 home = unit.transform().position();
  // Left of the board's first column and below its last row: ground, no slot.
  const rt::Vec2 a = UnitScreen(1);
  // On screen, slot 13 minus slot 14 is one column step and slot 13 minus slot 9 one row step, so
  // 0.9 of each leads diagonally away from the corner slot.
  const rt::Vec2 outside = SlotScreen(13) + (SlotScreen(13) - SlotScreen(14)) * 0.9f +
                           (SlotScreen(13) - SlotScreen(9)) * 0.9f;
  p.Down(a);
  Frames(1);
  for (int i = 1; i <= 10; ++i) {
    p.Move(a + (outside - a) * (i / 10.0f));
    Frames(1);
  }
  // The pointer now rests, which gives the unit time to catch up before its position is measured.
  Frames(30);
  const rt::Vec3 held = unit.transform().position();
  const rt::Vec3 corner = scene.mergeGrid->Slot(13)->tr->position();
  // Slots 13 and 4 are opposite corners, so their midpoint is the middle of the board. Distances
  // from it ignore y, or the height of the held unit would count as distance.
  const rt::Vec3 centre = (corner + scene.mergeGrid->Slot(4)->tr->position()) * 0.5f;
  const auto flat = [](rt::Vec3 v) { return glm::length(rt::Vec2(v.x, v.z)); };
  EXPECT_GT(flat(held - centre), flat(corner - centre) + 2.0f) << "stopped at the board's edge";
  EXPECT_NEAR(held.y, 1.25f, 0.05f);
  EXPECT_NE(unit.dragPos, rt::Vec3(0.0f, 1.25f, 0.0f)) << "the ray over the ground found nothing";
  p.Up(outside);
  Frames(1);
  ASSERT_TRUE(RunUntil([&] { return !scene.mergeGrid->isMerging; }, 10.0f));
  // Compares the object itself, because a new unit of the same name would pass a check by name.
  EXPECT_EQ(scene.mergeGrid->allEntity[0].get(), &unit);
  EXPECT_NEAR(glm::length(unit.transform().position() - home), 0.0f, 0.15f);
}

}  // namespace
}  // namespace game
