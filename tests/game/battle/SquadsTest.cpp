// The squads between fights: formation steering, the player's joystick
// movement, the enemy squads' wandering, evasion, fight start and removal.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/game/battle/BattleScene.h"

namespace game::battletest {
namespace {

// Sets the scripted source of the movement axis. One call is enough for many steps: the value
// holds until the next call, and the tests set it once before stepping.
void Stick(BattleScene& s, rt::Vec2 v) {
  services::input::SetAxis(s.runtime, "Movement", services::input::Source::Script, v);
}

struct StickCase {
  const char* name;
  rt::Vec2 axis;
};

class PlayerMovement : public ::testing::TestWithParam<StickCase> {};

// The axis is not normalised, so a 0.7 deflection moves the squad at 0.7 of its full speed. Stick
// x maps to world x and stick y to world z, while the height must not change at all. The ring
// turns on its own at a limited rate and does not hold back the movement.
TEST_P(PlayerMovement, MovesWithAnyDeflectionAndTurnsTheRingTowardIt) {
  const StickCase c = GetParam();
  BattleScene s;
  s.StartBattle({"TankLVL1"});
  const rt::Vec3 start = s.player->transform().position();
  EXPECT_EQ(start, rt::Vec3(5.0f, 0.0f, 0.0f));
  Stick(s, c.axis);
  s.Step(10);
  const rt::Vec3 moved = s.player->transform().position() - start;
  const float perStep = rt::Time::kFixedStep * s.player->moveSpeed;
  EXPECT_NEAR(moved.x, c.axis.x * perStep * 10.0f, 1e-3f);
  EXPECT_NEAR(moved.z, c.axis.y * perStep * 10.0f, 1e-3f);
  EXPECT_EQ(moved.y, 0.0f);
  const rt::Vec3 facing = s.player->circle->transform().forward();
  // A centred stick gives no direction, so the ring keeps its starting facing, +z. It needs its
  // own branch because normalising a zero vector below would give no usable angle.
  if (c.axis == rt::Vec2(0.0f)) {
    EXPECT_NEAR(facing.z, 1.0f, 1e-5f);
  } else {
    // 10 steps at 180 degrees per second turn it by at most 36 degrees.
    const float turned = rt::AngleBetween(rt::IdentityQuat(), s.player->circle->transform().rotation());
    // The angle from +z to the stick's direction. Straight right wants 90 degrees, straight back
    // 180 and the diagonal acos(0.8), about 36.9, so each deflected case in the table is cut to
    // the 36 degrees that ten steps allow.
    const float wanted = std::acos(glm::dot(rt::Vec3(0, 0, 1), glm::normalize(rt::Vec3(c.axis.x, 0, c.axis.y)))) *
                         rt::kRad2Deg;
    EXPECT_NEAR(turned, std::min(wanted, 36.0f), 0.05f);
  }
}

// The lambda makes each case's name the suffix of its test, so names must be unique and hold only
// characters that googletest accepts, such as letters and digits.
INSTANTIATE_TEST_SUITE_P(Table, PlayerMovement,
                         ::testing::Values(StickCase{"StraightRight", {0.7f, 0.0f}},
                                           StickCase{"StraightBack", {0.0f, -1.0f}},
                                           StickCase{"Diagonal", {0.6f, 0.8f}}, StickCase{"Centred", {0.0f, 0.0f}}),
                         [](const auto& info) { return std::string(info.param.name); });

// The two blocks are checked one at a time with the stick held over throughout: first the squad's
// own fighting flag, then the battle's result with that flag cleared again. The position must
// still be exactly the starting one.
TEST(PlayerMovement, StandsStillWhileFightingOrAfterTheResult) {
  BattleScene s;
  s.StartBattle({"TankLVL1"});
  Stick(s, {1.0f, 1.0f});
  s.player->isFighting = true;
  s.Step(5);
  s.player->isFighting = false;
  s.gameResult = true;
  s.Step(5);
  EXPECT_EQ(s.player->transform().position(), rt::Vec3(5.0f, 0.0f, 0.0f));
}

TEST(Formation, UnitsHeadForTheirAnchorsFasterTheFartherBehind) {
  BattleScene s;
  s.StartBattle({"TankLVL1", "HelicopterLVL1", "TankLVL2"});
  s.Step(150);
  const auto& units = s.player->allEntity;
  // Seats are counted per family: tanks fill dragonAnchors and helicopters archersAnchors, each
  // from index 0. The third unit is the second tank, so it belongs to dragonAnchors[1].
  const rt::Transform* anchors[3] = {s.player->dragonAnchors[0].get(), s.player->archersAnchors[0].get(),
                                     s.player->dragonAnchors[1].get()};
  for (int i = 0; i < 3; ++i)
    EXPECT_LT(glm::distance(units[i]->transform().position(), anchors[i]->position()), 1.0f) << i;
  // A unit 11 behind its anchor runs at 11 / 1.1 above the squad's speed of 6.
  units[2]->transform().SetPosition(anchors[2]->position() + rt::Vec3(-11.0f, 0.0f, 0.0f));
  // A single step, because the speed follows the gap and the gap closes as soon as the unit runs:
  // 6 + 11 / 1.1 = 16.
  s.Step(1);
  EXPECT_NEAR(units[2]->agent->speed(), 16.0f, 1e-3f);
}

TEST(Formation, NoSteeringAfterTheResult) {
  BattleScene s;
  s.StartBattle({"TankLVL1"});
  Entity* unit = s.player->allEntity[0].get();
  s.gameResult = true;
  // An arbitrary speed that steering would overwrite. Finding it unchanged after three steps shows
  // that the formation no longer drives the agent.
  unit->agent->SetSpeed(1.25f);
  s.Step(3);
  EXPECT_FLOAT_EQ(unit->agent->speed(), 1.25f);
}

TEST(EnemySquad, UnitsTakenFreshFromThePoolStartOnTheAnchorsOfTheirFamily) {
  BattleScene s;
  // No unit of the pool has had its first frame yet, as in a session's first battle.
  BotZone* bot = s.AddBot({"HelicopterLVL2", "TankLVL2", "HelicopterLVL3", "TankLowLVL1"}, rt::Vec3(-20.0f, 0.0f, 20.0f));
  const auto& units = bot->allEntity;
  ASSERT_EQ(units.size(), 4u);
  // The tolerance is tight and the test runs no step after adding the squad, so units must be put
  // on their anchors when the squad is set up, not steered there later.
  auto at = [](const Entity& e, const rt::Ref<rt::Transform>& anchor) {
    return glm::length(e.transform().position() - anchor->position()) < 0.01f;
  };
  EXPECT_EQ(units[0]->entityType, EntityType::Helicopter);
  EXPECT_EQ(units[1]->entityType, EntityType::Tank);
  EXPECT_TRUE(at(*units[0], bot->archersAnchors[0]));
  EXPECT_TRUE(at(*units[1], bot->dragonAnchors[0]));
  EXPECT_TRUE(at(*units[2], bot->archersAnchors[1]));
  EXPECT_TRUE(at(*units[3], bot->dragonAnchors[1]));
}

TEST(EnemySquad, RandomDestinationsFillTheSquareAroundTheCentre) {
  BattleScene s;
  s.circle->SetSettings(true, 40.0f, 0.0f);
  BotZone* bot = s.AddBot({"TankLVL1"}, rt::Vec3(0.0f, 0.0f, 10.0f));
  // The largest coordinate a destination may have: the arena's size less the squad's own. The
  // circle's shrink speed is 0, so this bound holds for the whole loop.
  const float l = 40.0f - bot->transform().localScale().x;
  bool outsideCircle = false;
  for (int i = 0; i < 400; ++i) {
    bot->MoveToRandomPosition();
    EXPECT_LE(std::fabs(bot->movePosition.x), l + 1e-4f);
    EXPECT_LE(std::fabs(bot->movePosition.z), l + 1e-4f);
    EXPECT_EQ(bot->movePosition.y, 0.0f);
    EXPECT_GE(bot->time, 0.0f);
    EXPECT_LE(bot->time, bot->stayTime);
    // Separate angles for x and z: the square's corners are reached.
    if (glm::length(bot->movePosition) > l) outsideCircle = true;
  }
  EXPECT_TRUE(outsideCircle);
  // While the squad fights, a call must leave the current destination alone.
  bot->isFighting = true;
  const rt::Vec3 kept = bot->movePosition;
  bot->MoveToRandomPosition();
  EXPECT_EQ(bot->movePosition, kept);
}

TEST(EnemySquad, WaitsAtItsDestinationThenPicksANewOne) {
  BattleScene s;
  s.circle->SetSettings(true, 75.0f, 0.0f);
  // Puts the player's squad about 99 units away, far beyond fight and evasion distances, so only
  // waiting can change the destination.
  s.player->transform().SetPosition(rt::Vec3(60.0f, 0.0f, -60.0f));
  BotZone* bot = s.AddBot({"TankLVL1"}, rt::Vec3(-10.0f, 0.0f, 10.0f));
  bot->agent->SetEnabled(false);  // it stays where it is
  bot->movePosition = bot->transform().position() + rt::Vec3(0.3f, 0.0f, 0.0f);
  bot->time = 0.3f;  // 15 steps
  const rt::Vec3 waiting = bot->movePosition;
  // At 0.02 s a step, 14 steps use 0.28 of the 0.3 s and leave 0.02. The two steps that follow
  // cover the last one needed and one more for rounding.
  s.Step(14);
  EXPECT_EQ(bot->movePosition, waiting);
  EXPECT_NEAR(bot->time, 0.02f, 1e-4f);
  s.Step(2);
  EXPECT_NE(bot->movePosition, waiting);
}

TEST(EnemySquad, StartsAFightWithinTheFightDistanceOnly) {
  for (float factor : {1.02f, 0.98f}) {
    BattleScene s;
    s.StartBattle({"TankLVL1"});
    BotZone* bot = s.AddBot({"TankLowLVL1"}, rt::Vec3(0.0f));
    bot->agent->SetEnabled(false);  // placed by hand
    // Depends on both squads' sizes, so it can be worked out only once both exist. Two squads of
    // size 6 would give 4.8: the factors then place the bot at 4.896, just outside, and at 4.704,
    // just inside.
    const float d = BotZone::FightDistance(bot->transform().localScale().x, s.player->transform().localScale().x);
    bot->transform().SetPosition(rt::Vec3(5.0f, 0.0f, d * factor));
    s.Step(1);
    const bool inside = factor < 1.0f;
    EXPECT_EQ(s.isFighting, inside);
    EXPECT_EQ(bot->isFighting, inside);
    EXPECT_EQ(s.player->isFighting, inside);
    EXPECT_EQ(s.battleViews, inside ? 1 : 0);
    EXPECT_EQ(s.player->enemyTargetZone.get(), inside ? bot : nullptr);
    EXPECT_EQ(bot->enemyTargetZone.get(), inside ? static_cast<EntityZone*>(s.player) : nullptr);
  }
}

TEST(EnemySquad, KeepsClearOfAFightInProgress) {
  BattleScene s;
  s.StartBattle({"TankLVL3", "TankLVL3"});
  BotZone* fighting = s.AddBot({"TankLowLVL1"}, rt::Vec3(5.0f, 0.0f, 3.0f));
  s.Step(1);
  ASSERT_TRUE(fighting->isFighting);
  BotZone* other = s.AddBot({"TankLowLVL1"}, rt::Vec3(0.0f));
  other->agent->SetEnabled(false);
  const float sB = other->transform().localScale().x, sP = s.player->transform().localScale().x;
  // Inside the evasion distance but still outside the fight distance. For two squads of size 6
  // that is 7.2, between 4.8 and 8, so the squad must turn away without starting a fight.
  const rt::Vec3 at(5.0f - BotZone::EvadeDistance(sB, sP) * 0.9f, 0.0f, 0.0f);
  other->transform().SetPosition(at);
  s.Step(1);
  EXPECT_FALSE(other->isFighting);
  EXPECT_EQ(s.battleViews, 1);
  const rt::Vec3 expected = BotZone::EvasionPoint(at, sB, s.player->transform().position(), sP);
  EXPECT_NEAR(glm::distance(other->movePosition, expected), 0.0f, 1e-3f);
}

TEST(EnemySquad, KeepsClearOfOtherSquadsItsTriggerTouches) {
  BattleScene s;
  s.circle->SetSettings(true, 75.0f, 0.0f);
  s.player->transform().SetPosition(rt::Vec3(60.0f, 0.0f, -60.0f));
  BotZone* a = s.AddBot({"TankLVL1"}, rt::Vec3(-20.0f, 0.0f, 20.0f));
  BotZone* b = s.AddBot({"TankLVL1"}, rt::Vec3(-17.0f, 0.0f, 20.0f));
  s.Step(2);  // touching from the first step, staying from the second
  const rt::Vec3 pa = a->transform().position(), pb = b->transform().position();
  const float sa = a->transform().localScale().x, sb = b->transform().localScale().x;
  // Each squad evades the other, so the points lie on opposite sides of the centre. With a to the
  // left of b, a is sent toward -x and b toward +x, each about sa + sb from the centre.
  EXPECT_NEAR(glm::distance(a->movePosition, BotZone::EvasionPoint(pa, sa, pb, sb)), 0.0f, 1e-3f);
  EXPECT_NEAR(glm::distance(b->movePosition, BotZone::EvasionPoint(pb, sb, pa, sa)), 0.0f, 1e-3f);
}

TEST(EnemySquad, PicksANewDestinationWhenItsTriggerMeetsAZone) {
  BattleScene s;
  s.circle->SetSettings(true, 75.0f, 0.0f);
  BotZone* bot = s.AddBot({"TankLVL1"}, rt::Vec3(-20.0f, 0.0f, 20.0f));
  s.Step(1);
  // Read after a first step, so that a destination chosen during that step is not mistaken for the
  // reaction to the obstacle.
  const rt::Vec3 before = bot->movePosition;
  rt::GameObject& zone = s.runtime.CreateObject("Obstacle");
  zone.SetTag("Zone");
  zone.transform().SetPosition(bot->transform().position());
  auto& box = zone.AddComponent<phys::BoxCollider>();
  box.isTrigger = true;
  box.size = rt::Vec3(2.0f);
  s.Step(1);
  EXPECT_NE(bot->movePosition, before);
}

// A squad that cannot move stays outside the arena.
BotZone* StrandedBot(BattleScene& s, rt::Vec3 at) {
  BotZone* bot = s.AddBot({"TankLowLVL1", "TankLowLVL2"}, at);
  bot->agent->SetEnabled(false);
  return bot;
}

TEST(EnemySquad, RemovedAfterFiveSecondsOutsideTheArenaAndAsTheLastWinsTheBattle) {
  BattleScene s;
  s.StartBattle({"TankLVL1"});
  s.circle->SetSettings(true, 30.0f, 0.0f);
  BotZone* outside = StrandedBot(s, rt::Vec3(-40.0f, 0.0f, 0.0f));
  BotZone* inside = s.AddBot({"TankLowLVL1"}, rt::Vec3(-10.0f, 0.0f, -10.0f));
  inside->agent->SetEnabled(false);
  // A copy taken before the removal, so the check on the units does not depend on what the squad's
  // own list holds afterwards.
  std::vector<rt::Ref<Entity>> units = outside->allEntity;
  // 249 steps make 4.98 s, just short of the five-second limit. Three more reach 5.04 s and pass
  // it with room for rounding.
  s.Step(249);
  EXPECT_TRUE(outside->gameObject().activeSelf());
  EXPECT_NEAR(outside->timeOutsideZone, 4.98f, 1e-3f);
  s.Step(3);
  EXPECT_FALSE(outside->gameObject().activeSelf());
  for (auto& u : units) EXPECT_TRUE(u->isDeath);
  // Units lost to the arena pay the player no coins.
  EXPECT_TRUE(s.coins.empty());
  EXPECT_EQ(s.winStarts, 0);  // another squad is still in play
  // The last one out wins the battle, once.
  inside->transform().SetPosition(rt::Vec3(-40.0f, 0.0f, 10.0f));
  s.Step(260);
  EXPECT_FALSE(inside->gameObject().activeSelf());
  EXPECT_EQ(s.winStarts, 1);
  EXPECT_TRUE(s.gameResult);
}

TEST(EnemySquad, TimeOutsideStartsOverWhenBackInside) {
  BattleScene s;
  s.circle->SetSettings(true, 30.0f, 0.0f);
  BotZone* bot = StrandedBot(s, rt::Vec3(-40.0f, 0.0f, 0.0f));
  // Four seconds outside, short of removal. One step back inside must then clear the count to
  // exactly 0, not merely pause it or run it down.
  s.Step(200);
  bot->transform().SetPosition(rt::Vec3(0.0f, 0.0f, 10.0f));
  s.Step(1);
  EXPECT_EQ(bot->timeOutsideZone, 0.0f);
}

struct SameStepCase {
  const char* name;
  bool otherSquad;
};

class RemovalWhileStartingAFight : public ::testing::TestWithParam<SameStepCase> {};

// Fight start and removal fall in the same step. The bot stands 2 from the player, within fight
// distance, and about 5.4 from the centre of an arena of size 5, with its time outside already at
// the limit. The player must not be left fighting a squad that is gone.
TEST_P(RemovalWhileStartingAFight, EndsThePlayersSideAsAWonFightOnce) {
  BattleScene s;
  s.StartBattle({"TankLVL1"});
  s.circle->SetSettings(true, 5.0f, 0.0f);  // the player's squad stands outside: so does the squad next to it
  BotZone* bot = StrandedBot(s, rt::Vec3(5.0f, 0.0f, 2.0f));
  // The far squad also stands outside the arena. Its negative count keeps it in play throughout,
  // so removing the first squad does not win the battle.
  if (GetParam().otherSquad) StrandedBot(s, rt::Vec3(-40.0f, 0.0f, 0.0f))->timeOutsideZone = -100.0f;
  bot->timeOutsideZone = BotZone::kRemovalSeconds;
  s.Step(1);
  EXPECT_FALSE(bot->gameObject().activeSelf());
  EXPECT_FALSE(s.player->isFighting);
  EXPECT_FALSE(s.isFighting);
  EXPECT_EQ(s.battleViews, 1);   // the fight did start
  EXPECT_EQ(s.cameraBacks, 1);   // and the player's side ended, once
  EXPECT_EQ(s.player->allEntity[0]->enemyTarget.get(), nullptr);
  EXPECT_EQ(s.winStarts, GetParam().otherSquad ? 0 : 1);
  // Further steps show that the win is not started a second time, or late when another squad
  // remains.
  s.Step(5);
  EXPECT_EQ(s.winStarts, GetParam().otherSquad ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Table, RemovalWhileStartingAFight,
                         ::testing::Values(SameStepCase{"LastSquad", false}, SameStepCase{"OthersLeft", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game::battletest
