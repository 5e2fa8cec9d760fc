#include "battle/BotZone.h"

#include <cmath>

#include "battle/BattleServices.h"
#include "battle/CircleZone.h"
#include "battle/PlayerZone.h"
#include "battle/internal/Formation.h"
#include "platform/nav/NavAgent.h"
#include "board/Entity.h"
#include "platform/anim/Animator.h"
#include "platform/runtime/DetMath.h"
#include "platform/runtime/Runtime.h"

namespace game {
namespace {

// As the engine normalises: a vector too short to have a direction gives zero.
rt::Vec3 Normalized(rt::Vec3 v) {
  const float len = glm::length(v);
  return len > 1e-5f ? v / len : rt::Vec3(0.0f);
}

}  // namespace

void BotZone::Awake() {
  EntityZone::Awake();
  agent = gameObject().GetComponent<nav::NavAgent>();
}

void BotZone::OnEnable() {
  StartSequence(SpawnTargetIndicator());
  time = 0.0f;
  timeOutsideZone = 0.0f;
  if (agent) agent->SetEnabled(true);
  enemyTargetZone.reset();
  movePosition = rt::Vec3(0.0f);
}

void BotZone::OnDisable() {
  EntityZone::OnDisable();
  ClearEntity(true);
}

void BotZone::SetEntity(std::vector<rt::Ref<Entity>> entity) {
  EntityZone::SetEntity(std::move(entity));
  ForEachAnchored([&](Entity& e, rt::Transform* anchor) {
    e.SetAgentEnabled(false);
    if (anchor) e.transform().SetPosition(anchor->position());
    e.SetAgentEnabled(true);
    e.isEnemyEntity = true;
    e.SetStatsMultiplier(statsMultiplier);
  });
}

void BotZone::SetEntityActive() {
  for (const rt::Ref<Entity>& ref : allEntity) {
    if (Entity* e = ref.get()) {
      e->SetAgentEnabled(true);
      e->SetDragColliderEnabled(false);  // enemy units cannot be picked up
    }
  }
}

float BotZone::ArenaRadius() const {
  const CircleZone* arena = BattleFlow::Of(runtime()).Circle();
  return arena && arena->zone ? arena->zone->localScale().x : 0.0f;
}

void BotZone::FixedUpdate() {
  EntityZone::FixedUpdate();
  if (isFighting) return;
  if (BattleFlow::Of(runtime()).GameResult()) {
    if (agent) agent->SetEnabled(false);
    return;
  }
  const rt::Vec3 position = transform().position();
  const float sB = Size();
  PlayerZone* player = BattleFlow::Of(runtime()).Player();
  if (player) {
    const float d = glm::distance(position, player->transform().position());
    const float sP = player->transform().localScale().x;
    if (player->isFighting) {
      // Never a second fight: keep clear of the one in progress.
      if (d <= EvadeDistance(sB, sP)) MoveAwayFromPlayer();
    } else if (d <= FightDistance(sB, sP)) {
      BattleFlow::Of(runtime()).SetIsFighting(true);
      BattleFlow::Of(runtime()).SetBattleView(position);
      // Both hosted here, this squad's first: see EntityZone::StartFight for
      // what that order decides.
      StartSequence(StartFight(rt::Ref<EntityZone>(player)));
      StartSequence(player->StartFight(rt::Ref<EntityZone>(this)));
    }
  }
  if (timeOutsideZone >= kRemovalSeconds) {
    // A fight may have started in this very step. Removing the squad ends both
    // of its sequences, so the player's side is ended here as a won fight:
    // one WinFightVoid, which is also the battle's win when no squad is left.
    const bool fightingPlayer = player && player->isFighting && player->enemyTargetZone.get() == this;
    LoseFight();
    if (player && (fightingPlayer || BattleFlow::Of(runtime()).BotsInLevel() == 0)) player->WinFightVoid();
    return;
  }
  const float dt = runtime().time().deltaTime;
  if (glm::length(position) > ArenaRadius() - sB / 2.0f) {
    timeOutsideZone += dt;
    MoveToRandomPosition();
  } else {
    timeOutsideZone = 0.0f;
  }
  if (glm::distance(position, movePosition) <= kArrivalDistance) {
    time -= dt;
    if (time <= 0.0f) MoveToRandomPosition();
  }
}

void BotZone::MoveToRandomPosition() {
  if (isFighting) return;
  const float l = ArenaRadius() - Size();
  rt::Random& random = runtime().random();
  // Four separate draws, in the order they appear: x angle, x radius, z angle, z radius.
  const float u1 = random.Range(0.0f, 1.0f);
  const float r1 = random.Range(0.0f, l);
  const float u2 = random.Range(0.0f, 1.0f);
  const float r2 = random.Range(0.0f, l);
  movePosition = rt::Vec3(rt::det::Sin(2.0f * rt::kPi * u1) * r1, 0.0f, rt::det::Cos(2.0f * rt::kPi * u2) * r2);
  if (agent) agent->SetDestination(movePosition);
  time = random.Range(0.0f, stayTime);
}

rt::Vec3 BotZone::EvasionPoint(rt::Vec3 self, float selfSize, rt::Vec3 other, float otherSize) {
  return -Normalized(other - self) * (selfSize + otherSize);
}

void BotZone::MoveAwayFrom(rt::Vec3 otherPosition, float otherSize) {
  time = runtime().random().Range(0.0f, stayTime);
  movePosition = EvasionPoint(transform().position(), Size(), otherPosition, otherSize);
  nav::NavAgent* a = agent.get();
  if (a && a->isOnNavMesh() && a->enabled()) a->SetDestination(movePosition);
}

void BotZone::MoveAwayFromPlayer() {
  if (PlayerZone* player = BattleFlow::Of(runtime()).Player())
    MoveAwayFrom(player->transform().position(), player->transform().localScale().x);
}

void BotZone::MoveAwayFromBot(const rt::Transform& botTr) { MoveAwayFrom(botTr.position(), botTr.localScale().x); }

void BotZone::WinFight() {
  EntityZone::WinFight();
  enemyTargetZone.reset();
  for (const rt::Ref<Entity>& ref : allEntity) {
    Entity* e = ref.get();
    if (!e) continue;
    if (nav::NavAgent* a = e->agent.get(); a && a->isOnNavMesh() && a->enabled()) a->SetStopped(true);
    if (e->anim) e->anim->SetTrigger("Idle");
  }
}

void BotZone::LoseFight() {
  EntityZone::LoseFight();
  ClearEntity(true);
  enemyTargetZone.reset();
  // Back to the pool: this ends every sequence hosted here, both of the pair's.
  gameObject().SetActive(false);
}

void BotZone::OnContactBegin(rt::GameObject& other) {
  if (other.CompareTag("Zone")) MoveToRandomPosition();
}

void BotZone::OnContactStay(rt::GameObject& other) {
  if (other.CompareTag("Bot")) MoveAwayFromBot(other.transform());
}

}  // namespace game
