// The shop through its buttons: the price, the affordable and grey looks, a
// full board, a purchase during a drag, and free placement by name.
#include "core/SaveLoadManager.h"
#include "platform/store/SaveFile.h"
#include "platform/view/Camera.h"
#include "tests/game/ui/UiScene.h"
#include "ui/BuyEntityButton.h"
#include "ui/Motion.h"
#include "ui/PopBurst.h"

namespace game {
namespace {

using testing::UiSceneTest;

// Drives the shop the way a player does and checks the coins, the board and the save file after
// each tap. Tests set the balance through Money(), let frames pass so the buttons take on their
// new look, then tap and compare. The numbers rest on the fixture's starting state: 600 coins, a
// price of 200 a unit, and units already in slots 1 and 2, so the first purchase lands in slot 3.
class Shop : public UiSceneTest {
 protected:
  void SetUp() override {
    UiSceneTest::SetUp();
    // Has to be set before the scene is built: with the tutorial running, buttons other than the
    // one for its current step do not answer.
    prefs.SetInt("first_tutorial", 1);
  }
  BuyEntityButton& Look(const char* button) { return *Obj(button).GetComponent<BuyEntityButton>(); }
  // Not the plain opposite of Grey: each checks both panels and the price colour, so a
  // half-switched button fails both.
  bool Affordable(const char* button) {
    BuyEntityButton& b = Look(button);
    return b.activePanel->activeSelf() && !b.unactivePanel->activeSelf() && b.priceText->color == rt::Vec4(1.0f);
  }
  bool Grey(const char* button) {
    BuyEntityButton& b = Look(button);
    return !b.activePanel->activeSelf() && b.unactivePanel->activeSelf() &&
           b.priceText->color == rt::Vec4(0.5f, 0.5f, 0.5f, 1.0f);
  }
  // Reads the file back from disk, so it proves what was stored rather than what the running game
  // holds.
  int SavedMoney() const { return store::SaveFile::Load(dir).data.money; }
};

TEST_F(Shop, TheLastTwoHundredBuyOneUnitAndTheButtonsTurnGrey) {
  BUILD_UI_OR_SKIP();
  Money() = 200;
  Frames(2);
  EXPECT_TRUE(Affordable("BuyTankButton"));
  Tap(ButtonNamed("BuyTankButton"));
  EXPECT_EQ(NameAt(3), "TankLVL1");
  EXPECT_EQ(Money(), 0);
  EXPECT_EQ(ui->moneyText->text, "0");
  // Stops the test here if nothing was written, since the next check reads that file.
  ASSERT_TRUE(SaveExists());
  EXPECT_EQ(SavedMoney(), 0);
  Frames(2);
  EXPECT_TRUE(Grey("BuyTankButton"));
  EXPECT_TRUE(Grey("BuyHelicopterButton"));
}

TEST_F(Shop, APurchasePopsTheUnitInWithABurstAndPulsesTheCoinPill) {
  BUILD_UI_OR_SKIP();
  Frames(2);
  rt::Transform& pill = Obj("Balance").transform();
  Tap(ButtonNamed("BuyHelicopterButton"));
  ASSERT_EQ(NameAt(3), "HelicopterLVL1");
  EXPECT_TRUE(ui->boardBurst->isPlaying());
  Frames(8);
  EXPECT_GT(pill.localScale().x, 1.05f);
  // The animator is still playing the entrance while the unit's own state is already idle; the two
  // agree only once the clip has run out.
  EXPECT_EQ(At(3)->anim->currentStateName(), "MergeShow");
  EXPECT_EQ(At(3)->animationState, AnimationState::MergeIdle);
  Frames(60);
  EXPECT_FALSE(ui->boardBurst->isPlaying());
  EXPECT_EQ(pill.localScale().x, 1.0f);
  EXPECT_EQ(At(3)->anim->currentStateName(), "MergeIdle");
}

TEST_F(Shop, OneCoinShortBuysNothing) {
  BUILD_UI_OR_SKIP();
  Money() = 199;
  Frames(2);
  EXPECT_TRUE(Grey("BuyHelicopterButton"));
  Tap(ButtonNamed("BuyHelicopterButton"));
  Tap(ButtonNamed("BuyTankButton"));
  EXPECT_EQ(Money(), 199);
  EXPECT_EQ(scene.mergeGrid->GetEntityCount(), 2);
  EXPECT_FALSE(SaveExists());
}

TEST_F(Shop, ANewGameAffordsExactlyThreeUnits) {
  BUILD_UI_OR_SKIP();
  // Taps tank, helicopter, tank, helicopter. Three purchases take 600 down to 0, so the fourth is
  // refused and the board ends with 2 + 3 = 5 units.
  for (int i = 0; i < 4; ++i) Tap(ButtonNamed(i % 2 ? "BuyHelicopterButton" : "BuyTankButton"));
  EXPECT_EQ(scene.mergeGrid->GetEntityCount(), 5);
  EXPECT_EQ(Money(), 0);
  EXPECT_EQ(NameAt(3), "TankLVL1");
  EXPECT_EQ(NameAt(4), "HelicopterLVL1");
  EXPECT_EQ(NameAt(5), "TankLVL1");
}

TEST_F(Shop, AFullBoardTakesNoCoinsAndStillLooksAffordable) {
  BUILD_UI_OR_SKIP();
  // Slots 1 and 2 are already taken, so filling from 3 leaves no slot free.
  for (int slot = 3; slot <= MergeGrid::kSlotCount; ++slot) scene.mergeGrid->AddEntity("HelicopterLVL1", slot, false);
  Money() = 1000;
  Tap(ButtonNamed("BuyTankButton"));
  EXPECT_EQ(Money(), 1000);
  Frames(2);
  // Covers only the look that follows the balance; the full-board look is a separate overlay
  // object, checked in the next test.
  EXPECT_TRUE(Affordable("BuyTankButton"));
}

TEST_F(Shop, AFullBoardGreysTheButtonsAndATapOnThemShakesTheView) {
  BUILD_UI_OR_SKIP();
  Money() = 1000;
  auto& shake = *Obj("LobbyPanel").GetComponent<ViewShake>();
  rt::GameObject& overlay = Obj("BuyHelicopterButtonBoardFull");
  Frames(2);
  EXPECT_FALSE(overlay.activeSelf());
  Tap(ButtonNamed("BuyHelicopterButton"));  // a free slot: bought, no shake
  EXPECT_FALSE(shake.isShaking());

  // Starts at 4 because the helicopter just bought stands in slot 3.
  for (int slot = 4; slot <= MergeGrid::kSlotCount; ++slot) scene.mergeGrid->AddEntity("HelicopterLVL1", slot, false);
  ASSERT_TRUE(RunUntil([&] { return !scene.mergeGrid->isMerging; }, 5.0f));
  Frames(40);  // the camera rests
  // The swing below is measured from this point, so a camera still moving here would be counted as
  // shake.
  const rt::Vec3 rest = view::Camera::Main(*runtime)->transform().position();
  EXPECT_TRUE(overlay.activeSelf());
  EXPECT_TRUE(Obj("BuyTankButtonBoardFull").activeSelf());
  const int32_t money = Money();
  Tap(ButtonNamed("BuyTankButton"));
  EXPECT_EQ(Money(), money);
  EXPECT_TRUE(shake.isShaking());
  // Drawn shaken for a moment, then back where the rig keeps it.
  float swing = 0.0f;
  // Keeps the largest offset of 30 frames, as any single frame may catch the view close to its
  // resting place.
  for (int i = 0; i < 30; ++i) {
    Frames(1);
    swing = std::max(swing, glm::length(view::Camera::Main(*runtime)->transform().position() - rest));
  }
  EXPECT_GT(swing, 0.05f);
  EXPECT_LT(swing, 0.5f);
  EXPECT_FALSE(shake.isShaking());
  EXPECT_LT(glm::length(view::Camera::Main(*runtime)->transform().position() - rest), 1e-4f);

  scene.mergeGrid->ClearGrid();
  Frames(2);
  EXPECT_FALSE(overlay.activeSelf());
}

TEST_F(Shop, DebugModeLooksAffordableButDoesNotPay) {
  BUILD_UI_OR_SKIP();
  // Debug mode changes the look alone: 50 coins are still short of 200, so the tap buys nothing.
  scene.gameController->DebugMode = true;
  Money() = 50;
  Frames(2);
  EXPECT_TRUE(Affordable("BuyTankButton"));
  Tap(ButtonNamed("BuyTankButton"));
  EXPECT_EQ(Money(), 50);
  EXPECT_EQ(scene.mergeGrid->GetEntityCount(), 2);
}

TEST_F(Shop, APurchaseDuringADragDoesNothing) {
  BUILD_UI_OR_SKIP();
  // Leaves the pointer pressed, so the drag is still open when the button is clicked.
  PressAndMove(UnitScreen(1), SlotScreen(6));
  ASSERT_TRUE(scene.mergeGrid->isDrag);
  // A second finger presses the button while the first holds the unit.
  uikit::EventSystem::Find(*runtime)->Click(CentreOf(Obj("BuyTankButton")), 1);
  Frames(1);
  EXPECT_EQ(Money(), 600);
  // The refused purchase must not break the drag either: the tank still reaches slot 6.
  Release(SlotScreen(6));
  ASSERT_TRUE(RunUntil([&] { return !scene.mergeGrid->isMerging; }, 10.0f));
  EXPECT_EQ(NameAt(6), "TankLVL1");
  EXPECT_EQ(scene.mergeGrid->GetEntityCount(), 2);
}

TEST_F(Shop, FreePlacementSavesOnlyNamesThePoolHolds) {
  BUILD_UI_OR_SKIP();
  ui->BuyEntityByName("NoSuchUnit");
  EXPECT_TRUE(Logged("No object: NoSuchUnit"));
  // Must come before the second call, which does write a save.
  EXPECT_FALSE(SaveExists());
  EXPECT_EQ(scene.mergeGrid->GetEntityCount(), 2);

  for (int slot = 3; slot <= MergeGrid::kSlotCount; ++slot) scene.mergeGrid->AddEntity("TankLVL1", slot, false);
  ui->BuyEntityByName("TankLVL3");  // a full board places nothing but saves
  EXPECT_TRUE(SaveExists());
  // Placement by name is free, so the starting balance is untouched.
  EXPECT_EQ(Money(), 600);
}

}  // namespace
}  // namespace game
