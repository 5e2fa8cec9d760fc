// The reward wheel after a battle: the multiplier under the pointer, the
// spin's length, the credit and its save, and the way back to the board.
#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "platform/runtime/Time.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/game/ui/UiScene.h"

namespace game {
namespace {

using testing::UiSceneTest;

class WheelAngles : public ::testing::TestWithParam<std::tuple<float, int>> {};

TEST_P(WheelAngles, GiveTheSectorsMultiplier) {
  const auto [angle, multiplier] = GetParam();
  EXPECT_EQ(UIController::WheelMultiplierAt(angle), multiplier) << angle;
}

INSTANTIATE_TEST_SUITE_P(
    Sectors, WheelAngles,
    ::testing::Values(std::make_tuple(0.0f, 2), std::make_tuple(5.0f, 3), std::make_tuple(10.0f, 2),
                      std::make_tuple(30.0f, 2), std::make_tuple(46.5f, 2), std::make_tuple(60.0f, 2),
                      std::make_tuple(82.4f, 2), std::make_tuple(100.0f, 1), std::make_tuple(117.99f, 1),
                      std::make_tuple(118.0f, 2), std::make_tuple(118.01f, 3), std::make_tuple(170.0f, 2),
                      std::make_tuple(200.0f, 2), std::make_tuple(240.0f, 3), std::make_tuple(280.0f, 2),
                      std::make_tuple(310.0f, 2), std::make_tuple(334.9f, 2), std::make_tuple(340.0f, 3),
                      std::make_tuple(359.9f, 3)));

class Wheel : public UiSceneTest {
 protected:
  void SetUp() override {
    UiSceneTest::SetUp();
    prefs.SetInt("first_tutorial", 1);
  }
  // A battle that ended with `collected` coins; the result screen opens with
  // the next draw of the game's generator seeded by `seed` (the spin's speed).
  void EndBattle(bool won, int collected, uint64_t seed) {
    Tap(ButtonNamed("FightButton"));
    ASSERT_TRUE(Shown(ui->inGamePanel));
    scene.gameController->gameResult = true;  // the squads stop, as at a real result
    scene.gameController->collectMoneyCount = collected;
    runtime->random().Seed(seed);
    spinStart = runtime->time().fixedStepCount;
    if (won)
      ui->WinScreen();
    else
      ui->LoseScreen();
  }
  bool WayBackShown() const { return Shown(ui->wheelNextLevelBtn) || Shown(ui->wheelReplayBtn); }
  float PointerAngle() const { return rt::EulerAngles(ui->wheelStopper->transform().localRotation()).z; }
  uint64_t spinStart = 0;
};

// Pointer angle set through the rotation, as the spin does -> multiplier.
// Every bound reads 2 although the rotation gives it back a few millionths of
// a degree off; half a thousandth of a degree inside a sector is that sector.
TEST_F(Wheel, APointerOnABoundReadsTwoAsTheEngineReportsIt) {
  BUILD_UI_OR_SKIP();
  const std::tuple<float, int> cases[] = {
      {0.0f, 2},       {0.0005f, 3},    {9.9995f, 3},    {10.0f, 2},      {10.0005f, 2},   {46.5f, 2},
      {82.3995f, 2},   {82.4f, 2},      {82.4005f, 1},   {117.5f, 1},     {117.9995f, 1},  {118.0f, 2},
      {118.0005f, 3},  {118.5f, 3},     {153.9995f, 3},  {154.0f, 2},     {154.0005f, 2},  {190.2f, 2},
      {225.7995f, 2},  {225.8f, 2},     {225.8005f, 3},  {262.0995f, 3},  {262.1f, 2},     {262.1005f, 2},
      {297.7f, 2},     {334.8995f, 2},  {334.9f, 2},     {334.9005f, 3},  {359.9995f, 3}};
  for (auto [angle, want] : cases) {
    ui->wheelStopper->transform().SetLocalRotation(rt::Euler(rt::Vec3(0.0f, 0.0f, angle)));
    EXPECT_EQ(ui->GetWheelMultiplier(), want) << angle << " read back as " << PointerAngle();
  }
}

// Seed of the spin -> the sector it stops in.
class WheelStops : public Wheel, public ::testing::WithParamInterface<std::tuple<uint64_t, int>> {};

TEST_P(WheelStops, CreditTheExtraOfTheSectorAndSave) {
  const auto [seed, multiplier] = GetParam();
  BUILD_UI_OR_SKIP();
  ui->wheelStopper->transform().SetLocalRotation(rt::Euler(rt::Vec3(0.0f, 0.0f, 200.0f)));
  const int before = Money();
  EndBattle(true, 40, seed);
  EXPECT_GT(PointerAngle(), 0.0f);
  EXPECT_LT(PointerAngle(), 30.0f) << "each spin starts from 0";
  EXPECT_FALSE(Shown(ui->inGamePanel));
  ASSERT_TRUE(RunUntil([&] { return WayBackShown(); }, 5.0f));
  EXPECT_EQ(runtime->time().fixedStepCount - spinStart, 149u) << "the pointer turns for 149 fixed steps";

  EXPECT_EQ(ui->GetWheelMultiplier(), multiplier) << "stopped at " << PointerAngle();
  EXPECT_EQ(ui->wheelClaimBtnText->text, std::to_string(40 * multiplier));
  EXPECT_EQ(ui->wheelWinMoneyText->text, std::to_string(40 * multiplier));
  EXPECT_EQ(Money(), before + 40 * (multiplier - 1));
  EXPECT_EQ(ui->moneyText->text, std::to_string(Money()));
  EXPECT_EQ(store::SaveFile::Load(dir).data.money, Money());
  EXPECT_TRUE(Shown(ui->wheelParticle));
  EXPECT_TRUE(Shown(ui->wheelNextLevelBtn));
  EXPECT_FALSE(Shown(ui->wheelClaimBtn));
  EXPECT_FALSE(Shown(ui->wheelNoThanksBtn));
}

INSTANTIATE_TEST_SUITE_P(Sectors, WheelStops,
                         ::testing::Values(std::make_tuple(uint64_t{6}, 1), std::make_tuple(uint64_t{1}, 2),
                                           std::make_tuple(uint64_t{7}, 3)));

// The stop as the player sees it: the winning sector lit with its multiplier
// bursting out of it, the rest dimmed, and the balance counting up to the
// new total while the balance label holds the true total all along.
TEST_F(Wheel, TheStopLightsTheWinningSectorAndCountsTheWinIntoTheBalance) {
  BUILD_UI_OR_SKIP();
  const uikit::Text* shown = nullptr;
  for (const char* name : {"MoneyShown"})
    if (rt::GameObject* o = runtime->Find(name)) shown = o->GetComponent<uikit::Text>();
  ASSERT_TRUE(shown);
  ASSERT_EQ(ui->wheelSectorLabels.size(), 10u);
  const int before = Money();
  EndBattle(true, 40, 7);  // stops on a 3
  EXPECT_FALSE(Shown(ui->wheelWinBadge));
  EXPECT_FALSE(ui->wheelWinGlow->gameObject().activeInHierarchy());
  ASSERT_TRUE(RunUntil([&] { return WayBackShown(); }, 5.0f));
  ASSERT_EQ(Money(), before + 80);
  EXPECT_EQ(ui->moneyText->text, std::to_string(before + 80)) << "the held label is true at once";

  ASSERT_TRUE(ui->wheelWinGlow->gameObject().activeInHierarchy());
  EXPECT_EQ(ui->wheelWinBadgeText->text, "\u00d73!");
  // The light lies over a sector of 3 that the pointer is in.
  const float lit = rt::EulerAngles(ui->wheelWinGlow->transform().localRotation()).z;
  EXPECT_EQ(UIController::WheelMultiplierAt(std::fmod(lit + 360.0f, 360.0f)), 3);
  EXPECT_LT(std::fabs(std::remainder(lit - PointerAngle(), 360.0f)), 19.0f);
  int winners = 0;
  for (const auto& label : ui->wheelSectorLabels) winners += label->color.a == 1.0f ? 1 : 0;
  EXPECT_EQ(winners, 1) << "the others step back";

  // Counting up: from the old balance, never past the new one, landing on it.
  std::vector<int> counted;
  for (int i = 0; i < 90; ++i) {
    counted.push_back(std::stoi(shown->text));
    Frames(1);
  }
  EXPECT_LT(counted.front(), before + 80);
  EXPECT_GE(counted.front(), before);
  for (size_t i = 1; i < counted.size(); ++i) EXPECT_GE(counted[i], counted[i - 1]);
  EXPECT_GT(std::count_if(counted.begin(), counted.end(), [&](int v) { return v > before && v < before + 80; }), 10)
      << "a count, not a jump";
  EXPECT_EQ(shown->text, std::to_string(before + 80));

  // The next result screen starts plain again.
  Tap(ButtonNamed("WheelNextLevelButton"));
  EndBattle(false, 0, 7);
  EXPECT_FALSE(Shown(ui->wheelWinBadge));
  EXPECT_FALSE(ui->wheelWinGlow->gameObject().activeInHierarchy());
  for (const auto& label : ui->wheelSectorLabels) EXPECT_EQ(label->color.a, 1.0f);
}

TEST_F(Wheel, ABattleWithoutCoinsShowsZeroAndCreditsNothing) {
  BUILD_UI_OR_SKIP();
  EndBattle(true, 0, 7);
  EXPECT_EQ(ui->wheelWinMoneyText->text, "0");
  ASSERT_TRUE(RunUntil([&] { return WayBackShown(); }, 5.0f));
  EXPECT_EQ(ui->wheelWinMoneyText->text, "0");
  EXPECT_EQ(ui->wheelClaimBtnText->text, "0");
  EXPECT_EQ(Money(), 600);
}

TEST_F(Wheel, NextLevelAdvancesAndSavesTheLevel) {
  BUILD_UI_OR_SKIP();
  EndBattle(true, 40, 1);
  ASSERT_TRUE(RunUntil([&] { return WayBackShown(); }, 5.0f));
  Tap(ButtonNamed("WheelNextLevelButton"));
  EXPECT_EQ(scene.levelController->currentLevel, 2);
  EXPECT_EQ(store::SaveFile::Load(dir).data.level, 2);
  EXPECT_TRUE(Shown(ui->lobbyPanel));
  EXPECT_FALSE(Shown(ui->resultScreenPanel));
  EXPECT_FALSE(Shown(ui->inGamePanel));
  EXPECT_FALSE(Shown(ui->wheelParticle));
  EXPECT_FALSE(scene.gameController->gameResult);
  EXPECT_TRUE(scene.mergeGrid->allGrid->activeSelf());
  EXPECT_EQ(ui->levelText->text, "LEVEL 2");
}

TEST_F(Wheel, ALossStillSpinsAndReplaysTheSameLevel) {
  BUILD_UI_OR_SKIP();
  EndBattle(false, 40, 7);
  ASSERT_TRUE(RunUntil([&] { return WayBackShown(); }, 5.0f));
  EXPECT_EQ(ui->wheelClaimBtnText->text, "120") << "three times the coins of the lost battle";
  EXPECT_EQ(Money(), 600 + 80);
  EXPECT_TRUE(Shown(ui->wheelReplayBtn));
  EXPECT_FALSE(Shown(ui->wheelNextLevelBtn));
  Tap(ButtonNamed("WheelReplayButton"));
  EXPECT_EQ(scene.levelController->currentLevel, 1);
  EXPECT_TRUE(Shown(ui->lobbyPanel));
  EXPECT_EQ(NameAt(1), "TankLVL1");
  EXPECT_EQ(NameAt(2), "HelicopterLVL1");

  // The next battle's wheel can spin again.
  EndBattle(true, 10, 1);
  EXPECT_TRUE(RunUntil([&] { return WayBackShown(); }, 5.0f));
}

}  // namespace
}  // namespace game
