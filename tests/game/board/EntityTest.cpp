// Units: derived strength, death and pay, the pending move, the fixed-step
// fight state machine with a real crowd and real clips, the kinds' attacks,
// and the pointer handling of a unit on the board.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "board/BulletTank.h"
#include "board/Helicopter.h"
#include "board/Mage.h"
#include "board/Tank.h"
#include "platform/anim/Animator.h"
#include "platform/anim/UnitControllers.h"
#include "platform/fx/ParticleEffect.h"
#include "platform/nav/NavAgent.h"
#include "tests/game/board/BoardScene.h"

namespace game {
namespace {

using testing::BoardScene;

// A unit from the pool, standing in the open away from the board.
Entity* Spawn(BoardScene& s, const std::string& name, rt::Vec3 at, bool enemy = false) {
  // A function that returns a value cannot use ASSERT, so an unknown name is reported here and
  // then crashes on the next line. The side and the position are set only after the pool has
  // handed the object over.
  rt::GameObject* o = s.pool->GetObject(name, true);
  EXPECT_NE(o, nullptr) << name;
  Entity* e = o->GetComponent<Entity>();
  e->isEnemyEntity = enemy;
  o->transform().SetPosition(at);
  return e;
}

float Speed(const Entity* e) { return glm::length(e->agent->velocity()); }

// One row of the table: the base values and multiplier to set, the side, and the current values
// expected from them.
struct StrengthCase {
  int health, damage;
  float multiplier;
  bool enemy;
  int currentHealth, currentDamage;
};

class DerivedStrength : public ::testing::TestWithParam<StrengthCase> {};

TEST_P(DerivedStrength, IsTheProductInSinglePrecisionWithHalvesToEven) {
  const StrengthCase& c = GetParam();
  BoardScene s;
  Entity* e = Spawn(s, "TankLVL1", rt::Vec3(0, 0, 20), c.enemy);
  // The base values are written before the multiplier because the current values are derived from
  // them. For the first row, 100 * 1.5 gives 150 and 15 * 1.5 gives 22.5, which becomes 22.
  e->health = c.health;
  e->damage = c.damage;
  e->SetStatsMultiplier(c.multiplier);
  e->ResetStats();  // a reset keeps an enemy's multiplier
  EXPECT_EQ(e->currentHealth, c.currentHealth);
  EXPECT_EQ(e->currentDamage, c.currentDamage);
}

// The halves tell the rounding modes apart: rounding half up would turn 22.5 into 23 and 2.5 into
// 3. The last row shows that a small multiplier can bring damage down to 0, with no minimum of 1.
INSTANTIATE_TEST_SUITE_P(Cases, DerivedStrength,
                         ::testing::Values(StrengthCase{100, 15, 1.5f, true, 150, 22},   // 22.5 -> 22
                                           StrengthCase{100, 25, 1.5f, true, 150, 38},   // 37.5 -> 38
                                           StrengthCase{100, 15, 1.5f, false, 100, 15},  // a player's unit ignores it
                                           StrengthCase{3, 5, 0.5f, true, 2, 2},         // 1.5 -> 2, 2.5 -> 2
                                           StrengthCase{7, 3, 0.1f, true, 1, 0}));        // 0.7 -> 1, 0.3 -> 0

TEST(UnitDeath, PaysOnlyForAnEnemyKilledWithMoneyAndOnlyOnce) {
  BoardScene s;
  Entity* player = Spawn(s, "TankLVL1", rt::Vec3(-5, 0, 20));
  Entity* quietEnemy = Spawn(s, "TankLowLVL1", rt::Vec3(0, 0, 20), true);
  Entity* enemy = Spawn(s, "TankLowLVL2", rt::Vec3(5, 0, 20), true);
  s.runtime.RunFrames(1);

  player->DeathDisableEntity();  // a living unit stays
  EXPECT_TRUE(player->gameObject().activeSelf());
  // Each of these two deaths lacks one condition for pay: the first unit is not an enemy, the
  // second is killed without money. Both still vibrate, so the count is 2 while no coin appears.
  player->Death(true);
  quietEnemy->Death(false);
  EXPECT_TRUE(s.coins.empty());
  EXPECT_EQ(s.Vibrations(50, 2), 2u);

  // State, agent and pay change inside the call itself, while the animator needs the next frame to
  // enter its clip.
  enemy->Death(true);
  EXPECT_EQ(s.coins, std::vector<std::string>{"TankLowLVL2"});
  EXPECT_TRUE(enemy->isDeath);
  EXPECT_EQ(enemy->animationState, AnimationState::Death);
  EXPECT_FALSE(enemy->agent->enabled());
  s.runtime.RunFrames(1);  // the animator takes "Die"
  EXPECT_EQ(enemy->anim->currentStateName(), "Die");
  enemy->Death(true);  // killed again: nothing more
  EXPECT_EQ(s.coins.size(), 1u);
  EXPECT_EQ(s.Vibrations(50, 2), 3u);
  // A trigger set by the second call would stay pending and could play the death clip again.
  EXPECT_FALSE(enemy->anim->IsTriggerSet("Die"));

  // The end of the death clip returns every dead unit to the pool.
  s.runtime.RunSeconds(1.7f);
  for (Entity* e : {player, quietEnemy, enemy}) EXPECT_FALSE(e->gameObject().activeSelf());
}

TEST(UnitPendingMove, CoversATenthPerStepSnapsWithinATenthAndRunsInEveryState) {
  BoardScene s;
  Entity* board = Spawn(s, "TankLVL1", rt::Vec3(0, 0, 20));
  Entity* dead = Spawn(s, "HelicopterLVL1", rt::Vec3(10, 0, 20));
  s.runtime.RunFrames(1);
  // One unit is put in the board's idle state and the other is killed, so the same move is checked
  // in two states that must not change because of it.
  board->SetMergeIdle(true);
  dead->Death(false);
  s.runtime.RunFrames(1);
  const std::string boardClip(board->anim->currentStateName());
  const std::string deadClip(dead->anim->currentStateName());
  board->SetAgentEnabled(false);  // the flight is the unit's own, not the crowd's

  // A non-zero dragPos is a pending move. The target is 2 units away and one fixed step covers
  // 0.02 * 10 = 0.2 of the gap, so the unit advances 0.4.
  board->dragPos = board->transform().position() + rt::Vec3(2, 0, 0);
  const rt::Vec3 start = board->transform().position();
  const uint64_t steps = s.runtime.time().fixedStepCount;
  // A frame exactly one fixed step long should run a single step, and the count is asserted
  // because a second step would spoil the expected distance.
  s.runtime.Frame(rt::Time::kFixedStep);
  ASSERT_EQ(s.runtime.time().fixedStepCount, steps + 1);
  EXPECT_NEAR(board->transform().position().x - start.x, 0.4f, 1e-4f);  // t = 0.02 * 10

  // At 0.09 the gap is inside the snap distance, so a single step lands exactly on the target and
  // clears dragPos to zero, which means that no move is pending.
  const rt::Vec3 target = dead->transform().position() + rt::Vec3(0, 0, 0.09f);
  dead->dragPos = target;
  s.runtime.Frame(rt::Time::kFixedStep);
  EXPECT_EQ(dead->transform().position(), target);
  EXPECT_EQ(dead->dragPos, rt::Vec3(0.0f));

  s.runtime.RunFrames(60);
  EXPECT_EQ(board->dragPos, rt::Vec3(0.0f));
  EXPECT_EQ(board->animationState, AnimationState::MergeIdle);
  EXPECT_EQ(dead->animationState, AnimationState::Death);
  EXPECT_EQ(board->anim->currentStateName(), boardClip);
  // By now the death clip may have ended and sent the unit back to the pool, so its clip is
  // compared only while it is still active.
  EXPECT_TRUE(dead->gameObject().activeSelf() ? dead->anim->currentStateName() == deadClip : true);
}

TEST(UnitFight, StandingUnitAttacksAtOnceAndHitsOneClipApartUntilTheKill) {
  BoardScene s;
  Entity* tank = Spawn(s, "TankLVL1", rt::Vec3(-10, 0, 20));
  Entity* enemy = Spawn(s, "TankLowLVL1", rt::Vec3(10, 0, 20), true);
  s.runtime.RunFrames(2);
  ASSERT_TRUE(tank->agent->isOnNavMesh());
  // With a damage of 15, for example, health starts at 44 and goes to 29, 14 and -1. Two hits
  // leave it alive and the third kills.
  enemy->currentHealth = 3 * tank->currentDamage - 1;  // the third hit kills

  tank->SetTargetEnemy(enemy);
  s.runtime.RunFrames(1);
  EXPECT_EQ(tank->animationState, AnimationState::Attack);  // 20 units away: no approach
  EXPECT_TRUE(tank->agent->isStopped());
  EXPECT_EQ(tank->anim->currentStateName(), "Attack");

  const UnitTemplate* t = testing::ShippedCatalog().Find("TankLVL1");
  std::vector<double> hits;
  int health = enemy->currentHealth;
  // The frame limit keeps a unit that never attacks from hanging the test; the count of hits after
  // the loop then fails instead.
  for (int frame = 0; frame < 60 * 6 && !enemy->isDeath; ++frame) {
    s.runtime.RunFrames(1);
    // A hit is seen as a drop in health between two frames, and each drop must be exactly one
    // hit's damage.
    if (enemy->currentHealth != health) {
      hits.push_back(s.runtime.time().time);
      EXPECT_EQ(health - enemy->currentHealth, tank->currentDamage);
      health = enemy->currentHealth;
      EXPECT_TRUE(static_cast<Tank*>(tank)->particleSystems.front()->isPlaying());
    }
  }
  ASSERT_EQ(hits.size(), 3u);
  // Hits are noticed only at frame ends, so the spacing can differ from the clip length by a few
  // frames, which the tolerance allows.
  EXPECT_NEAR(hits[1] - hits[0], t->attackClipLength, 0.06);
  EXPECT_NEAR(hits[2] - hits[1], t->attackClipLength, 0.06);
  EXPECT_TRUE(enemy->isDeath);
  EXPECT_EQ(s.coins.size(), 1u);
  // The killing hit clears the attacker's target, and that is what lets it go back to Idle below.
  EXPECT_FALSE(tank->enemyTarget);
  s.runtime.RunFrames(90);
  EXPECT_EQ(tank->animationState, AnimationState::Idle);  // no target: rests where it stands
  EXPECT_LT(glm::length(tank->transform().position() - rt::Vec3(-10, 0, 20)), 0.3f);
}

TEST(UnitFight, AHitOnTheDeadLowersItsHealthButPaysNoMore) {
  BoardScene s;
  Entity* a = Spawn(s, "HelicopterLVL1", rt::Vec3(0, 0, 15));
  Entity* b = Spawn(s, "TankLVL1", rt::Vec3(2, 0, 15));
  Entity* enemy = Spawn(s, "TankLowLVL1", rt::Vec3(1, 0, 25), true);
  s.runtime.RunFrames(1);
  a->SetTargetEnemy(enemy);
  b->SetTargetEnemy(enemy);
  // One point of health makes the first hit lethal. The attacks are called directly, without
  // waiting for a clip, so that both land in a known order.
  enemy->currentHealth = 1;
  a->AttackVFX();
  EXPECT_TRUE(enemy->isDeath);
  EXPECT_FALSE(a->enemyTarget);
  b->AttackVFX();  // b still has the dead unit as its target
  // Health is not clamped at zero: both hits are subtracted in full, and only the first one pays.
  // The second attacker also drops its target, though its hit did not do the killing.
  EXPECT_EQ(enemy->currentHealth, 1 - a->currentDamage - b->currentDamage);
  EXPECT_FALSE(b->enemyTarget);
  EXPECT_EQ(s.coins.size(), 1u);
}

TEST(UnitFight, MovingUnitChasesItsTargetThenStopsWithinReachAndAttacks) {
  BoardScene s;
  Entity* tank = Spawn(s, "TankLVL2", rt::Vec3(-20, 0, 20));
  Entity* enemy = Spawn(s, "TankLowLVL1", rt::Vec3(20, 0, 20), true);
  // Enough health to outlast the chase and the attacks, since a kill would clear the target and
  // end the fight early.
  enemy->currentHealth = 1000000;
  s.runtime.RunFrames(2);

  // No target: marching shows Move with its dust, resting shows Idle.
  tank->MoveToPosition(rt::Vec3(0, 0, 20));
  bool sawMove = false;
  // The agent needs some frames to pick up speed, so the test waits for the Move state for at most
  // 60 frames and does not expect it at once.
  for (int i = 0; i < 60 && !sawMove; ++i) {
    s.runtime.RunFrames(1);
    sawMove = tank->animationState == AnimationState::Move;
  }
  ASSERT_TRUE(sawMove);
  EXPECT_GT(Speed(tank), 1.0f);
  EXPECT_TRUE(tank->stepVFX->isPlaying());
  EXPECT_EQ(tank->anim->currentStateName(), "Move");

  tank->agent->SetStoppingDistance(5.0f);  // as a fight sets it for tanks
  tank->SetTargetEnemy(enemy);
  EXPECT_FALSE(tank->stepVFX->isPlaying());
  s.runtime.RunFrames(2);
  // Still moving: steered toward where the target is now.
  ASSERT_GE(Speed(tank), 0.5f);
  // The target jumps 8 units sideways during the chase. The destination must follow it, so one
  // computed only when the target was set would fail here.
  enemy->transform().SetPosition(rt::Vec3(20, 0, 28));
  s.runtime.RunFrames(2);
  EXPECT_LT(glm::length(tank->agent->destination() - enemy->transform().position()), 0.5f);

  for (int i = 0; i < 60 * 15 && tank->animationState != AnimationState::Attack; ++i) s.runtime.RunFrames(1);
  EXPECT_EQ(tank->animationState, AnimationState::Attack);
  // The gap should end near the stopping distance of 5. The lower bound catches a unit that runs
  // into its target, the upper one a unit that attacks from too far away.
  const float gap = glm::length(tank->transform().position() - enemy->transform().position());
  EXPECT_LT(gap, 6.5f);
  EXPECT_GT(gap, 4.0f);
  // It turns to face its target horizontally.
  s.runtime.RunSeconds(2.0f);
  rt::Vec3 toTarget = enemy->transform().position() - tank->transform().position();
  // The height difference is removed before normalizing, because the body turns only horizontally.
  // A dot product above 0.95 means facing within about 18 degrees.
  toTarget.y = 0.0f;
  EXPECT_GT(glm::dot(glm::normalize(toTarget), tank->transform().forward()), 0.95f);
}

TEST(UnitFight, SetTargetAndAttackEndLeaveADeadUnitAlone) {
  BoardScene s;
  Entity* dead = Spawn(s, "TankLVL1", rt::Vec3(0, 0, 20));
  Entity* other = Spawn(s, "TankLowLVL1", rt::Vec3(5, 0, 20), true);
  s.runtime.RunFrames(1);
  dead->Death(false);
  // Both calls arrive after death, as a late order or the end of a clip might. Neither may give
  // the unit a target or take it out of the Death state.
  dead->SetTargetEnemy(other);
  dead->AttackAnimationEnd();
  EXPECT_FALSE(dead->enemyTarget);
  EXPECT_EQ(dead->animationState, AnimationState::Death);
}

TEST(HelicopterGuns, TurnInThreeDimensionsTowardTheTargetOnceStopped) {
  BoardScene s;
  auto* heli = static_cast<Helicopter*>(Spawn(s, "HelicopterLVL3", rt::Vec3(0, 0, 20)));
  Entity* enemy = Spawn(s, "TankLowLVL1", rt::Vec3(1.5f, 0, 21.5f), true);
  enemy->currentHealth = 1000000;
  s.runtime.RunFrames(1);
  ASSERT_TRUE(heli->guns);
  heli->SetTargetEnemy(enemy);
  s.runtime.RunSeconds(3.0f);
  // The wanted direction starts at the guns, not at the unit's origin, and keeps its y part. A dot
  // product above 0.98 allows an error of about 11 degrees.
  const rt::Vec3 want = glm::normalize(enemy->transform().position() - heli->guns->position());
  EXPECT_GT(glm::dot(heli->guns->forward(), want), 0.98f);
  // Guards the setup: if the target were level with the guns, the check above would pass without
  // any tilt.
  EXPECT_LT(want.y, -0.05f);  // the target is below the guns: the aim tilts down
}

TEST(MageUnit, HitsWithBaseDamageSpawnsNoProjectileWithoutAnchorAndBlendsItsIdle) {
  BoardScene s;
  rt::GameObject& o = s.runtime.CreateObject("Mage");
  // The object stays inactive while its components are added and its fields set, so the mage first
  // becomes active with all of them in place.
  o.SetActive(false);
  o.AddComponent<nav::NavAgent>();
  auto& animator = o.AddComponent<anim::Animator>(anim::UnitControllers::Mage(anim::UnitClips{}));
  Mage& mage = o.AddComponent<Mage>();
  mage.damage = 10;
  mage.idleAnimationCount = 1;
  mage.isEnemyEntity = true;
  o.SetActive(true);
  mage.SetStatsMultiplier(2.0f);
  EXPECT_EQ(mage.currentDamage, 20);
  Entity* target = Spawn(s, "TankLVL1", rt::Vec3(3, 0, 20));
  const int health = target->currentHealth;
  mage.SetTargetEnemy(target);
  // The count is taken after the target is spawned, so only an object created by the attack itself
  // could change it.
  const size_t objects = s.runtime.ObjectCount();
  mage.AttackVFX();
  // Although currentDamage is 20 after the multiplier, the hit takes off the base damage of 10.
  EXPECT_EQ(target->currentHealth, health - 10);
  EXPECT_EQ(s.runtime.ObjectCount(), objects);

  // With one variant every blend heads for 0, at 0.05 per second.
  animator.SetFloat("IdleState", 0.1f);
  // A call does not have to start a blend, so it is repeated, up to 64 times, until a sequence is
  // running.
  for (int i = 0; i < 64 && mage.RunningSequenceCount() == 0; ++i) mage.ChangeIdleState();
  ASSERT_GT(mage.RunningSequenceCount(), 0u);
  // From 0.1 at 0.05 per second, one second leaves 0.05. The blend needs two seconds in all, so
  // after 2.5 it must rest at exactly 0 and not run below it.
  s.runtime.RunSeconds(1.0f);
  EXPECT_NEAR(animator.GetFloat("IdleState"), 0.05f, 0.005f);
  s.runtime.RunSeconds(1.5f);
  EXPECT_EQ(animator.GetFloat("IdleState"), 0.0f);
}

TEST(TankShot, PutsOneHitEffectWhereEachParticleStrikes) {
  BoardScene s;
  rt::GameObject& wall = s.runtime.CreateObject("Wall");
  wall.transform().SetPosition(rt::Vec3(0, 1, 40));
  // The box is 1 deep and centred at z = 40, so its near face is at 39.5, where the effects are
  // expected.
  wall.AddComponent<phys::BoxCollider>().size = rt::Vec3(20, 10, 1);
  rt::GameObject& gun = s.runtime.CreateObject("Shot");
  gun.transform().SetPosition(rt::Vec3(0, 1, 30));
  auto& shot = gun.AddComponent<fx::ParticleEffect>();
  shot.looping = false;
  shot.rateOverTime = 0.0f;
  // With no steady rate and no looping, this burst is the only source of particles: exactly three.
  // At speed 30 they cover the 9.5 units to the wall in about 0.32 seconds, well within the 0.6
  // that are run.
  shot.bursts = {fx::Burst{0.0f, 3}};
  shot.startSpeed = {30.0f, 30.0f};
  shot.coneAngle = 10.0f;
  shot.collision = true;
  gun.AddComponent<BulletTank>().hitParticleName = kTankHitVFX;
  shot.Play();
  s.runtime.RunSeconds(0.6f);
  int hits = 0;
  // The pool also keeps inactive instances ready, so only active ones count as hits.
  for (auto& e : s.pool->objectToPool)
    if (e.name == kTankHitVFX)
      for (auto& h : e.allObjects)
        if (h && h->activeSelf()) {
          ++hits;
          EXPECT_NEAR(h->transform().position().z, 39.5f, 0.01f);  // on the wall's face
        }
  EXPECT_EQ(hits, 3);
}

TEST(UnitDrag, HelicopterShowsItsHeldPoseOnlyWhileHeldAndTanksNeverTouchIt) {
  BoardScene s;
  // Must be filled before Start, whose first frame reads it to place the units.
  s.saved = {{"HelicopterLVL1", 14}, {"TankLVL1", 15}};
  s.Start();
  Entity* heli = s.At(14);
  s.pointer.Down(s.UnitScreen(14));
  // The first frame delivers the press and the second the first held event, as the scene pointer
  // never sends both in one frame.
  s.runtime.RunFrames(2);
  EXPECT_EQ(heli->anim->GetFloat("IdleState"), 1.0f);
  EXPECT_EQ(heli->anim->currentStateName(), "MergeHeld");
  s.pointer.Up(s.SlotScreen(10));
  s.runtime.RunFrames(1);
  EXPECT_EQ(heli->anim->GetFloat("IdleState"), 0.0f);
  ASSERT_TRUE(s.Settle());
  EXPECT_EQ(s.NameAt(10), "HelicopterLVL1");

  s.Drag(15, s.SlotScreen(16));
  ASSERT_TRUE(s.Settle());
  EXPECT_EQ(s.NameAt(16), "TankLVL1");
  // The tank controller has no "IdleState": any use of it would have been reported.
  for (auto& line : s.log) EXPECT_EQ(line.find("IdleState"), std::string::npos) << line;
}

TEST(UnitDrag, InterfaceOverThePointerBlocksTouches) {
  BoardScene s;
  s.saved = {{"TankLVL1", 13}};
  s.Start();
  // Set before the press, so the touch must be refused from the start: no drag, no vibration, and
  // the unit's drag collider left on.
  s.uiBlocking = true;
  s.pointer.Down(s.UnitScreen(13));
  s.runtime.RunFrames(3);
  EXPECT_FALSE(s.grid->isDrag);
  EXPECT_EQ(services::Vibration::Of(s.runtime).Count(), 0u);
  EXPECT_TRUE(s.At(13)->IsDragColliderEnabled());
}

TEST(UnitDrag, StartSlotComesFromTheBoardWhenThePressFindsNoSlot) {
  BoardScene s;
  s.saved = {{"TankLVL1", 13}};
  s.Start();
  // The slot under the unit cannot be hit: the press ray finds no slot.
  s.grid->Slot(13)->gameObject().GetComponent<phys::BoxCollider>()->SetEnabled(false);
  s.Drag(13, s.SlotScreen(10));
  ASSERT_TRUE(s.Settle());
  EXPECT_EQ(s.NameAt(10), "TankLVL1");
  EXPECT_EQ(s.At(13), nullptr);

  // A unit that is not on the board is not dragged at all.
  Entity* stray = Spawn(s, "TankLVL2", s.SlotPos(16));
  s.runtime.RunFrames(1);
  s.pointer.Down(s.Screen(stray->transform().position() + rt::Vec3(0, 0.5f, 0)));
  s.runtime.RunFrames(2);
  EXPECT_FALSE(s.grid->isDrag);
  // Releasing over a slot must not start a board sequence either, or the stray unit could be
  // placed on slot 1.
  s.pointer.Up(s.SlotScreen(1));
  s.runtime.RunFrames(2);
  EXPECT_FALSE(s.grid->isMerging);
  EXPECT_EQ(s.At(1), nullptr);
}

TEST(UnitDrag, AReleaseTheInterfaceRefusesStillEndsTheDragAndSendsTheUnitHome) {
  BoardScene s;
  s.saved = {{"TankLVL1", 13}, {"HelicopterLVL1", 14}};
  s.Start();
  const rt::Vec2 start = s.UnitScreen(13);
  s.pointer.Down(start);
  s.runtime.RunFrames(1);
  // Slot 10 is empty, so an accepted release there would move the unit. Only the refusal can
  // explain its return to slot 13.
  s.pointer.Move(s.SlotScreen(10));
  s.runtime.RunFrames(3);
  ASSERT_TRUE(s.grid->isDrag);
  s.uiBlocking = true;  // a panel came up under the finger
  s.pointer.Up(s.SlotScreen(10));
  s.runtime.RunFrames(1);
  EXPECT_FALSE(s.grid->isDrag);
  ASSERT_TRUE(s.Settle());
  EXPECT_EQ(s.NameAt(13), "TankLVL1");
  EXPECT_EQ(s.At(10), nullptr);
  // The tolerance is just above the tenth of a unit within which a pending move snaps to its
  // target.
  EXPECT_LT(glm::length(s.At(13)->transform().position() - s.SlotPos(13)), 0.11f);
  // Checks the unit that was not dragged as well, since one whose drag collider stayed off could
  // not be picked up again.
  for (int slot : {13, 14}) EXPECT_TRUE(s.At(slot)->IsDragColliderEnabled()) << slot;
  s.uiBlocking = false;
  // A complete drag of the other unit shows that the refused release left no state behind that
  // blocks the board.
  s.Drag(14, s.SlotScreen(10));
  ASSERT_TRUE(s.Settle());
  EXPECT_EQ(s.NameAt(10), "HelicopterLVL1");
}

}  // namespace
}  // namespace game
