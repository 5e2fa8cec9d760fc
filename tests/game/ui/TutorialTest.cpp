// A first launch played through the screen: the tutorial's three steps, the
// first battle steered with the on-screen stick, the wheel, and the start of
// the second battle, with the save file and settings that leaves.
#include <glm/geometric.hpp>

#include "battle/PlayerZone.h"
#include "board/TutorialController.h"
#include "board/TutorialMergeHand.h"
#include "core/SaveLoadManager.h"
#include "platform/store/SaveFile.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/game/ui/UiScene.h"
#include "ui/CardInfoPanel.h"

namespace game {
namespace {

using testing::UiSceneTest;

class FirstLaunch : public UiSceneTest {
 protected:
  TutorialController& Tutorial() { return TutorialController::Of(*runtime); }
  TutorialMergeHand& MergeHand() { return *Tutorial().mergeHand; }
  // The tutorial's line on screen; empty when its pill is hidden.
  std::string CaptionLine() {
    rt::GameObject& pill = Obj("TutorialCaptionPill");
    if (!pill.activeInHierarchy()) return std::string();
    return Obj("TutorialCaptionPillText").GetComponent<uikit::Text>()->text;
  }
  rt::Vec2 HandPoint() { return rt::Vec2(MergeHand().transform().position()); }
  rt::Vec2 UnitPoint(int slot) { return Screen(At(slot)->transform().position()); }

  // Holds the stick towards the nearest enemy squad until the battle is decided.
  bool SteerUntilDecided(float maxSeconds) {
    const rt::Vec2 base(540.0f, 450.0f);
    Pointer().Down(base);
    Frames(1);
    const LevelController& lc = *scene.levelController;
    const bool decided = RunUntil(
        [&] {
          const rt::Vec3 me = scene.gameController->playerZone->transform().position();
          rt::Vec3 target = me;
          float best = 1e9f;
          for (auto& b : lc.botsInLevel)
            if (b && b->activeInHierarchy()) {
              const float d = glm::length(b->transform().position() - me);
              if (d < best) best = d, target = b->transform().position();
            }
          const rt::Vec2 d(target.x - me.x, target.z - me.z);
          Pointer().Move(base + (glm::length(d) > 0.5f ? glm::normalize(d) : rt::Vec2(0.0f, 0.2f)) * 140.0f);
          return scene.gameController->gameResult;
        },
        maxSeconds);
    Release(base);
    return decided;
  }
};

TEST_F(FirstLaunch, LeadsFromTheTankHandThroughTheMergeToTheFight) {
  BUILD_UI_OR_SKIP();
  TutorialController& t = Tutorial();
  EXPECT_EQ(t.GetCurrentStep(), 0);
  EXPECT_TRUE(Shown(t.buyDragonHand));
  EXPECT_EQ(CaptionLine(), "Tap TANK to buy a tank");

  // Only the tank button answers.
  Tap(ButtonNamed("BuyHelicopterButton"));
  Tap(ButtonNamed("SettingsButton"));
  Tap(ButtonNamed("CollectionButton"));
  Tap(ButtonNamed("FightButton"));
  EXPECT_EQ(Money(), 600);
  EXPECT_FALSE(Shown(ui->settingsPanel));
  EXPECT_FALSE(Shown(ui->collectionPanel));
  EXPECT_TRUE(Shown(ui->lobbyPanel));

  Tap(ButtonNamed("BuyTankButton"));
  EXPECT_EQ(t.GetCurrentStep(), 1);
  EXPECT_EQ(Money(), 400);
  EXPECT_EQ(NameAt(3), "TankLVL1");
  EXPECT_FALSE(Shown(t.buyDragonHand));
  ASSERT_TRUE(MergeHand().gameObject().activeInHierarchy());
  Frames(1);
  EXPECT_EQ(CaptionLine(), "Drag a tank onto the other tank");
  // Put on the tank of slot 1, it has glided one fixed step since.
  const float step = MergeHand().speed * rt::Time::kFixedStep;
  EXPECT_LE(glm::length(HandPoint() - UnitPoint(1)), step * 2.0f + 1.0f);
  EXPECT_FALSE(SaveExists());

  // The hand glides from slot 1 towards slot 3 and starts over.
  Frames(6);
  const rt::Vec2 s1 = UnitPoint(1), s3 = UnitPoint(3);
  const rt::Vec2 h = HandPoint();
  EXPECT_GT(glm::length(h - s1), 20.0f);
  EXPECT_NEAR(glm::length(h - s1) + glm::length(s3 - h), glm::length(s3 - s1), 2.0f) << "on the way to slot 3";

  // The buy buttons stay shut during the merge step; a move does not advance it.
  Tap(ButtonNamed("BuyTankButton"));
  EXPECT_EQ(Money(), 400);
  DragUnit(2, 4);
  EXPECT_EQ(t.GetCurrentStep(), 1);
  EXPECT_FALSE(SaveExists());

  DragUnit(3, 1);
  EXPECT_EQ(NameAt(1), "TankLVL2");
  EXPECT_EQ(t.GetCurrentStep(), -1);
  EXPECT_EQ(t.currentStep, 2);
  EXPECT_TRUE(prefs.HasKey("first_tutorial"));
  EXPECT_TRUE(SaveExists()) << "the merge that ends the tutorial saves";
  EXPECT_TRUE(Shown(t.startFightHand));
  EXPECT_FALSE(MergeHand().gameObject().activeInHierarchy());

  // The new card greets the merge; taking it sends the card flying.
  ASSERT_TRUE(ui->cardInfoPanel->gameObject().activeInHierarchy());
  EXPECT_EQ(ui->cardInfoPanel->buttonText->text, "Get it!");
  WaitForCard();
  Tap(ButtonNamed("CardInfoButton"));
  EXPECT_FALSE(ui->cardInfoPanel->gameObject().activeInHierarchy());
  EXPECT_TRUE(ui->flyCard->gameObject().activeInHierarchy());
  EXPECT_TRUE(RunUntil([&] { return !ui->flyCard->gameObject().activeInHierarchy(); }, 3.0f));

  EXPECT_EQ(CaptionLine(), "Tap FIGHT to start the battle");
  Tap(ButtonNamed("FightButton"));
  EXPECT_EQ(CaptionLine(), "");
  EXPECT_EQ(t.currentStep, 3);
  EXPECT_FALSE(Shown(t.startFightHand));
  EXPECT_TRUE(Shown(ui->inGamePanel));
  EXPECT_FALSE(Shown(ui->lobbyPanel));
}

// Where the glyphs of a one-line label lie on screen (its box is wider than its text).
uikit::Rect Ink(const uikit::Text& t, float scale) {
  const auto c = t.rectTransform()->GetWorldCorners();
  const float w = t.preferredWidth() * scale, h = t.fontSize * 0.8f * scale;
  const float midY = (c[0].y + c[1].y) * 0.5f;
  const bool left = t.alignment == uikit::TextAnchor::MiddleLeft;
  const float x0 = left ? c[0].x : (c[0].x + c[3].x - w) * 0.5f;
  return uikit::Rect{rt::Vec2(x0, midY - h * 0.5f), rt::Vec2(w, h)};
}
bool Overlap(const uikit::Rect& a, const uikit::Rect& b) {
  return a.min.x < b.max().x && b.min.x < a.max().x && a.min.y < b.max().y && b.min.y < a.max().y;
}

TEST_F(FirstLaunch, NoHandCoversAPriceOrALabelItDoesNotPointAt) {
  BUILD_UI_OR_SKIP();
  const float scale = ui->OverlayCanvas->scaleFactor();
  // The whole picture of a hand, over its tapping motion (towards the lower right).
  auto handArea = [&](const char* picture) {
    const auto c = uikit::RectOf(Obj(picture))->GetWorldCorners();
    const float bob = 26.0f * scale;
    return uikit::Rect{rt::Vec2(c[0].x, c[0].y - bob), rt::Vec2(c[3].x - c[0].x + bob, c[1].y - c[0].y + bob)};
  };
  auto ink = [&](const char* label) { return Ink(*Obj(label).GetComponent<uikit::Text>(), scale); };
  const char* labels[] = {"BuyTankButtonPrice", "BuyTankButtonTitle", "BuyHelicopterButtonPrice",
                          "BuyHelicopterButtonTitle", "FightLabel"};
  struct Case {
    const char* picture;
    const char* button;
  };
  for (const Case& hand : {Case{"BuyDragonHandPicture", "BuyTankButton"}, Case{"StartFightHandPicture", "FightButton"}}) {
    SCOPED_TRACE(hand.picture);
    const uikit::Rect area = handArea(hand.picture);
    for (const char* label : labels) EXPECT_FALSE(Overlap(area, ink(label))) << label;
    // The fingertip (the hand's own point) still lies on its button.
    const rt::Vec2 tip(uikit::RectOf(Obj(hand.picture))->position());
    EXPECT_TRUE(uikit::RectOf(Obj(hand.button))->ContainsScreenPoint(tip));
  }
}

TEST_F(FirstLaunch, PlayedToTheSecondBattleLeavesTheSaveAndTheSettings) {
  BUILD_UI_OR_SKIP();
  Tap(ButtonNamed("BuyTankButton"));
  DragUnit(3, 1);
  WaitForCard();
  Tap(ButtonNamed("CardInfoButton"));
  Tap(ButtonNamed("FightButton"));
  ASSERT_TRUE(Shown(ui->gameJoystick));

  ASSERT_TRUE(SteerUntilDecided(240.0f));
  Frames(60 * 3);  // the result screen opens 2.5 s after the deciding fight
  ASSERT_TRUE(Shown(ui->resultScreenPanel));
  const bool won = Shown(ui->resultWinTitle);
  ASSERT_TRUE(RunUntil([&] { return Shown(ui->wheelNextLevelBtn) || Shown(ui->wheelReplayBtn); }, 5.0f));
  EXPECT_EQ(Shown(ui->wheelNextLevelBtn), won);
  Tap(ButtonNamed(won ? "WheelNextLevelButton" : "WheelReplayButton"));
  EXPECT_TRUE(Shown(ui->lobbyPanel));
  EXPECT_EQ(scene.levelController->currentLevel, won ? 2 : 1);

  Tap(ButtonNamed("FightButton"));
  EXPECT_TRUE(Shown(ui->inGamePanel));
  EXPECT_EQ(services::Analytics::Of(*runtime).sent().size(), 3u) << "start, finish, start";

  const store::LoadResult saved = store::SaveFile::Load(dir);
  ASSERT_EQ(saved.status, store::LoadStatus::Loaded);
  EXPECT_EQ(saved.data.money, Money());
  EXPECT_EQ(saved.data.level, won ? 2 : 1);
  ASSERT_FALSE(saved.data.allEntity.empty());
  EXPECT_EQ(saved.data.allEntity[0].entityName, "TankLVL2");
  EXPECT_EQ(saved.data.allEntity[0].indexInMerge, 1);
  for (const char* key : {"sound", "vibration", "first_tutorial", "TankLVL1", "HelicopterLVL1", "TankLVL2"})
    EXPECT_EQ(prefs.GetInt(key, -1), 1) << key;
  EXPECT_EQ(prefs.GetInt("have_new_card_tank", -1), 1);
}

TEST_F(FirstLaunch, IsSkippedOnceTheTutorialIsDone) {
  prefs.SetInt("first_tutorial", 1);
  BUILD_UI_OR_SKIP();
  EXPECT_EQ(Tutorial().currentStep, 0);
  EXPECT_EQ(Tutorial().GetCurrentStep(), -1);
  EXPECT_FALSE(Shown(Tutorial().buyDragonHand));
  Tap(ButtonNamed("BuyHelicopterButton"));
  EXPECT_EQ(NameAt(3), "HelicopterLVL1");
}

}  // namespace
}  // namespace game
