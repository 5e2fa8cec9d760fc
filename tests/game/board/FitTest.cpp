// How large each unit stands on the board, measured as the player sees it:
// the model's solid parts projected by the board camera against its slot tile.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "art/BoardModels.h"
#include "board/Entity.h"
#include "board/MergeGrid.h"
#include "board/MergeSlot.h"
#include "board/UnitTemplates.h"
#include "core/GameController.h"
#include "platform/physics/Collider.h"
#include "platform/view/Camera.h"
#include "tests/game/GameSceneFixture.h"

namespace game {
namespace {

using testing::GameSceneTest;
using testing::SharedContent;

struct ScreenBox {
  rt::Vec2 lo{1e9f}, hi{-1e9f};
  void Add(rt::Vec2 p) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  rt::Vec2 Size() const { return hi - lo; }
};

rt::Transform* FindPart(rt::Transform& root, const std::string& name) {
  if (root.gameObject().name() == name) return &root;
  for (rt::Transform* c : root.children())
    if (rt::Transform* f = FindPart(*c, name)) return f;
  return nullptr;
}

class BoardFitScene : public GameSceneTest {
 protected:
  void SetUp() override {
    GameSceneTest::SetUp();
    prefs.SetInt("first_tutorial", 1);
    for (const UnitTemplate& u : SharedContent()->units.units()) prefs.SetInt(u.entityName, 1);  // no card pop-ups
    Build();
    Frames(60);  // the camera has settled on the board
  }
  rt::Vec2 Screen(rt::Vec3 world) const { return rt::Vec2(view::Camera::Main(*runtime)->WorldToScreenPoint(world)); }

  // Share of the slot's tile the unit in `slot` covers on screen: the larger of
  // the width and the height shares. Rotors are left out (a disc of thin blades
  // reads as air); `rotorDisc` gets the share of what they sweep.
  float Fill(int slot, float* rotorDisc = nullptr) {
    Entity* e = scene.mergeGrid->allEntity[static_cast<size_t>(slot - 1)].get();
    if (!e) return 0.0f;
    const UnitTemplate* u = SharedContent()->units.Find(e->entityName);
    const art::UnitModel model = art::BuildUnitModel(ArtLook(*u));
    ScreenBox unit, disc;
    for (const art::UnitPart& p : model.parts) {
      rt::Transform* t = FindPart(e->transform(), p.name);
      if (!t) continue;
      if (p.spinAxis == glm::vec3(0.0f)) {
        for (const art::Vertex& v : p.mesh.vertices) unit.Add(Screen(t->TransformPoint(v.position)));
        continue;
      }
      for (int k = 0; k < 12; ++k) {
        const glm::mat4 turn = glm::rotate(glm::mat4(1.0f), 2.0f * rt::kPi * static_cast<float>(k) / 12.0f, p.spinAxis);
        for (const art::Vertex& v : p.mesh.vertices)
          disc.Add(Screen(t->TransformPoint(rt::Vec3(turn * glm::vec4(v.position, 1.0f)))));
      }
    }
    ScreenBox tile;
    const rt::Vec3 c = scene.mergeGrid->Slot(slot)->tr->position();
    const float h = art::BoardLayout{}.tileSize * 0.5f;
    for (float x : {-h, h})
      for (float z : {-h, h}) tile.Add(Screen(c + rt::Vec3(x, 0.0f, z)));
    const rt::Vec2 share = unit.Size() / tile.Size();
    if (rotorDisc) *rotorDisc = disc.lo.x > disc.hi.x ? 0.0f : std::max(disc.Size().x / tile.Size().x, disc.Size().y / tile.Size().y);
    return std::max(share.x, share.y);
  }
};

class BoardFitInScene : public BoardFitScene, public ::testing::WithParamInterface<int> {};

// Far corner and near corner of the board, where the view's slant is largest.
constexpr int kFarSlot = 1;
constexpr int kNearSlot = 16;

TEST_P(BoardFitInScene, EveryLevelFillsMostOfItsSlotWithoutOverflowing) {
  const int level = GetParam();
  for (const char* family : {"TankLVL", "HelicopterLVL"}) {
    const std::string name = family + std::to_string(level);
    for (int slot : {kFarSlot, kNearSlot}) {
      scene.mergeGrid->AddEntity(name, slot, false);
      Frames(2);
      float disc = 0.0f;
      const float fill = Fill(slot, &disc);
      EXPECT_GE(fill, 0.55f) << name << " in slot " << slot;
      EXPECT_LE(fill, 0.90f) << name << " in slot " << slot;
      EXPECT_LE(disc, 1.0f) << name << "'s rotor in slot " << slot;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, BoardFitInScene, ::testing::Range(1, 11),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

TEST_F(BoardFitScene, AMergeNeverLooksSmallerAndBattleKeepsTheModelsOwnSize) {
  for (const char* family : {"TankLVL", "HelicopterLVL"}) {
    float last = 0.0f;
    for (int level = 1; level <= 10; ++level) {
      const std::string name = family + std::to_string(level);
      scene.mergeGrid->AddEntity(name, 6, false);
      Frames(2);
      const float fill = Fill(6);
      EXPECT_GE(fill, last - 0.01f) << name;
      last = fill;
    }
  }
  // The unit that leaves the board for a battle fights at its model's size.
  Entity* e = scene.mergeGrid->allEntity[5].get();
  ASSERT_NE(e, nullptr);
  rt::Transform* body = FindPart(e->transform(), "body");
  ASSERT_NE(body, nullptr);
  EXPECT_NE(body->localScale().x, 1.0f);
  scene.gameController->StartBattle();
  Frames(1);
  EXPECT_EQ(body->localScale(), rt::Vec3(1.0f));
}

}  // namespace
}  // namespace game
