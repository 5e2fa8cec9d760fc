// The squads' geometry: zone size, fight and evasion distances, evasion
// points, the formation's anchors, and the arena circle's shrink.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/game/battle/BattleScene.h"

namespace game::battletest {
namespace {

struct ZoneSizeCase {
  int units;
  float damage;
  float scale;
};

class ZoneSize : public ::testing::TestWithParam<ZoneSizeCase> {};

TEST_P(ZoneSize, FollowsUnitCountAndDamageUpToTheBound) {
  const ZoneSizeCase c = GetParam();
  EXPECT_NEAR(EntityZone::ZoneScale(c.units, c.damage), c.scale, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Table, ZoneSize,
                         ::testing::Values(ZoneSizeCase{0, 0.0f, 6.0f}, ZoneSizeCase{8, 125.0f, 11.0f},
                                           ZoneSizeCase{16, 0.0f, 11.0f}, ZoneSizeCase{16, 250.0f, 12.5f},
                                           ZoneSizeCase{16, 5000.0f, 12.5f}));

TEST(ZoneSizeOfSquad, CountsDeadUnitsAndIsNotRecomputedWhenUnitsDie) {
  BattleScene s;
  // Two level-5 tanks: damage 2 x 275 saturates the strength term.
  BotZone* bot = s.AddBot({"TankLVL5", "TankLVL5"}, rt::Vec3(20.0f, 0.0f, 20.0f));
  const float expected = EntityZone::ZoneScale(2, 550.0f);
  EXPECT_FLOAT_EQ(bot->transform().localScale().x, expected);
  bot->allEntity[0]->Death(false);
  s.Step(3);
  EXPECT_FLOAT_EQ(bot->transform().localScale().x, expected);
}

TEST(ZoneSizeOfPlayer, SetsTheCameraDistanceFromEmptyToFull) {
  BattleScene s;
  s.StartBattle({});
  EXPECT_NEAR(s.cameraDistance, 0.48f, 1e-5f);
  EXPECT_FLOAT_EQ(s.player->transform().localScale().x, 6.0f);
  std::vector<std::string> sixteen(16, "TankLVL3");  // damage 16 x 57 > 250
  s.StartBattle(sixteen);
  EXPECT_FLOAT_EQ(s.cameraDistance, 1.0f);
}

struct DistanceCase {
  float sB;
  float sP;
  float fight;
  float evade;
};

class SquadDistances : public ::testing::TestWithParam<DistanceCase> {};

TEST_P(SquadDistances, FightCloserThanEvasion) {
  const DistanceCase c = GetParam();
  EXPECT_NEAR(BotZone::FightDistance(c.sB, c.sP), c.fight, 1e-5f);
  EXPECT_NEAR(BotZone::EvadeDistance(c.sB, c.sP), c.evade, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Table, SquadDistances,
                         ::testing::Values(DistanceCase{6.0f, 6.0f, 4.8f, 8.0f},
                                           DistanceCase{12.5f, 6.0f, 7.4f, 12.333333f},
                                           DistanceCase{11.0f, 12.5f, 9.4f, 15.666667f}));

struct EvasionCase {
  rt::Vec3 self;
  float selfSize;
  rt::Vec3 other;
  float otherSize;
  rt::Vec3 point;
};

class EvasionPoint : public ::testing::TestWithParam<EvasionCase> {};

TEST_P(EvasionPoint, LiesOnTheFarSideOfTheArenaCentre) {
  const EvasionCase c = GetParam();
  const rt::Vec3 p = BotZone::EvasionPoint(c.self, c.selfSize, c.other, c.otherSize);
  EXPECT_NEAR(p.x, c.point.x, 1e-4f);
  EXPECT_NEAR(p.y, c.point.y, 1e-4f);
  EXPECT_NEAR(p.z, c.point.z, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Table, EvasionPoint,
    ::testing::Values(
        // Measured from the centre, not from the squad.
        EvasionCase{{10, 0, 0}, 6.0f, {20, 0, 0}, 6.0f, {-12, 0, 0}},
        EvasionCase{{0, 0, 30}, 7.0f, {0, 0, 10}, 9.0f, {0, 0, 16}},
        EvasionCase{{0, 0, 0}, 6.0f, {3, 0, 4}, 4.0f, {-6, 0, -8}},
        // Two squads on the same spot have no direction: the point is the centre.
        EvasionCase{{5, 0, 5}, 6.0f, {5, 0, 5}, 6.0f, {0, 0, 0}}));

TEST(Formation, SixteenAnchorsPerFamilyTanksAheadHelicoptersBehindAndWider) {
  SceneTuning tuning = LoadSceneTuning(ContentDirectory() + "/scene.json");
  tuning.anchorsPerFamily = 4;  // never fewer than the board can field
  const std::vector<rt::Vec3> tanks = FormationAnchors(tuning, false);
  const std::vector<rt::Vec3> helis = FormationAnchors(LoadSceneTuning(ContentDirectory() + "/scene.json"), true);
  ASSERT_EQ(tanks.size(), 16u);
  ASSERT_EQ(helis.size(), 16u);
  float tankWidth = 0.0f, heliWidth = 0.0f;
  for (const rt::Vec3& t : tanks) {
    EXPECT_GT(t.z, 0.0f);
    tankWidth = std::max(tankWidth, std::fabs(t.x));
  }
  for (const rt::Vec3& h : helis) {
    EXPECT_LT(h.z, 0.0f);
    heliWidth = std::max(heliWidth, std::fabs(h.x));
  }
  EXPECT_GT(heliWidth, tankWidth);
  // The first seats are the middle of the front rows: a small squad stays close.
  EXPECT_LT(std::fabs(tanks[0].x), tankWidth);
  EXPECT_FLOAT_EQ(tanks[0].z, tuning.tankFront / kFormationReferenceSize);
  EXPECT_FLOAT_EQ(helis[0].z, -tuning.helicopterBack / kFormationReferenceSize);
  // No two anchors of a squad share a spot, even at the smallest zone size.
  const float minGap = 2.0f * tuning.unitAgentRadius / EntityZone::ZoneScale(1, 0.0f);
  for (const auto* group : {&tanks, &helis})
    for (size_t i = 0; i < group->size(); ++i)
      for (size_t j = i + 1; j < group->size(); ++j)
        EXPECT_GT(glm::distance((*group)[i], (*group)[j]), minGap * 0.9f) << i << " " << j;
}

TEST(ArenaCircle, ShrinksFrom75To30At1PerSecondIn45SecondsOutsideFights) {
  BattleScene s;
  s.botsSize = 60.0f;
  s.circle->SetSettings(true, 75.0f, 1.0f);
  s.isFighting = true;  // no change while the player fights
  s.Step(50);
  EXPECT_FLOAT_EQ(s.circle->zone->localScale().x, 75.0f);
  s.isFighting = false;
  s.Step(2250 - 5);  // 45 s of fixed steps
  EXPECT_GT(s.circle->zone->localScale().x, 30.05f);
  s.Step(10);
  EXPECT_FLOAT_EQ(s.circle->zone->localScale().x, 30.0f);
  EXPECT_FLOAT_EQ(s.circle->zone->localScale().y, 25.0f);
}

TEST(ArenaCircle, TargetsHalfTheSquadSizesNeverBelow20AndStopsAtTheResult) {
  BattleScene s;
  s.circle->SetSettings(true, 22.0f, 1.0f);
  s.Step(150);  // no squad: the target is 20
  EXPECT_FLOAT_EQ(s.circle->zone->localScale().x, 20.0f);
  s.botsSize = 100.0f;
  s.gameResult = true;
  s.Step(20);
  EXPECT_FLOAT_EQ(s.circle->zone->localScale().x, 20.0f);
  s.gameResult = false;  // it grows when the squads outgrow it
  s.Step(25);
  EXPECT_NEAR(s.circle->zone->localScale().x, 20.5f, 1e-3f);
  s.circle->SetSettings(false, 0.0f, 0.0f);
  s.Step(5);
  EXPECT_FALSE(s.circle->zone->gameObject().activeSelf());
  EXPECT_EQ(s.circle->zone->localScale(), rt::Vec3(0.0f, 25.0f, 0.0f));
}

}  // namespace
}  // namespace game::battletest
