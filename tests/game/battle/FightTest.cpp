// Fights: the fight sequences' rules with stand-in services, then whole
// battles through the real game scene from StartBattle to the result.
#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "board/MergeGrid.h"
#include "board/UnitTemplates.h"
#include "core/GameController.h"
#include "core/LevelController.h"
#include "tests/game/GameSceneFixture.h"
#include "tests/game/battle/BattleScene.h"

namespace game::battletest {
namespace {

// Starts the pair's two sequences as an enemy squad does, its own first.
void StartPair(BotZone& bot, PlayerZone& player) {
  bot.StartSequence(bot.StartFight(rt::Ref<EntityZone>(&player)));
  bot.StartSequence(player.StartFight(rt::Ref<EntityZone>(&bot)));
}

TEST(FightSequence, SetsFightingAgentsAndEveryUnitKeepsItsOwnRadius) {
  BattleScene s;
  s.StartBattle({"TankLVL1", "HelicopterLVL1"});
  auto& mine = s.player->allEntity;
  // Radii that follow the models: the bigger hull, the bigger radius.
  EXPECT_GT(mine[0]->crowdRadius, 0.25f);
  EXPECT_FLOAT_EQ(mine[0]->agent->radius(), mine[0]->crowdRadius);
  mine[0]->crowdRadius = 0.5f;
  mine[1]->crowdRadius = 0.9f;
  for (auto& u : mine) u->agent->SetRadius(u->crowdRadius);
  BotZone* fresh = s.AddBot({"TankLowLVL1"}, rt::Vec3(-30.0f, 0.0f, 30.0f));
  BotZone* bot = s.AddBot({"TankLowLVL1"}, rt::Vec3(5.0f, 0.0f, 3.0f));
  services::Vibration::Of(s.runtime).ClearLog();
  s.Step(1);
  ASSERT_TRUE(bot->isFighting);
  EXPECT_EQ(s.Vibrations(150, 2), 2u);  // once per sequence
  EXPECT_FALSE(bot->agent->enabled());
  // No shrinking in the fight: units of one squad do not drive through each other.
  EXPECT_FLOAT_EQ(mine[0]->agent->radius(), 0.5f);
  EXPECT_FLOAT_EQ(mine[1]->agent->radius(), 0.9f);
  EXPECT_FLOAT_EQ(mine[0]->agent->stoppingDistance(), 5.0f);
  EXPECT_FLOAT_EQ(mine[1]->agent->stoppingDistance(), 10.0f);
  EXPECT_FLOAT_EQ(s.player->currentAgentRadius, 0.9f);

  bot->allEntity[0]->Death(false);
  s.Step(1);
  EXPECT_FALSE(bot->gameObject().activeSelf());
  EXPECT_FALSE(s.player->isFighting);
  EXPECT_EQ(s.Vibrations(150, 2), 4u);  // the loser's and the winner's
  for (auto& u : mine) {
    EXPECT_FLOAT_EQ(u->agent->radius(), u->crowdRadius);
    EXPECT_FLOAT_EQ(u->agent->stoppingDistance(), 0.5f);
    EXPECT_EQ(u->enemyTarget.get(), nullptr);
  }
  // A squad that never fought keeps its units' own radii (not 0).
  Entity& lone = *fresh->allEntity[0];
  fresh->WinFight();
  EXPECT_FLOAT_EQ(lone.agent->radius(), lone.crowdRadius);
}

TEST(CrowdRadius, FollowsTheModelsFootprintOnASixteenthGrid) {
  EXPECT_FLOAT_EQ(CrowdRadius(rt::Vec3(1.32f, 0.6f, 1.59f), 0.8f), 0.75f);
  EXPECT_FLOAT_EQ(CrowdRadius(rt::Vec3(3.1f, 2.6f, 4.84f), 0.8f), 2.0f);  // the crowd's cap
  EXPECT_FLOAT_EQ(CrowdRadius(rt::Vec3(0.0f), 0.8f), 0.8f);                // no model: the setting
  EXPECT_FLOAT_EQ(CrowdRadius(rt::Vec3(0.1f, 0.1f, 0.1f), 0.8f), 0.25f);
}

struct TargetCase {
  const char* name;
  float distances[3];  // of the enemy's three units, in array order
  int chosen;
};

class NearestTarget : public ::testing::TestWithParam<TargetCase> {};

TEST_P(NearestTarget, StrictlyNearestLivingEnemyEarlierInTheArrayOnATie) {
  const TargetCase c = GetParam();
  BattleScene s;
  s.StartBattle({"TankLVL1"});
  BotZone* bot = s.AddBot({"TankLowLVL1", "TankLowLVL1", "TankLowLVL1"}, rt::Vec3(-40.0f, 0.0f, 40.0f));
  Entity* mine = s.player->allEntity[0].get();
  const rt::Vec3 p = mine->transform().position();
  const rt::Vec3 dirs[3] = {{1, 0, 0}, {-1, 0, 0}, {0, 0, 1}};
  for (int i = 0; i < 3; ++i) bot->allEntity[i]->transform().SetPosition(p + dirs[i] * c.distances[i]);
  StartPair(*bot, *s.player);
  EXPECT_EQ(mine->enemyTarget.get(), bot->allEntity[static_cast<size_t>(c.chosen)].get());
}

INSTANTIATE_TEST_SUITE_P(Table, NearestTarget,
                         ::testing::Values(TargetCase{"TieGoesToTheFirst", {3.0f, 3.0f, 4.0f}, 0},
                                           TargetCase{"TieAfterANearerOne", {3.5f, 3.0f, 3.0f}, 1},
                                           TargetCase{"StrictlyNearestLast", {3.0f, 3.0f, 2.99f}, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FightSequence, DeadEnemiesAreNeverTargets) {
  BattleScene s;
  s.StartBattle({"TankLVL1"});
  BotZone* bot = s.AddBot({"TankLowLVL1", "TankLowLVL1"}, rt::Vec3(-40.0f, 0.0f, 40.0f));
  Entity* mine = s.player->allEntity[0].get();
  const rt::Vec3 p = mine->transform().position();
  bot->allEntity[0]->transform().SetPosition(p + rt::Vec3(2, 0, 0));
  bot->allEntity[1]->transform().SetPosition(p + rt::Vec3(6, 0, 0));
  bot->allEntity[0]->Death(false);
  StartPair(*bot, *s.player);
  EXPECT_EQ(mine->enemyTarget.get(), bot->allEntity[1].get());
}

TEST(FightSequence, AnEnemyWithoutLivingUnitsLosesAtOnceBeforeTheWinnerWins) {
  BattleScene s;
  s.StartBattle({"TankLVL1"});
  BotZone* bot = s.AddBot({"TankLowLVL1"}, rt::Vec3(-40.0f, 0.0f, 40.0f));
  bot->allEntity[0]->Death(false);
  StartPair(*bot, *s.player);
  // The enemy's LoseFight came first: by the winner's WinFight no squad was
  // left, so the battle is won.
  EXPECT_FALSE(bot->gameObject().activeSelf());
  EXPECT_FALSE(s.player->isFighting);
  EXPECT_EQ(s.winStarts, 1);
}

// The two sequences resume in the order they were started, the enemy's first:
// when both sides lose their last unit in one step, the enemy's sequence finds
// the player beaten first, and the player's then finds its fight over.
TEST(FightSequence, BothSidesBeatenInOneStepIsALossForThePlayer) {
  for (int run = 0; run < 2; ++run) {
    BattleScene s;
    s.StartBattle({"TankLVL1"});
    BotZone* bot = s.AddBot({"TankLowLVL1"}, rt::Vec3(5.0f, 0.0f, 3.0f));
    s.Step(1);
    ASSERT_TRUE(bot->isFighting);
    s.player->allEntity[0]->Death(false);
    bot->allEntity[0]->Death(false);
    s.Step(1);
    EXPECT_EQ(s.loseStarts, 1);
    EXPECT_EQ(s.winStarts, 0);
    EXPECT_TRUE(bot->gameObject().activeSelf());
    EXPECT_FALSE(bot->isFighting);
    // Beaten: no units left, the ring gone, the winner still known.
    EXPECT_TRUE(s.player->allEntity.empty());
    EXPECT_FALSE(s.player->circle->activeSelf());
    EXPECT_EQ(s.player->enemyTargetZone.get(), bot);
    EXPECT_FALSE(s.isFighting);
  }
}

// --- Whole battles through the real scene ------------------------------------

class WholeBattle : public game::testing::GameSceneTest {
 protected:
  // Builds the scene with `board` on the first slots and the current level's
  // squads replaced by `squads`.
  void Setup(const std::vector<std::string>& board, const std::vector<std::vector<std::string>>& squads,
             uint64_t seed = 1, float multiplier = 1.0f) {
    prefs.SetInt("first_tutorial", 1);
    Build(seed);
    scene.mergeGrid->ClearGrid();
    for (size_t i = 0; i < board.size(); ++i) scene.mergeGrid->AddEntity(board[i], static_cast<int>(i) + 1, false);
    LevelData& level = Level();
    level.allBots.clear();
    for (const auto& names : squads) level.allBots.push_back(BotZoneData{names});
    level.statsMultiplier = multiplier;
  }
  LevelData& Level() { return scene.levelController->allLevels[scene.levelController->currentLevel - 1]; }
  GameController& Game() { return *scene.gameController; }

  void Start() {
    Game().StartBattle();
    startStep = runtime->time().fixedStepCount;
  }
  // Steers at the nearest squad in play until `done` holds (bounded).
  template <class F>
  bool PlayUntil(F done, float maxSeconds) {
    const auto& bots = scene.levelController->botsInLevel;
    const bool held = RunUntil(
        [&] {
          const rt::Vec3 me = scene.playerZone->transform().position();
          rt::Vec2 best(0.0f);
          float bestLen = -1.0f;
          for (auto& b : bots) {
            if (!b || !b->activeInHierarchy()) continue;
            const rt::Vec3 p = b->transform().position();
            const rt::Vec2 d(p.x - me.x, p.z - me.z);
            if (bestLen < 0.0f || glm::length(d) < bestLen) bestLen = glm::length(d), best = d;
          }
          services::input::SetAxis(*runtime, "Movement", services::input::Source::Script,
                                   bestLen > 0.1f ? glm::normalize(best) : rt::Vec2(0.0f));
          return done();
        },
        maxSeconds);
    services::input::ResetAxes(*runtime);
    return held;
  }
  bool PlayToResult(float maxSeconds = 240.0f) {
    const bool decided = PlayUntil([&] { return Game().gameResult; }, maxSeconds);
    resultStep = runtime->time().fixedStepCount;
    return decided;
  }
  const services::AnalyticsEvent* Finish() const {
    for (const auto& e : services::Analytics::Of(*runtime).sent())
      if (e.name == "level_finish") return &e;
    return nullptr;
  }
  static const services::AnalyticsValue* Param(const services::AnalyticsEvent& e, const std::string& key) {
    for (const auto& [k, v] : e.params)
      if (k == key) return &v;
    return nullptr;
  }
  int ActiveBots() const { return scene.levelController->BotsInLevel(); }

  uint64_t startStep = 0;
  uint64_t resultStep = 0;
};

TEST_F(WholeBattle, AStrongerSquadWinsAndEveryKillPaysCoins) {
  Setup({"TankLVL4", "TankLVL4", "HelicopterLVL4", "HelicopterLVL4"},
        {{"TankLowLVL1", "TankLowLVL1", "TankLowLVL2"}});
  const int money = Game().moneyCount;
  Start();
  ASSERT_TRUE(PlayToResult());
  EXPECT_EQ(ActiveBots(), 0);
  EXPECT_FALSE(Game().isFighting);
  // Each of the three enemy units paid at least once, 30 or more coins a kill
  // shared among one to four flying coins.
  EXPECT_GE(Game().collectMoneyCount, 3 * 28);
  EXPECT_EQ(Game().moneyCount, money + Game().collectMoneyCount);
  for (auto& u : scene.playerZone->allEntity) EXPECT_FALSE(u->isEnemyEntity);
  // The report goes out with the result screen, 2.5 s after the deciding fight.
  for (int i = 0; i < 60 * 4 && !Finish(); ++i) Frames(1);
  const services::AnalyticsEvent* finish = Finish();
  ASSERT_NE(finish, nullptr);
  EXPECT_EQ(std::get<std::string>(*Param(*finish, "result")), "win");
  // "time" is the whole seconds of fixed steps since the battle started.
  const double seconds = static_cast<double>(runtime->time().fixedStepCount - startStep) * rt::Time::kFixedStep;
  EXPECT_NEAR(std::get<int32_t>(*Param(*finish, "time")), seconds, 1.0);
}

TEST_F(WholeBattle, TwoSquadsAreWonOnlyAfterBoth) {
  Setup({"TankLVL5", "TankLVL5", "HelicopterLVL5", "HelicopterLVL5"},
        {{"TankLowLVL1"}, {"TankLowLVL1", "TankLowLVL1"}});
  Start();
  ASSERT_EQ(ActiveBots(), 2);
  ASSERT_TRUE(PlayUntil([&] { return ActiveBots() == 1 && !Game().isFighting; }, 200.0f));
  EXPECT_FALSE(Game().gameResult);  // one fight won, the battle goes on
  for (auto& u : scene.playerZone->allEntity) {
    if (u->isDeath) continue;
    EXPECT_FLOAT_EQ(u->agent->stoppingDistance(), 0.5f);
  }
  ASSERT_TRUE(PlayToResult());
  EXPECT_EQ(ActiveBots(), 0);
}

TEST_F(WholeBattle, ALostFightEndsTheBattleFramingTheWinners) {
  Setup({"TankLVL1"}, {{"TankLVL5", "HelicopterLVL5"}});
  Start();
  ASSERT_TRUE(PlayToResult());
  EXPECT_TRUE(scene.playerZone->allEntity.empty());
  EXPECT_FALSE(scene.playerZone->circle->activeSelf());
  auto* winner = scene.playerZone->enemyTargetZone.get();
  ASSERT_NE(winner, nullptr);
  EXPECT_TRUE(winner->gameObject().activeSelf());
  rt::Vec3 middle(0.0f);
  for (auto& u : winner->allEntity) middle += u->transform().position() / static_cast<float>(winner->allEntity.size());
  const rt::Vec3 anchor = Game().entityMiddleAnchor->position();
  EXPECT_NEAR(anchor.x, middle.x, 0.5f);
  EXPECT_NEAR(anchor.z, middle.z, 0.5f);
  Frames(60 * 3);
  const services::AnalyticsEvent* finish = Finish();
  ASSERT_NE(finish, nullptr);
  EXPECT_EQ(std::get<std::string>(*Param(*finish, "result")), "lose");
}

TEST_F(WholeBattle, TheLastSquadOutsideTheArenaForFiveSecondsIsRemovedAndWins) {
  Setup({"TankLVL1"}, {{"TankLowLVL1"}, {"TankLowLVL1"}});
  Start();
  // The arena is pulled in past both squads, which cannot walk back in.
  scene.circleZone->SetSettings(true, 20.0f, 0.0f);
  for (auto& b : scene.levelController->botsInLevel) b->GetComponent<BotZone>()->agent->SetEnabled(false);
  Frames(60 * 5 - 10);
  EXPECT_EQ(ActiveBots(), 2);
  EXPECT_FALSE(Game().gameResult);
  Frames(30);
  EXPECT_EQ(ActiveBots(), 0);
  EXPECT_TRUE(Game().gameResult);
  EXPECT_EQ(Game().collectMoneyCount, 0);  // removed units pay nothing
  Frames(60 * 3);
  ASSERT_NE(Finish(), nullptr);
  EXPECT_EQ(std::get<std::string>(*Param(*Finish(), "result")), "win");
}

TEST_F(WholeBattle, TheSameSeedPlaysTheSameBattle) {
  struct Outcome {
    bool won;
    uint64_t steps;
    int coins;
    int health;
  };
  auto play = [&](uint64_t seed) {
    // A fresh install each time (a new runtime too): nothing of the last run carries over.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    prefs = Prefs();
    Setup({"TankLVL3", "TankLVL3", "HelicopterLVL3"},
          {{"TankLowLVL2", "TankLowLVL2"}, {"HelicopterLVL2", "TankLVL2"}},
          seed, 1.1f);
    Start();
    EXPECT_TRUE(PlayToResult());
    Outcome o{ActiveBots() == 0, resultStep - startStep, Game().collectMoneyCount,
              scene.playerZone->GetEntityHealth()};
    runtime.reset();
    return o;
  };
  const Outcome a = play(7);
  const Outcome b = play(7);
  EXPECT_EQ(a.won, b.won);
  EXPECT_EQ(a.steps, b.steps);
  EXPECT_EQ(a.coins, b.coins);
  EXPECT_EQ(a.health, b.health);
}

}  // namespace
}  // namespace game::battletest
