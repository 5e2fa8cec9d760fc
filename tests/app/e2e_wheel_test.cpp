// A won battle with each of the reward wheel's multipliers. The wheel stops
// where its spin's speed, the game's next random draw once the result screen
// opens, takes it; the test seeds the game's generator while the result is
// on its way, in the frame's input phase, so that draw is the seed's first.
#include <cmath>

#include "app/GameCheck.h"
#include "core/GameController.h"
#include "core/SaveLoadManager.h"
#include "platform/runtime/Runtime.h"
#include "platform/store/SaveFile.h"
#include "platform/ui/Text.h"
#include "tests/app/AppFixture.h"
#include "ui/UIController.h"

namespace app::testing {
namespace {

// The pointer's whole turn for a spin speed: 149 fixed steps of a factor
// that starts at 0.98 and shrinks by 0.98 each step (0.98 + ... + 0.98^149).
double TurnFor(double speed) {
  double sum = 0.0, f = 1.0;
  for (int i = 0; i < 149; ++i) sum += (f *= 0.98);
  return std::fmod(speed * 360.0 * 0.02 * sum, 360.0);
}

// A seed whose first draw stops the wheel well inside a sector of `multiplier`.
uint64_t SeedStoppingAt(int multiplier) {
  for (uint64_t seed = 1; seed < 100000; ++seed) {
    rt::Random r(seed);
    const double turn = TurnFor(r.Range(2.5f, 3.5f));
    if (game::UIController::WheelMultiplierAt(static_cast<float>(turn)) == multiplier &&
        game::UIController::WheelMultiplierAt(static_cast<float>(turn - 2.0)) == multiplier &&
        game::UIController::WheelMultiplierAt(static_cast<float>(turn + 2.0)) == multiplier)
      return seed;
  }
  return 0;
}

class WheelMultiplier : public AppTest, public ::testing::WithParamInterface<int> {};

TEST_P(WheelMultiplier, CreditsTheCollectedCoinsTimesTheSectorAfterAWin) {
  const int multiplier = GetParam();
  const uint64_t seed = SeedStoppingAt(multiplier);
  ASSERT_NE(seed, 0u);
  Launch();
  ASSERT_TRUE(player->PlayTutorialIfRunning());
  player->PrepareBoard();

  const game::GameScene& s = scene();
  rt::Runtime& runtime = host->runtime();
  const int hook = runtime.AddHook(rt::Phase::Pointer, [&](rt::Runtime& r) {
    if (s.gameController->gameResult && !s.ui->resultScreenPanel->activeInHierarchy()) r.random().Seed(seed);
  });
  const store::SaveData before = LiveRecord(*host);
  const BattleReport battle = player->PlayOneBattle();
  runtime.RemoveHook(hook);

  ASSERT_TRUE(battle.won);
  EXPECT_GT(battle.collected, 0);
  EXPECT_EQ(battle.multiplier, multiplier);
  EXPECT_EQ(s.ui->wheelClaimBtnText->text, std::to_string(battle.collected * multiplier));
  EXPECT_EQ(battle.coins, battle.collected * multiplier);
  EXPECT_EQ(CheckBattle(*host, before, battle, 0), "");
  EXPECT_EQ(store::SaveFile::Load(dir).data.money, before.money + battle.collected * multiplier);
  EXPECT_EQ(player->misses(), 0);
}

INSTANTIATE_TEST_SUITE_P(Sectors, WheelMultiplier, ::testing::Values(1, 2, 3));

}  // namespace
}  // namespace app::testing
