/*
 * Picks a horizontal direction from the positions in the scene, reading the state afresh on each
 * call and keeping nothing between calls. The nearest active bot sets the heading, then the
 * distance from the origin decides how much of it is replaced by an inward pull.
 */
#include "app/Autopilot.h"

#include <limits>

#include "battle/CircleZone.h"
#include "battle/PlayerZone.h"
#include "core/GameController.h"
#include "core/GameScene.h"
#include "core/LevelController.h"

namespace app {

rt::Vec2 AutopilotSteer(const game::GameScene& scene) {
  const game::GameController& gc = *scene.gameController;
  if (gc.gameResult || gc.isFighting || !scene.playerZone) return rt::Vec2(0.0f);
  const rt::Vec3 me = scene.playerZone->transform().position();
  float best = std::numeric_limits<float>::max();
  // Starting at the player's own position leaves the heading at zero when no active bot is found.
  rt::Vec3 target = me;
  for (const auto& bot : scene.levelController->botsInLevel) {
    if (!bot || !bot->activeInHierarchy()) continue;
    const rt::Vec3 p = bot->transform().position();
    const float d = glm::length(rt::Vec2(p.x - me.x, p.z - me.z));
    if (d < best) best = d, target = p;
  }
  rt::Vec2 dir(target.x - me.x, target.z - me.z);
  if (glm::length(dir) > 1e-3f) dir = glm::normalize(dir);
  // Near the edge, lean back toward the centre so the squad stays in the arena.
  const float radius = scene.circleZone && scene.circleZone->zone ? scene.circleZone->zone->localScale().x : 75.0f;
  const float fromCentre = glm::length(rt::Vec2(me.x, me.z));
  if (radius > 1.0f && fromCentre > radius * 0.8f) {
    const rt::Vec2 inward = -rt::Vec2(me.x, me.z) / fromCentre;
    // The weight rises from 0 at 80% of the radius to 1 at the edge: with radius 75 it starts at
    // 60, and at 67.5 it is 0.5.
    const float w = rt::Clamp01((fromCentre - radius * 0.8f) / (radius * 0.2f));
    // The tiny offset keeps normalize from getting a zero vector when heading and inward pull
    // cancel, as they do when opposite at weight 0.5.
    dir = glm::normalize(dir * (1.0f - w) + inward * w + rt::Vec2(1e-4f));
  }
  return dir;
}

}  // namespace app
