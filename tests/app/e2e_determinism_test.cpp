// One seed, one game: the built-in player's battles leave the same state
// after every battle, also when the game is closed and started again from its
// files between battles. The long runs are DISABLED_ here and run under the
// CTest label "soak" (tests/CMakeLists.txt).
#include <filesystem>

#include "app/GameCheck.h"
#include "tests/app/AppFixture.h"

namespace app::testing {
namespace {

constexpr uint64_t kSeed = 7;

class Determinism : public AppTest {
 protected:
  // The digest of the state after each of `battles` battles of a new game
  // played with `seed`; with `restart`, the game is closed and started again
  // on its files after every battle, and must come back as it was left.
  std::vector<uint64_t> Play(uint64_t seed, int battles, bool restart) {
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::vector<uint64_t> out;
    Launch(seed);
    EXPECT_TRUE(player->PlayTutorialIfRunning());
    for (int b = 1; b <= battles; ++b) {
      player->PrepareBoard();
      const BattleReport r = player->PlayOneBattle();
      EXPECT_TRUE(r.decided) << "battle " << b;
      const store::SaveData left = LiveRecord(*host);
      out.push_back(StateHash(left, &r));
      if (restart) {
        Launch(seed);
        EXPECT_EQ(LiveRecord(*host), left) << "after battle " << b;
      }
    }
    return out;
  }
  void ExpectSameGame(int battles, bool restart) {
    const std::vector<uint64_t> first = Play(kSeed, battles, restart);
    const std::vector<uint64_t> second = Play(kSeed, battles, restart);
    ASSERT_EQ(first.size(), static_cast<size_t>(battles));
    for (int b = 0; b < battles; ++b) EXPECT_EQ(first[b], second[b]) << "state after battle " << b + 1;
    // A digest that ignored the game would pass the comparison: the battles must tell apart.
    EXPECT_NE(first.front(), first.back());
  }
};

TEST_F(Determinism, ASeedReplaysTheSameBattles) { ExpectSameGame(4, false); }

TEST_F(Determinism, ASeedReplaysTheSameBattlesAcrossRestarts) { ExpectSameGame(4, true); }

TEST_F(Determinism, DISABLED_TwentyBattlesOfASeedReplayTheSame) { ExpectSameGame(20, false); }

TEST_F(Determinism, DISABLED_TwentyBattlesOfASeedReplayTheSameAcrossRestarts) { ExpectSameGame(20, true); }

}  // namespace
}  // namespace app::testing
