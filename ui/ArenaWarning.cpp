/*
 * Checks each frame whether the squad is beyond the arena's rim and drives the caption, the edge
 * glow and the rim band from that one answer. Update computes the state and a pulse, and Show is
 * the single place that applies both, so disabling the component can clear everything through it.
 */
#include "ui/ArenaWarning.h"

#include <cmath>

#include "battle/BattleBuild.h"
#include "battle/CircleZone.h"
#include "battle/PlayerZone.h"
#include "core/GameController.h"
#include "platform/runtime/DetMath.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Image.h"
#include "platform/view/Renderable.h"

namespace game {
namespace {
constexpr rt::Vec4 kBandColor{1.0f, 0.16f, 0.12f, 1.0f};
constexpr float kBandAlpha = 0.85f;
constexpr float kEdgeAlpha = 0.85f;
}  // namespace

void ArenaWarning::Update() {
  const GameController* gc = GameController::Find(runtime());
  const PlayerZone* squad = gc ? gc->playerZone.get() : nullptr;
  const CircleZone* circle = gc ? gc->circleZone.get() : nullptr;
  const rt::Transform* ring = circle ? circle->zone.get() : nullptr;
  bool outside = false;
  if (squad && ring && ring->gameObject().activeInHierarchy() && !gc->gameResult) {
    const rt::Vec3 p = squad->transform().position();
    // The ring's x scale serves as the arena's radius, so the test follows the ring as it shrinks.
    // Squares are compared to avoid a root: at radius 30, a squad at x 24, z 20 gives 976 against
    // 900 and is outside.
    const float r = ring->localScale().x;
    outside = p.x * p.x + p.z * p.z > r * r;  // the arena is centred on the origin
  }
  // Looked up only until it is found, as the ring may not exist yet in the first frames.
  if (!band_ && ring)
    if (rt::Transform* b = ring->Find(kArenaWarningBandName)) band_ = b->gameObject().GetComponent<view::Renderable>();
  // A soft beat that never goes fully dark, so the warning reads at a glance.
  const float beat =
      0.5f + 0.5f * rt::det::Sin(static_cast<float>(runtime().time().time) * kPulsesPerSecond * 2.0f * rt::kPi);
  Show(outside, beat);
}

// Update no longer runs once disabled, so the warning would otherwise stay on screen.
void ArenaWarning::OnDisable() { Show(false, 0.0f); }

void ArenaWarning::Show(bool on, float pulse) {
  warning_ = on;
  // A pulse of 0 to 1 becomes a strength of 0.45 to 1.
  const float strength = 0.45f + 0.55f * pulse;
  if (caption && caption->activeSelf() != on) caption->SetActive(on);
  if (uikit::Image* e = edge.get()) {
    if (e->gameObject().activeSelf() != on) e->gameObject().SetActive(on);
    e->color.a = kEdgeAlpha * strength;
  }
  if (view::Renderable* look = band_.get()) {
    if (look->gameObject().activeSelf() != on) look->gameObject().SetActive(on);
    look->material.color = rt::Vec4(rt::Vec3(kBandColor), kBandAlpha * strength);
  }
}

}  // namespace game
