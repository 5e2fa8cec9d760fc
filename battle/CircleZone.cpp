/*
 * Keeps no radius of its own: each fixed step reads the ring's x scale, moves it toward the target
 * at a limited rate and writes it back to x and z.
 */
#include "battle/CircleZone.h"

#include <algorithm>

#include "battle/BattleServices.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Math.h"
#include "platform/runtime/Runtime.h"

namespace game {

void CircleZone::SetSettings(bool active, float size, float newSpeed) {
  speed = newSpeed;
  if (!zone) return;
  zone->gameObject().SetActive(active);
  zone->SetLocalScale(rt::Vec3(size, kHeight, size));
}

void CircleZone::FixedUpdate() {
  if (BattleFlow::Of(runtime()).GameResult() || BattleFlow::Of(runtime()).IsFighting()) return;
  if (!zone || !zone->gameObject().activeInHierarchy()) return;
  // No upper bound: the ring grows if the squads outgrow it.
  const float target = std::max(BattleFlow::Of(runtime()).GetBotsSize() * 0.5f, minSize);
  // Squad sizes summing to 60 give a target of 30; a sum of 30 gives 15, which minSize 20
  // replaces.
  const float radius = rt::MoveTowards(zone->localScale().x, target, speed * runtime().time().deltaTime);
  zone->SetLocalScale(rt::Vec3(radius, kHeight, radius));
}

}  // namespace game
