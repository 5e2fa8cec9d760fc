// The collection's cards and badges, the card pop-up and the card that flies
// into the collection after a new card.
#include "platform/ui/Image.h"
#include "tests/game/ui/UiScene.h"
#include "ui/CardInfoPanel.h"
#include "ui/CollectionEntityCard.h"
#include "ui/PopBurst.h"

namespace game {
namespace {

using testing::UiSceneTest;

// Plays the collection through the real interface: taps open tabs and cards, and the results are
// read back from texts, active panels, sprites and the saved new-card counts. SetUp stores the
// tutorial value before any test builds the interface, so each test builds it only afterwards. A
// merge on the board is what produces a new card here. It opens the pop-up, whose button closes it
// and sends the card flying, while the count it left lights the badges until its tab is opened.
class Collection : public UiSceneTest {
 protected:
  void SetUp() override {
    UiSceneTest::SetUp();
    prefs.SetInt("first_tutorial", 1);
  }
  // Found by the object's name, not by entityName, and dereferenced unchecked, so the name must
  // belong to a built card.
  CollectionEntityCard& Card(const std::string& name) {
    return *Obj(("Card" + name).c_str()).GetComponent<CollectionEntityCard>();
  }
  // Expected numbers and texts come from the shared catalog, so rebalancing a unit does not break
  // these tests. The name must exist there.
  const UnitTemplate& Template(const char* name) const { return *testing::SharedContent()->units.Find(name); }
  CardInfoPanel& Popup() { return *ui->cardInfoPanel; }
  bool PopupShown() { return Popup().gameObject().activeInHierarchy(); }
  bool Flying() { return ui->flyCard->gameObject().activeInHierarchy(); }
  // A merge of two level-1 tanks on slots 3 and 1.
  void MergeTanks() {
    // Slot 1 must already hold a level-1 tank, as it does in a fresh game. The ASSERT below leaves
    // only this helper on failure; the calling test runs on.
    scene.mergeGrid->AddEntity("TankLVL1", 3, false);
    DragUnit(3, 1);
    ASSERT_EQ(NameAt(1), "TankLVL2");
  }
};

TEST_F(Collection, AFreshGameShowsTheStartingUnitsAndLocksTheRest) {
  BUILD_UI_OR_SKIP();
  Tap(ButtonNamed("CollectionButton"));
  ASSERT_TRUE(Shown(ui->collectionPanel));
  EXPECT_EQ(ui->collectionCards.size(), 20u);
  CollectionEntityCard& tank = Card("TankLVL1");
  EXPECT_EQ(tank.damageText->text, std::to_string(Template("TankLVL1").damage));
  EXPECT_EQ(tank.healthText->text, std::to_string(Template("TankLVL1").health));
  EXPECT_FALSE(tank.lockedPanel->activeSelf());
  EXPECT_EQ(Card("TankLVL2").damageText->text, "???");
  EXPECT_EQ(Card("TankLVL2").healthText->text, "???");
  EXPECT_TRUE(Card("TankLVL2").lockedPanel->activeSelf());

  Tap(ButtonNamed("HelicoptersTab"));
  EXPECT_FALSE(Card("HelicopterLVL1").lockedPanel->activeSelf());
  EXPECT_TRUE(Card("HelicopterLVL10").lockedPanel->activeSelf());
  Tap(ButtonNamed("CollectionClose"));
  EXPECT_FALSE(Shown(ui->collectionPanel));
}

TEST_F(Collection, ANewCardGreetsTheMergeFliesAndCountsOnItsTab) {
  BUILD_UI_OR_SKIP();
  MergeTanks();
  EXPECT_TRUE(ui->boardBurst->isPlaying()) << "the merged unit throws its sparks";
  ASSERT_TRUE(PopupShown());
  EXPECT_EQ(Popup()._name, "TankLVL2");
  EXPECT_EQ(Popup().buttonText->text, "Get it!");
  EXPECT_TRUE(Popup().newCardTitle->activeSelf());
  EXPECT_TRUE(Shown(ui->cardInfoParticle));
  EXPECT_EQ(Popup().nameText->text, Template("TankLVL2").infoName);
  EXPECT_EQ(Popup().descriptionText->text, Template("TankLVL2").infoDescription);
  EXPECT_EQ(Popup().damageText->text, std::to_string(Template("TankLVL2").damage));
  EXPECT_EQ(prefs.GetInt("have_new_card_tank"), 1);
  EXPECT_TRUE(Shown(ui->collectionKnob));

  // The merged unit shows first: for a moment the card cannot be taken yet.
  rt::GameObject& window = Obj("CardInfoWindow");
  // The pop-up is already active but its window is scaled to zero, so the tap 30 frames later must
  // leave it open. Only after the wait, at scale 1, does the same tap close it.
  EXPECT_EQ(window.transform().localScale().x, 0.0f);
  Frames(30);
  Tap(ButtonNamed("CardInfoButton"));
  EXPECT_TRUE(PopupShown());
  WaitForCard();
  EXPECT_EQ(window.transform().localScale().x, 1.0f);
  Tap(ButtonNamed("CardInfoButton"));
  EXPECT_FALSE(PopupShown());
  ASSERT_TRUE(Flying());
  EXPECT_EQ(ui->flyCard->sprite, Card("TankLVL2").cardSprite);
  EXPECT_TRUE(RunUntil([&] { return !Flying(); }, 3.0f)) << "the flight ends by hiding the card";

  // The tank tab opens first and clears its count; the other badge keeps its own.
  prefs.SetInt("have_new_card_helicopter", 2);
  Tap(ButtonNamed("CollectionButton"));
  EXPECT_EQ(prefs.GetInt("have_new_card_tank"), 0);
  EXPECT_FALSE(Obj("TanksTabKnob").activeSelf());
  EXPECT_TRUE(Obj("HelicoptersTabKnob").activeSelf());
  EXPECT_EQ(Obj("HelicoptersTabKnobText").GetComponent<uikit::Text>()->text, "2");
  EXPECT_TRUE(Shown(ui->collectionKnob));
  EXPECT_FALSE(Card("TankLVL2").lockedPanel->activeSelf());

  Tap(ButtonNamed("HelicoptersTab"));
  EXPECT_EQ(prefs.GetInt("have_new_card_helicopter"), 0);
  EXPECT_FALSE(Obj("HelicoptersTabKnob").activeSelf());
  EXPECT_FALSE(Shown(ui->collectionKnob));
}

TEST_F(Collection, ALockedCardOpensItsFullInfoAndSendsNoCardFlying) {
  BUILD_UI_OR_SKIP();
  Tap(ButtonNamed("CollectionButton"));
  Tap(Card("TankLVL5").gameObject());
  ASSERT_TRUE(PopupShown());
  EXPECT_EQ(Popup().buttonText->text, "OK");
  EXPECT_FALSE(Popup().newCardTitle->activeSelf());
  EXPECT_FALSE(Shown(ui->cardInfoParticle));
  EXPECT_EQ(Obj("CardInfoWindow").transform().localScale().x, 1.0f) << "a card opened by hand shows at once";
  // The pop-up gives a locked unit's real health, while the card itself shows question marks.
  EXPECT_EQ(Popup().healthText->text, std::to_string(Template("TankLVL5").health));
  EXPECT_EQ(Popup().infoImg->sprite, Card("TankLVL5").infoSprite);
  Tap(ButtonNamed("CardInfoButton"));
  EXPECT_FALSE(PopupShown());
  EXPECT_FALSE(Flying());
}

TEST_F(Collection, NamesWithoutACardOrAUnitShowNothingMadeUp) {
  BUILD_UI_OR_SKIP();
  // The name is a real unit in the catalog, so a missing card alone is enough to keep the pop-up
  // closed.
  ui->ShowCardInfo("TankLowLVL1", true);  // no card carries it
  EXPECT_FALSE(PopupShown());

  // A card whose name the pool does not hold: question marks, no picture.
  CollectionEntityCard& ghost = Card("TankLVL9");
  ghost.entityName = "GhostLVL1";
  // Even with a value of 1 stored under its name, the card stays locked. Both changes come before
  // the collection opens, since the card's texts are checked after that.
  prefs.SetInt("GhostLVL1", 1);
  Tap(ButtonNamed("CollectionButton"));
  EXPECT_EQ(ghost.damageText->text, "???");
  EXPECT_TRUE(ghost.lockedPanel->activeSelf());
  Tap(ghost.gameObject());
  ASSERT_TRUE(PopupShown());
  EXPECT_EQ(Popup().nameText->text, "???");
  EXPECT_EQ(Popup().damageText->text, "???");
  // The picture is switched off, so no sprite from another card can stay on view.
  EXPECT_FALSE(Popup().infoImg->enabled());
  EXPECT_TRUE(Logged("No object: GhostLVL1"));
}

TEST_F(Collection, ACardStillInFlightVanishesWhenTheBattleStarts) {
  BUILD_UI_OR_SKIP();
  MergeTanks();
  WaitForCard();
  Tap(ButtonNamed("CardInfoButton"));
  // Without a flight under way here, the last check would pass for nothing.
  ASSERT_TRUE(Flying());
  Tap(ButtonNamed("FightButton"));
  EXPECT_FALSE(Flying());
}

}  // namespace
}  // namespace game
