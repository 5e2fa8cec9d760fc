#include "ui/FlyCoin.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "core/GameSounds.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "ui/Motion.h"
#include "ui/UIController.h"

namespace game {

void FlyCoin::OnEnable() {
  if (rectTransform) transform().SetLocalScale(rt::Vec3(0.0f));
  currentSpeed = speed * runtime().random().Range(0.8f, 1.2f);
  flying_ = false;
}

void FlyCoin::Start() {
  rectTransform = uikit::RectOf(gameObject());
  if (UIController* ui = UIController::Find(runtime())) target = ui->balanceCoin;
}

void FlyCoin::FixedUpdate() {
  if (!target) return;
  // The interface's world space is screen space; the coin flies in its plane.
  const rt::Vec3 goal = target->position();
  const rt::Vec3 here = rectTransform ? rectTransform->position() : transform().position();
  const rt::Vec2 to = rt::Vec2(goal) - rt::Vec2(here);
  const float dist = glm::length(to);
  if (!flying_) {
    flying_ = true;
    // The speed is in canvas units and the coin moves in screen pixels, so
    // a flight takes as long on a small screen as on a large one; and a
    // short one is slowed down to last the least time a coin is seen for.
    // Arrival credits nothing, so the pace changes only the look.
    const UIController* ui = UIController::Find(runtime());
    const float scale = ui && ui->OverlayCanvas ? ui->OverlayCanvas->scaleFactor() : 1.0f;
    const float minSteps = kMinFlightSeconds / rt::Time::kFixedStep;
    currentSpeed = std::min(currentSpeed * scale, std::max(dist - kArrivalDistance, 0.0f) / minSteps);
    currentSpeed = std::max(currentSpeed, 1e-3f);
  }
  const rt::Vec2 step = dist <= currentSpeed || dist <= 0.0f ? to : to / dist * currentSpeed;
  const rt::Vec2 next = rt::Vec2(here) + step;
  if (rectTransform)
    rectTransform->SetPosition(rt::Vec3(next, 0.0f));
  else
    transform().SetPosition(rt::Vec3(next, 0.0f));
  if (glm::length(rt::Vec2(goal) - next) <= kArrivalDistance) {
    PlaySfx(runtime(), Sfx::Coin);
    gameObject().SetActive(false);
    if (UIController* ui = UIController::Find(runtime())) {
      if (ui->balancePulse) ui->balancePulse->Play();
      auto& coins = ui->allCoinsInScreen;
      coins.erase(std::remove(coins.begin(), coins.end(), rt::Ref<rt::GameObject>(&gameObject())), coins.end());
    }
  }
}

}  // namespace game
