/*
 * Steers the player's squad by the movement axis and turns the end of a fight into a battle
 * result. In a fixed step the base first sends the units to their anchors, then the axis moves the
 * squad and turns the ring, which swings the anchors and so the formation round. EnableCircle and
 * DisableCircle switch the squad between arena and board. WinFight and LoseFight let the base
 * reset the units before they clear the battle-wide fighting flag.
 */
#include "battle/PlayerZone.h"

#include "battle/BattleServices.h"
#include "battle/EntityZoneTargetIndicator.h"
#include "platform/nav/NavAgent.h"
#include "board/Entity.h"
#include "platform/anim/Animator.h"
#include "platform/physics/Collider.h"
#include "platform/physics/KinematicBody.h"
#include "platform/runtime/Runtime.h"
#include "platform/services/InputAxes.h"

namespace game {

void PlayerZone::Start() {
  _collider = gameObject().GetComponent<phys::Collider>();
  StartSequence(SpawnTargetIndicator());
}

phys::Collider* PlayerZone::OwnCollider() {
  // The board may be shown before this zone's first frame.
  if (!_collider) _collider = gameObject().GetComponent<phys::Collider>();
  return _collider.get();
}

rt::Sequence PlayerZone::SpawnTargetIndicator() {
  co_await rt::EndOfFrame{};
  targetIndicator = BattleView::Of(runtime()).AddTargetIndicator(*this, true);
}

void PlayerZone::SetEntity(std::vector<rt::Ref<Entity>> entity) {
  // The base calls UpdateZoneSize virtually, so a new squad also sets the camera distance.
  EntityZone::SetEntity(std::move(entity));
  for (const rt::Ref<Entity>& ref : allEntity)
    if (Entity* e = ref.get()) e->isEnemyEntity = false;
}

void PlayerZone::UpdateZoneSize() {
  EntityZone::UpdateZoneSize();
  // Scale 10 with maxZoneSize 12.5 passes 0.8; ZoneScale's clamp keeps the ratio within 0 to 1.
  BattleView::Of(runtime()).SetCameraDistance(transform().localScale().x / maxZoneSize);
}

void PlayerZone::FixedUpdate() {
  EntityZone::FixedUpdate();
  if (isFighting || BattleFlow::Of(runtime()).GameResult()) return;
  const rt::Vec2 axis = services::input::GetAxis(runtime(), "Movement");
  // Any deflection moves the squad, also straight along one axis (keys steer
  // one axis at a time).
  if (axis.x == 0.0f && axis.y == 0.0f) return;
  const float dt = runtime().time().deltaTime;
  const rt::Vec3 offset(axis.x * dt * moveSpeed, 0.0f, axis.y * dt * moveSpeed);
  const rt::Vec3 next = transform().position() + offset;
  if (phys::KinematicBody* body = rb.get())
    body->MovePosition(next);
  else
    transform().SetPosition(next);
  // A zero offset, as from a zero time step, has no direction and normalize would yield NaN.
  if (!circle || glm::dot(offset, offset) <= 0.0f) return;
  rt::Transform& ring = circle->transform();
  const rt::Quat look = rt::LookRotation(glm::normalize(offset), rt::Vec3(0.0f, 1.0f, 0.0f));
  ring.SetRotation(rt::RotateTowards(ring.rotation(), look, rotationSpeed * dt));
}

void PlayerZone::EnableCircle() {
  if (circle) circle->SetActive(true);
  transform().SetPosition(rt::Vec3(5.0f, 0.0f, 0.0f));
  if (phys::Collider* c = OwnCollider()) c->SetEnabled(true);
  // UpdateVariables ends itself once its indicator is inactive, so it has to be started anew here.
  if (EntityZoneTargetIndicator* ind = targetIndicator.get()) StartSequence(ind->UpdateVariables());
  for (const rt::Ref<Entity>& ref : allEntity)
    if (Entity* e = ref.get()) e->SetMergeIdle(false);
}

void PlayerZone::DisableCircle() {
  if (circle) circle->SetActive(false);
  if (phys::Collider* c = OwnCollider()) c->SetEnabled(false);
  enemyTargetZone.reset();
  isFighting = false;  // back on the board, no fight can still be running
}

void PlayerZone::WinFight() {
  EntityZone::WinFight();
  BattleFlow::Of(runtime()).SetIsFighting(false);
  BattleView::Of(runtime()).CameraToPlayerZone();
  // With enemy squads left the battle goes on, and the units stay free to walk.
  if (BattleFlow::Of(runtime()).HaveBotsInLevel()) return;
  // A battle has one result: the win sequence never starts a second time.
  if (!BattleFlow::Of(runtime()).GameResult()) StartSequence(BattleFlow::Of(runtime()).WinBattle());
  // Has to follow the base call, which sets the agents moving again.
  for (const rt::Ref<Entity>& ref : allEntity) {
    Entity* e = ref.get();
    if (!e) continue;
    if (nav::NavAgent* a = e->agent.get(); a && a->isOnNavMesh() && a->enabled()) a->SetStopped(true);
    if (e->anim) e->anim->SetTrigger("Idle");
  }
}

void PlayerZone::LoseFight() {
  EntityZone::LoseFight();
  // Emptying the squad before the base call would leave it no units to reset.
  ClearEntity(true);
  if (circle) circle->SetActive(false);
  BattleFlow::Of(runtime()).SetIsFighting(false);
  BattleView::Of(runtime()).CameraToPlayerZone();
  if (!BattleFlow::Of(runtime()).GameResult()) StartSequence(BattleFlow::Of(runtime()).LoseBattle());
}

}  // namespace game
