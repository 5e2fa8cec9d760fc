#include "battle/EntityZoneTargetIndicator.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "battle/EntityZone.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/view/Camera.h"

namespace game {
namespace {

float SignOf(float v) { return v < 0.0f ? -1.0f : 1.0f; }  // sign(0) is +1

}  // namespace

void EntityZoneTargetIndicator::Awake() { rectTransform = uikit::RectOf(gameObject()); }

void EntityZoneTargetIndicator::InitialiseTargetIndicator(EntityZone* zone, view::Camera* camera,
                                                          uikit::Canvas* canvas) {
  target = zone;
  mainCamera = camera;
  canvasRect = canvas ? &canvas->rectTransform() : nullptr;
  if (gameObject().activeInHierarchy()) StartSequence(UpdateVariables());
}

rt::Sequence EntityZoneTargetIndicator::UpdateVariables() {
  for (;;) {
    if (!gameObject().activeInHierarchy()) co_return;
    EntityZone* zone = target.get();
    if (zone && TargetIndicator && TargetIndicator->activeInHierarchy()) {
      if (healthText) healthText->text = std::to_string(zone->GetEntityHealth());
      if (damageText) damageText->text = std::to_string(zone->GetEntityDamage());
    }
    co_await rt::WaitSeconds{0.5f};
  }
}

void EntityZoneTargetIndicator::SetIndicatorPosition() {
  if (TargetIndicator && !TargetIndicator->activeInHierarchy()) TargetIndicator->SetActive(true);
  EntityZone* zone = target.get();
  const view::Camera* camera = mainCamera.get();
  const uikit::RectTransform* canvas = canvasRect.get();
  uikit::RectTransform* own = rectTransform.get();
  if (!zone || !camera || !canvas || !own) return;

  const rt::Vec3 marked = zone->transform().position() + rt::Vec3(0.0f, 1.0f, 0.0f) * YOffset;
  rt::Vec3 s = camera->WorldToScreenPoint(marked);
  const uikit::Rect rect = canvas->rect();
  const float kx = canvas->transform().localScale().x;
  // Both limits use the x scale, and the borders count as on screen.
  const bool onScreen =
      s.x >= 0.0f && s.y >= 0.0f && s.z >= 0.0f && s.x <= rect.width() * kx && s.y <= rect.height() * kx;
  rt::Vec3 goal;
  if (onScreen) {
    goal = rt::Vec3(s.x, s.y, 0.0f);
  } else {
    // Behind the camera the projection is mirrored; negating all of it puts
    // the marker on the side the squad really is.
    if (s.z < 0.0f) s = -s;
    goal = OutOfRangeindicatorPositionB(s);
  }
  const float t = std::clamp(moveSpeed * runtime().time().deltaTime, 0.0f, 1.0f);
  const rt::Vec3 from = own->position();
  own->SetPosition(from + (goal - from) * t);
}

rt::Vec3 EntityZoneTargetIndicator::OutOfRangeindicatorPositionB(rt::Vec3 indicatorPosition) const {
  const uikit::RectTransform* canvas = canvasRect.get();
  if (!canvas) return rt::Vec3(0.0f);
  const uikit::Rect rect = canvas->rect();
  const float w = rect.width();
  const float h = rect.height();
  const rt::Vec3 k = canvas->transform().localScale();
  const float o = OutOfSightOffset;
  const rt::Vec2 c(w / 2.0f * k.x, h / 2.0f * k.x);  // the x scale for both, as placed
  const rt::Vec2 d(indicatorPosition.x - c.x, indicatorPosition.y - c.y);
  float x = 0.0f;
  float y = 0.0f;
  // A zero offset component divides to +inf, which never wins the comparison;
  // so d = 0 goes to the middle of the top edge.
  if ((w / 2.0f - o) / std::fabs(d.x) < (h / 2.0f - o) / std::fabs(d.y)) {
    x = SignOf(d.x) * (w / 2.0f - o) * k.x;  // through a side edge
    y = x * d.y / d.x;
  } else {
    y = SignOf(d.y) * (h / 2.0f - o) * k.y;  // through the top or bottom edge
    x = d.y != 0.0f ? y * d.x / d.y : 0.0f;
  }
  return rt::Vec3(c.x + x, c.y + y, 0.0f);
}

}  // namespace game
