// The merge board driven through the real runtime, physics and pointer: the
// drop rules, the highlight, the sequences and the first placements.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "tests/game/board/BoardScene.h"

namespace game {
namespace {

using testing::BoardScene;

struct Placed {
  int slot;
  const char* name;
};
// After the drop: the name on `slot`, and the slot the unit stood on before
// (0 for a unit the drop created).
struct Expect {
  int slot;
  const char* name;
  int cameFrom;
};
enum class Drop { OnSlot, OffBoard, WhileSequenceRuns };

struct DropCase {
  const char* label;
  std::vector<Placed> placed;
  int from;
  Drop drop;
  int to;
  std::vector<Expect> after;  // every other slot is empty
  friend void PrintTo(const DropCase& c, std::ostream* os) { *os << c.label; }
};

class BoardDrop : public ::testing::TestWithParam<DropCase> {};

TEST_P(BoardDrop, EndsWithUnitsOnTheirSlotsCollidersBackAndOneSave) {
  const DropCase& c = GetParam();
  BoardScene s;
  for (auto& p : c.placed) s.saved.emplace_back(p.name, p.slot);
  s.Start();
  std::map<int, Entity*> before;
  for (auto& p : c.placed) before[p.slot] = s.At(p.slot);

  switch (c.drop) {
    case Drop::OnSlot: s.Drag(c.from, s.SlotScreen(c.to)); break;
    case Drop::OffBoard: s.Drag(c.from, s.OffBoard()); break;
    case Drop::WhileSequenceRuns:
      // A first drop starts a move; the second lands while it still runs.
      s.grid->ReplaceGrids(c.from, c.to);
      ASSERT_TRUE(s.grid->isMerging);
      s.grid->ReplaceGrids(2, 6);
      break;
  }
  ASSERT_TRUE(s.Settle());
  s.runtime.RunFrames(30);  // a unit sent back finishes its flight

  for (int slot = 1; slot <= MergeGrid::kSlotCount; ++slot) {
    const Expect* e = nullptr;
    for (auto& x : c.after)
      if (x.slot == slot) e = &x;
    SCOPED_TRACE("slot " + std::to_string(slot));
    if (!e) {
      EXPECT_EQ(s.At(slot), nullptr);
      continue;
    }
    ASSERT_NE(s.At(slot), nullptr);
    EXPECT_EQ(s.NameAt(slot), e->name);
    if (e->cameFrom) {
      EXPECT_EQ(s.At(slot), before[e->cameFrom]);
    }
    EXPECT_LT(glm::length(s.At(slot)->transform().position() - s.SlotPos(slot)), 1e-3f);
    EXPECT_TRUE(s.At(slot)->IsDragColliderEnabled());
    EXPECT_EQ(s.At(slot)->dragPos, rt::Vec3(0.0f));
  }
  EXPECT_FALSE(s.grid->isDrag);
  EXPECT_EQ(s.saves, 1);
  EXPECT_GE(s.Vibrations(75, 3), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, BoardDrop,
    ::testing::Values(
        DropCase{"MergeSameName", {{1, "TankLVL3"}, {2, "TankLVL3"}}, 1, Drop::OnSlot, 2, {{2, "TankLVL4", 0}}},
        DropCase{"MoveOntoEmptySlot", {{1, "TankLVL1"}}, 1, Drop::OnSlot, 5, {{5, "TankLVL1", 1}}},
        DropCase{"SwapWithOtherName",
                 {{1, "TankLVL1"}, {2, "HelicopterLVL1"}},
                 1,
                 Drop::OnSlot,
                 2,
                 {{1, "HelicopterLVL1", 2}, {2, "TankLVL1", 1}}},
        DropCase{"SameNameWithoutNextLevelSwaps",
                 {{1, "TankLVL10"}, {2, "TankLVL10"}},
                 1,
                 Drop::OnSlot,
                 2,
                 {{1, "TankLVL10", 2}, {2, "TankLVL10", 1}}},
        DropCase{"DropOnStartSlotGoesBack", {{1, "TankLVL1"}}, 1, Drop::OnSlot, 1, {{1, "TankLVL1", 1}}},
        DropCase{"DropOffBoardGoesBack",
                 {{7, "HelicopterLVL2"}, {8, "HelicopterLVL2"}},
                 7,
                 Drop::OffBoard,
                 0,
                 {{7, "HelicopterLVL2", 7}, {8, "HelicopterLVL2", 8}}},
        DropCase{"DropDuringRunningSequenceOnlySendsBack",
                 {{1, "TankLVL1"}, {2, "TankLVL1"}},
                 1,
                 Drop::WhileSequenceRuns,
                 5,
                 {{2, "TankLVL1", 2}, {5, "TankLVL1", 1}}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(BoardHighlight, TargetSlotShowsDottedInTheColourOfWhatTheDropWouldDo) {
  BoardScene s;
  // The pressed units stand in the front row, so nothing hides them from the camera.
  s.saved = {{"TankLVL3", 13}, {"TankLVL3", 9}, {"HelicopterLVL1", 10}, {"TankLVL10", 16}, {"TankLVL10", 12}};
  s.Start();
  auto look = [&](int slot) { return s.grid->Slot(slot)->gameObject().GetComponent<view::Renderable>()->material; };
  auto hover = [&](rt::Vec2 at) {
    s.pointer.Move(at);
    s.runtime.RunFrames(1);
  };
  auto expectLook = [&](int slot, const char* texture, rt::Vec4 colour) {
    SCOPED_TRACE("slot " + std::to_string(slot));
    EXPECT_EQ(look(slot).mainTexture, texture);
    EXPECT_EQ(look(slot).color, colour);
  };

  s.pointer.Down(s.UnitScreen(13));
  s.runtime.RunFrames(1);
  ASSERT_TRUE(s.grid->isDrag);
  hover(s.SlotScreen(9));  // would merge
  expectLook(9, "slot_dotted", MergeGrid::kTargetColor);
  expectLook(13, "slot", MergeGrid::kRestColor);
  hover(s.SlotScreen(10));  // would swap; the last target goes back to rest
  expectLook(10, "slot_dotted", MergeGrid::kSwapColor);
  expectLook(9, "slot", MergeGrid::kRestColor);
  hover(s.SlotScreen(2));  // empty: would move
  expectLook(2, "slot_dotted", MergeGrid::kTargetColor);
  expectLook(10, "slot", MergeGrid::kRestColor);
  hover(s.SlotScreen(13));  // the start slot
  expectLook(13, "slot_dotted", MergeGrid::kTargetColor);
  expectLook(2, "slot", MergeGrid::kRestColor);
  hover(s.OffBoard());  // off the board shows the start slot
  expectLook(13, "slot_dotted", MergeGrid::kTargetColor);
  EXPECT_EQ(s.At(13)->dragPos, rt::Vec3(0.0f, 1.25f, 0.0f));  // the ray hit nothing
  hover(s.SlotScreen(5));
  s.pointer.Up(s.SlotScreen(5));
  s.runtime.RunFrames(1);
  expectLook(5, "slot", MergeGrid::kRestColor);  // the drop resets the highlight
  ASSERT_TRUE(s.Settle());

  // The same name without a next level swaps, and shows it.
  s.pointer.Down(s.UnitScreen(16));
  s.runtime.RunFrames(1);
  hover(s.SlotScreen(12));
  expectLook(12, "slot_dotted", MergeGrid::kSwapColor);
}

TEST(BoardSequence, EndsOnlyOnceTheUnitsHaveArrivedAndBlocksTouchesMeanwhile) {
  BoardScene s;
  s.saved = {{"TankLVL2", 1}, {"TankLVL2", 16}, {"HelicopterLVL1", 6}};
  s.Start();
  Entity* a = s.At(1);
  s.Drag(1, s.SlotScreen(16), 2);
  ASSERT_TRUE(s.grid->isMerging);
  int frames = 0;
  while (s.grid->isMerging && frames < 600) {
    EXPECT_EQ(s.saves, 0);
    EXPECT_FALSE(a->IsDragColliderEnabled());
    if (frames == 2) {
      // A touch on another unit meanwhile finds no unit collider: nothing is picked up.
      s.pointer.Down(s.UnitScreen(6));
    }
    if (frames == 4) s.pointer.Up(s.UnitScreen(6));
    s.runtime.RunFrames(1);
    ++frames;
    if (frames == 3) {
      EXPECT_FALSE(s.grid->isDrag);
    }
  }
  EXPECT_GT(frames, 5);  // the flight across the board takes a while
  EXPECT_FALSE(s.grid->isMerging);
  EXPECT_EQ(s.saves, 1);
  EXPECT_EQ(s.NameAt(16), "TankLVL3");
  EXPECT_EQ(s.At(1), nullptr);
  EXPECT_TRUE(s.At(6)->IsDragColliderEnabled());
  // The two merged units went back to the pool.
  EXPECT_FALSE(a->gameObject().activeSelf());
  EXPECT_EQ(a->transform().parent(), s.pool->objectParent.get());
}

TEST(BoardClear, WaitsForAMoveOrADragLikeTheOtherBoardOperations) {
  BoardScene s;
  s.saved = {{"TankLVL1", 1}, {"HelicopterLVL1", 6}};
  s.Start();
  // Mid-move: clearing would take the flying unit away and its sequence would never end.
  s.Drag(1, s.SlotScreen(16), 2);
  ASSERT_TRUE(s.grid->isMerging);
  s.grid->ClearGrid();
  EXPECT_EQ(s.grid->GetEntityCount(), 2);
  ASSERT_TRUE(s.Settle());
  EXPECT_EQ(s.NameAt(16), "TankLVL1");
  // Mid-drag.
  s.pointer.Down(s.UnitScreen(6));
  s.runtime.RunFrames(2);
  ASSERT_TRUE(s.grid->isDrag);
  s.grid->ClearGrid();
  EXPECT_EQ(s.grid->GetEntityCount(), 2);
  s.pointer.Up(s.SlotScreen(6));
  s.runtime.RunFrames(1);
  ASSERT_TRUE(s.Settle());
  const int saves = s.saves;
  s.grid->ClearGrid();
  EXPECT_EQ(s.grid->GetEntityCount(), 0);
  EXPECT_EQ(s.saves, saves + 1);
}

struct FirstPlacement {
  const char* name;
  std::vector<std::string> cards;
  int tankCounter;
  int helicopterCounter;
};

class FirstPlacementOf : public ::testing::TestWithParam<FirstPlacement> {};

TEST_P(FirstPlacementOf, RecordsTheNameOnceAndCountsOnlyNewCardsAboveLevelOne) {
  const FirstPlacement& c = GetParam();
  BoardScene s;
  s.Start();
  s.grid->AddEntity(c.name, -1, false);
  s.grid->AddEntity(c.name, -1, false);  // a second one is not new
  EXPECT_EQ(Prefs::Of(s.runtime).GetInt(c.name, 0), 1);
  EXPECT_EQ(s.cards, c.cards);
  EXPECT_EQ(Prefs::Of(s.runtime).GetInt("have_new_card_tank"), c.tankCounter);
  EXPECT_EQ(Prefs::Of(s.runtime).GetInt("have_new_card_helicopter"), c.helicopterCounter);
  EXPECT_EQ(s.topPanelUpdates, static_cast<int>(c.cards.size()));
  EXPECT_EQ(s.NameAt(1), c.name);
  EXPECT_EQ(s.NameAt(2), c.name);
  EXPECT_EQ(s.At(1)->animationState, AnimationState::MergeIdle);
  EXPECT_EQ(s.saves, 0);  // placing does not save
}

INSTANTIATE_TEST_SUITE_P(Names, FirstPlacementOf,
                         ::testing::Values(FirstPlacement{"TankLVL1", {}, 0, 0},
                                           FirstPlacement{"HelicopterLVL1", {}, 0, 0},
                                           FirstPlacement{"TankLVL4", {"TankLVL4+"}, 1, 0},
                                           FirstPlacement{"HelicopterLVL2", {"HelicopterLVL2+"}, 0, 1},
                                           FirstPlacement{"TankLowLVL2", {"TankLowLVL2+"}, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BoardPlacement, FillsTheLowestEmptySlotAndNothingWhenFull) {
  BoardScene s;
  for (int n = 1; n <= 16; ++n)
    if (n != 11) s.saved.emplace_back("TankLVL1", n);
  s.Start();
  EXPECT_EQ(s.grid->GetEntityCount(), 15);
  s.grid->AddEntity("HelicopterLVL1", -1, true);
  EXPECT_EQ(s.NameAt(11), "HelicopterLVL1");
  EXPECT_FALSE(s.grid->HaveEmptySlots());
  EXPECT_EQ(s.ActiveInstances("CloudVFX"), 1);
  const int before = s.ActiveInstances("HelicopterLVL1");
  s.grid->AddEntity("HelicopterLVL1", -1, true);
  s.grid->AddEntity("HelicopterLVL1", 3, true);
  EXPECT_EQ(s.ActiveInstances("HelicopterLVL1"), before);
  EXPECT_EQ(s.NameAt(3), "TankLVL1");
}

// A pooled unit that last served an enemy squad (flag set, multiplier 2) is a
// player's unit at its base strength as soon as the board takes it, in both ways
// of placing.
TEST(BoardPlacement, AUnitThatServedAnEnemySquadComesOnTheBoardAtBaseStrength) {
  for (int index : {-1, 5}) {
    BoardScene s;
    s.Start();
    rt::GameObject* o = s.pool->GetObject("TankLVL2", true);
    Entity* e = o->GetComponent<Entity>();
    e->isEnemyEntity = true;
    e->SetStatsMultiplier(2.0f);
    ASSERT_EQ(e->currentHealth, 2 * e->health);
    o->SetActive(false);
    s.grid->AddEntity("TankLVL2", index, false);
    Entity* placed = s.At(index == -1 ? 1 : index);
    ASSERT_EQ(placed, e) << "the pool hands out its free instance again";
    EXPECT_FALSE(placed->isEnemyEntity);
    EXPECT_EQ(placed->currentHealth, placed->health);
    EXPECT_EQ(placed->currentDamage, placed->damage);
  }
}

TEST(BoardPlacement, BySlotNumberSendsTheOldUnitBackAndShowsTheArrival) {
  BoardScene s;
  s.saved = {{"TankLVL1", 4}};
  s.Start();
  Entity* old = s.At(4);
  s.grid->AddEntity("TankLVL2", 4, true);
  EXPECT_FALSE(old->gameObject().activeSelf());
  EXPECT_EQ(s.NameAt(4), "TankLVL2");
  EXPECT_EQ(s.At(4)->animationState, AnimationState::MergeIdle);
  ASSERT_EQ(s.ActiveInstances("CloudVFX"), 1);
  bool found = false;
  for (auto& e : s.pool->objectToPool)
    if (e.name == "CloudVFX")
      for (auto& o : e.allObjects)
        if (o && o->activeSelf()) {
          found = true;
          EXPECT_LT(glm::length(o->transform().position() - (s.SlotPos(4) + rt::Vec3(0, 1, 0))), 1e-4f);
        }
  EXPECT_TRUE(found);
  s.runtime.RunSeconds(1.3f);
  EXPECT_EQ(s.ActiveInstances("CloudVFX"), 0);  // the cloud returns itself to the pool

  // A damaged save's slot number and an unknown name place nothing.
  s.grid->AddEntity("TankLVL1", 17, false);
  s.grid->AddEntity("TankLVL99", -1, false);
  EXPECT_EQ(s.grid->GetEntityCount(), 1);
  EXPECT_NE(std::find(s.log.begin(), s.log.end(), "No object: TankLVL99"), s.log.end());
}

TEST(BoardTutorial, HandTargetsAndTheMergeStepAdvance) {
  // The tutorial as the board sees it: a step counter and the hand's two targets.
  struct Tutorial final : BoardTutorial {
    int step = 1;
    int nextSteps = 0;
    Entity* first = nullptr;
    Entity* second = nullptr;
    const Prefs* prefs = nullptr;  // the board's settings, once it exists
    int CurrentStep() const override { return step; }
    int GetCurrentStep() const override { return prefs->HasKey("first_tutorial") ? -1 : step; }
    void NextStep() override { ++step, ++nextSteps; }
    void MergeHandSetFirst(Entity* e) override { first = e; }
    void MergeHandSetSecondTarget(Entity* e) override { second = e; }
  } tutorial;
  BoardScene s;
  s.runtime.Provide<BoardTutorial>(rt::Unowned<BoardTutorial>(tutorial));
  tutorial.prefs = &Prefs::Of(s.runtime);
  int& step = tutorial.step;
  int& nextSteps = tutorial.nextSteps;
  Entity*& first = tutorial.first;
  Entity*& second = tutorial.second;
  s.saved = {{"TankLVL1", 1}, {"HelicopterLVL1", 2}};
  s.Start();
  EXPECT_EQ(first, s.At(1));  // the first-frame fill points the hand at slot 1
  s.grid->AddEntity("TankLVL1", -1, true);  // the tutorial's purchase
  EXPECT_EQ(second, s.At(3));
  s.Drag(3, s.SlotScreen(1));
  ASSERT_TRUE(s.Settle());
  EXPECT_EQ(s.NameAt(1), "TankLVL2");
  EXPECT_EQ(nextSteps, 1);
  EXPECT_EQ(step, 2);
  EXPECT_EQ(first, s.At(1));

  // A move in step 2 advances nothing.
  s.Drag(1, s.SlotScreen(9));
  ASSERT_TRUE(s.Settle());
  EXPECT_EQ(nextSteps, 1);
}

TEST(BoardLayout, AfterABattleEveryUnitIsBackOnItsSlotAtFullStrength) {
  BoardScene s;
  s.saved = {{"TankLVL2", 2}, {"HelicopterLVL3", 9}};
  s.Start();
  Entity* tank = s.At(2);
  Entity* heli = s.At(9);
  tank->transform().SetPosition(rt::Vec3(30, 0, 30));
  tank->currentHealth = -5;
  tank->Death(false);
  tank->gameObject().SetActive(false);  // died in the battle
  heli->SetMergeIdle(false);
  heli->currentHealth = 3;
  s.grid->SetEntityToGrid();
  for (Entity* e : {tank, heli}) {
    EXPECT_TRUE(e->gameObject().activeSelf());
    EXPECT_FALSE(e->isDeath);
    EXPECT_EQ(e->currentHealth, e->health);
    EXPECT_EQ(e->animationState, AnimationState::Idle);  // ResetStats comes last
  }
  EXPECT_LT(glm::length(tank->transform().position() - s.SlotPos(2)), 1e-3f);

  s.grid->ClearGrid();
  EXPECT_EQ(s.grid->GetEntityCount(), 0);
  EXPECT_FALSE(tank->gameObject().activeSelf());
  EXPECT_EQ(s.saves, 1);
}

}  // namespace
}  // namespace game
