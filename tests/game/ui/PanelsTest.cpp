// The top panel, the settings with their switches, the game modes, the debug
// controls, and the guard that keeps a touch on the interface off the board.
#include <tuple>

#include "platform/services/Vibration.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Toggle.h"
#include "tests/game/ui/UiScene.h"
#include "ui/SwitchToggle.h"
#include "ui/UIHoverListener.h"

namespace game {
namespace {

using testing::UiSceneTest;

class Panels : public UiSceneTest {
 protected:
  void SetUp() override {
    UiSceneTest::SetUp();
    prefs.SetInt("first_tutorial", 1);
  }
  uikit::RectTransform& Handle(const char* name) { return *uikit::RectOf(Obj(name)); }
  std::string HandleSprite(const char* name) { return Obj(name).GetComponent<uikit::Image>()->sprite; }
};

// Saved level -> the five cells (c current, d done, n next) and whether the
// game-modes button (from level 3 on, by position in the table) shows.
class TopPanel : public UiSceneTest, public ::testing::WithParamInterface<std::tuple<int, const char*, bool>> {};

TEST_P(TopPanel, ShowsTheLevelItsRowOfFiveAndTheLevelLockedButton) {
  const auto [level, cells, modes] = GetParam();
  WriteSave(level);
  BUILD_UI_OR_SKIP();
  Frames(2);  // the locked button looks a moment after the first frame
  EXPECT_EQ(ui->levelText->text, "LEVEL " + std::to_string(level));
  for (int i = 0; i < 5; ++i) {
    const char c = cells[i];
    const std::string& want = c == 'c' ? ui->progressBarCurrentLevel
                              : c == 'd' ? ui->progressBarCompletedLevel
                                         : ui->progressBarNextLevel;
    EXPECT_EQ(ui->progressBarLevels[static_cast<size_t>(i)]->sprite, want) << "cell " << i + 1;
  }
  uikit::Button* modesButton = ButtonNamed("GameModesButton");
  EXPECT_EQ(modesButton->gameObject().GetComponent<uikit::Image>()->enabled(), modes);
  Tap(modesButton);
  EXPECT_EQ(Shown(ui->gameModesPanel), modes) << "a hidden button takes no press";
}

INSTANTIATE_TEST_SUITE_P(Levels, TopPanel,
                         ::testing::Values(std::make_tuple(1, "cnnnn", false), std::make_tuple(2, "dcnnn", false),
                                           std::make_tuple(5, "ddddc", true), std::make_tuple(6, "cnnnn", true)));

TEST_F(Panels, TheCollectionBadgeFollowsTheNewCardCounts) {
  BUILD_UI_OR_SKIP();
  EXPECT_FALSE(Shown(ui->collectionKnob));
  prefs.SetInt("have_new_card_tank", 1);
  ui->UpdateTopPanelInfo();
  EXPECT_TRUE(Shown(ui->collectionKnob));
}

TEST_F(Panels, SettingsSwitchesStoreTheirValueAndSlideTheirHandle) {
  BUILD_UI_OR_SKIP();
  EXPECT_TRUE(ui->soundToggle->isOn());
  EXPECT_TRUE(ui->vibrationToggle->isOn());
  Tap(ButtonNamed("SettingsButton"));
  ASSERT_TRUE(Shown(ui->settingsPanel));
  SwitchToggle& sound = *Obj("SoundToggle").GetComponent<SwitchToggle>();
  const rt::Vec2 off = sound.handlePosition;
  EXPECT_EQ(Handle("SoundToggleHandle").anchoredPosition(), -off) << "on: the negated position";
  EXPECT_EQ(HandleSprite("SoundToggleHandle"), sound.activeSprite);

  Tap(Obj("SoundToggle"));
  EXPECT_EQ(prefs.GetInt("sound"), 0);
  EXPECT_NE(Handle("SoundToggleHandle").anchoredPosition(), off) << "the handle slides, it does not jump";
  Frames(20);
  EXPECT_EQ(Handle("SoundToggleHandle").anchoredPosition(), off);
  EXPECT_EQ(HandleSprite("SoundToggleHandle"), sound.unactiveSprite);

  // Switched back before the handle arrives: it turns round and ends on.
  Tap(Obj("SoundToggle"));
  Frames(2);
  Tap(Obj("SoundToggle"));
  Frames(2);
  Tap(Obj("SoundToggle"));
  EXPECT_EQ(prefs.GetInt("sound"), 1);
  Frames(20);
  EXPECT_EQ(Handle("SoundToggleHandle").anchoredPosition(), -off);
  EXPECT_EQ(HandleSprite("SoundToggleHandle"), sound.activeSprite);

  Tap(Obj("VibrationToggle"));
  EXPECT_EQ(prefs.GetInt("vibration"), 0);
  Tap(ButtonNamed("SettingsClose"));
  EXPECT_FALSE(Shown(ui->settingsPanel));
}

TEST_F(Panels, ATouchOnTheInterfaceNeverReachesTheBoard) {
  BUILD_UI_OR_SKIP();
  // Settings pressed by a second finger during a drag: nothing opens.
  PressAndMove(UnitScreen(1), SlotScreen(6));
  ASSERT_TRUE(scene.mergeGrid->isDrag);
  uikit::EventSystem::Find(*runtime)->Click(CentreOf(Obj("SettingsButton")), 1);
  Frames(1);
  EXPECT_FALSE(Shown(ui->settingsPanel));
  // Dropped over the balance at the top: the drop still reaches the board.
  const rt::Vec2 overBalance = CentreOf(Obj("Balance"));
  Pointer().Move(overBalance);
  Frames(2);
  Release(overBalance);
  EXPECT_FALSE(scene.mergeGrid->isDrag);
  ASSERT_TRUE(RunUntil([&] { return !scene.mergeGrid->isMerging; }, 10.0f));
  EXPECT_EQ(NameAt(1), "TankLVL1") << "no slot under the drop: back to its own";

  // With the settings open a touch on a unit picks nothing up.
  Tap(ButtonNamed("SettingsButton"));
  ASSERT_TRUE(Shown(ui->settingsPanel));
  services::Vibration::Of(*runtime).ClearLog();
  PressAndMove(UnitScreen(2), SlotScreen(7));
  EXPECT_FALSE(scene.mergeGrid->isDrag);
  EXPECT_TRUE(services::Vibration::Of(*runtime).Log().empty());
  Release(SlotScreen(7));
  EXPECT_EQ(NameAt(2), "HelicopterLVL1");

  // Over a button, the interface has the pointer.
  Tap(ButtonNamed("SettingsClose"));
  Pointer().Move(CentreOf(Obj("FightButton")));
  Frames(1);
  EXPECT_TRUE(UIHoverListener::Of(*runtime).isUIOverride);
}

TEST_F(Panels, DebugControlsSetTheBalanceAndStepThroughLevels) {
  auto content = std::make_shared<GameContent>(*testing::SharedContent());
  content->tuning.DebugMode = true;
  UI_OR_SKIP(BuildUiWith(content));
  for (auto& p : ui->debugPanels) EXPECT_TRUE(p->activeInHierarchy());

  auto enter = [&](const char* typed) {
    Tap(Obj("DebugMoneyField"));
    uikit::EventSystem::Find(*runtime)->TextInput(typed);
    Tap(ButtonNamed("DebugSetMoney"));
    ui->debugMoneyInputField->SetTextWithoutNotify("");
  };
  enter("-50");
  EXPECT_EQ(Money(), -50);
  EXPECT_EQ(ui->moneyText->text, "-50");
  EXPECT_EQ(store::SaveFile::Load(dir).data.money, -50);
  enter("99999999999");  // past 32 bits: nothing changes
  EXPECT_EQ(Money(), -50);
  ui->debugMoneyInputField->SetTextWithoutNotify(" 42 ");
  Tap(ButtonNamed("DebugSetMoney"));
  EXPECT_EQ(Money(), 42);

  Tap(ButtonNamed("DebugNextLevel"));
  Tap(ButtonNamed("DebugNextLevel"));
  EXPECT_EQ(scene.levelController->currentLevel, 3);
  Tap(ButtonNamed("DebugPrevLevel"));
  EXPECT_EQ(ui->levelText->text, "LEVEL 2");
  EXPECT_EQ(ui->platformState, 1);
  Tap(Obj("DebugPlatform"));
  Tap(Obj("Item 2"));
  EXPECT_EQ(ui->platformState, 2) << "Scale";
  Tap(ButtonNamed("DebugClearBoard"));
  EXPECT_EQ(scene.mergeGrid->GetEntityCount(), 0);
}

TEST_F(Panels, WithoutDebugModeTheDebugControlsStayHidden) {
  BUILD_UI_OR_SKIP();
  for (auto& p : ui->debugPanels) EXPECT_FALSE(p->activeInHierarchy());
}

}  // namespace
}  // namespace game
