#include "battle/EntityZoneTargetIndicator.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "battle/EntityZone.h"
#include "platform/runtime/DetMath.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/view/Camera.h"

namespace game {
namespace {

float SignOf(float v) { return v < 0.0f ? -1.0f : 1.0f; }  // sign(0) is +1

// Label layout, canvas units.
constexpr float kPad = 14.0f;
constexpr float kIconGap = 6.0f;
constexpr float kGroupGap = 22.0f;
constexpr float kMinTextWidth = 24.0f;
constexpr float kArrowReach = 26.0f;  // beyond the panel's edge
constexpr float kStickMargin = 24.0f;

// Puts `r` at `x` from its parent's left edge, centred in height.
void PlaceLeft(uikit::RectTransform* r, float x, float width) {
  if (!r) return;
  r->SetAnchors(rt::Vec2(0.0f, 0.5f), rt::Vec2(0.0f, 0.5f));
  r->SetPivot(rt::Vec2(0.0f, 0.5f));
  r->SetSizeDelta(rt::Vec2(width, r->sizeDelta().y));
  r->SetAnchoredPosition(rt::Vec2(x, 0.0f));
}

}  // namespace

void EntityZoneTargetIndicator::Awake() { rectTransform = uikit::RectOf(gameObject()); }

void EntityZoneTargetIndicator::InitialiseTargetIndicator(EntityZone* zone, view::Camera* camera,
                                                          uikit::Canvas* canvas) {
  target = zone;
  mainCamera = camera;
  canvasRect = canvas ? &canvas->rectTransform() : nullptr;
  snap_ = true;
  // Filled before it is first seen: never "0 0" or a squad of the last battle.
  FillTexts();
  if (gameObject().activeInHierarchy()) StartSequence(UpdateVariables());
}

void EntityZoneTargetIndicator::FillTexts() {
  EntityZone* zone = target.get();
  if (!zone) return;
  bool changed = false;
  // Nine digits and a sign fit the string's own buffer: no allocation.
  auto write = [&changed](uikit::Text* t, int value) {
    if (!t) return;
    char buf[16];
    const int n = std::snprintf(buf, sizeof buf, "%d", value);
    if (t->text.size() == static_cast<size_t>(n) && t->text.compare(0, std::string::npos, buf, static_cast<size_t>(n)) == 0)
      return;
    t->text.assign(buf, static_cast<size_t>(n));
    changed = true;
  };
  write(healthText.get(), zone->GetEntityHealth());
  write(damageText.get(), zone->GetEntityDamage());
  if (changed) FitToText();
}

void EntityZoneTargetIndicator::FitToText() {
  uikit::RectTransform* own = rectTransform.get();
  if (!own) return;
  const float height = own->sizeDelta().y;
  const float icon = healthIcon ? healthIcon->sizeDelta().y : 0.0f;
  auto textWidth = [](const uikit::Text* t) {
    return t ? std::max(t->preferredWidth() + 4.0f, kMinTextWidth) : kMinTextWidth;
  };
  const float wh = textWidth(healthText.get()), wd = textWidth(damageText.get());
  float x = kPad;
  PlaceLeft(healthIcon.get(), x, icon);
  x += icon + kIconGap;
  PlaceLeft(healthText ? uikit::RectOf(healthText->gameObject()) : nullptr, x, wh);
  x += wh + kGroupGap;
  PlaceLeft(damageIcon.get(), x, icon);
  x += icon + kIconGap;
  PlaceLeft(damageText ? uikit::RectOf(damageText->gameObject()) : nullptr, x, wd);
  x += wd + kPad;
  own->SetSizeDelta(rt::Vec2(x, height));
}

rt::Sequence EntityZoneTargetIndicator::UpdateVariables() {
  for (;;) {
    if (!gameObject().activeInHierarchy()) co_return;
    if (TargetIndicator && TargetIndicator->activeInHierarchy()) FillTexts();
    co_await rt::WaitSeconds{0.5f};
  }
}

void EntityZoneTargetIndicator::SetIndicatorPosition() {
  if (TargetIndicator && !TargetIndicator->activeInHierarchy()) {
    TargetIndicator->SetActive(true);
    FillTexts();
    snap_ = true;
  }
  EntityZone* zone = target.get();
  const view::Camera* camera = mainCamera.get();
  const uikit::RectTransform* canvas = canvasRect.get();
  uikit::RectTransform* own = rectTransform.get();
  if (!zone || !camera || !canvas || !own) return;

  rt::Vec3 s = MarkedScreenPoint(*camera);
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
    goal = KeepClear(OutOfRangeindicatorPositionB(s));
  }
  offScreen_ = !onScreen;
  // A label that has just appeared starts at its squad rather than flying in
  // from where it last stood.
  const float t = snap_ ? 1.0f : std::clamp(moveSpeed * runtime().time().deltaTime, 0.0f, 1.0f);
  snap_ = false;
  const rt::Vec3 from = own->position();
  own->SetPosition(from + (goal - from) * t);
  PointArrow(rt::Vec3(s.x, s.y, 0.0f));
}

rt::Vec3 EntityZoneTargetIndicator::MarkedScreenPoint(const view::Camera& camera) const {
  const rt::Vec3 centre = target->transform().position();
  const rt::Vec3 up(0.0f, 1.0f, 0.0f);
  rt::Vec3 best = camera.WorldToScreenPoint(centre + up * YOffset);
  if (!aboveRing) return best;
  // The ring's highest point on screen, whatever way the camera looks.
  const float r = 0.5f * target->transform().lossyScale().x;
  const rt::Vec3 around[4] = {rt::Vec3(r, 0, 0), rt::Vec3(-r, 0, 0), rt::Vec3(0, 0, r), rt::Vec3(0, 0, -r)};
  bool found = false;
  for (const rt::Vec3& d : around) {
    const rt::Vec3 p = camera.WorldToScreenPoint(centre + d + up * 0.5f);
    if (p.z > 0.0f && (!found || p.y > best.y)) {
      best = p;
      found = true;
    }
  }
  return best;
}

rt::Vec3 EntityZoneTargetIndicator::KeepClear(rt::Vec3 goal) const {
  const uikit::RectTransform* canvas = canvasRect.get();
  const uikit::RectTransform* own = rectTransform.get();
  if (!canvas || !own) return goal;
  const float k = canvas->transform().localScale().x;
  const float top = canvas->rect().height() * canvas->transform().localScale().y;
  const rt::Vec2 size = own->sizeDelta() * k;
  const float width = canvas->rect().width() * k;
  // Whole on screen, with room for the arrow at the side.
  const float side = size.x * 0.5f + (kArrowReach + 24.0f) * k;
  goal.x = width > 2.0f * side ? std::clamp(goal.x, side, width - side) : width * 0.5f;
  // The panel stands on its point: its top must stay under the top band.
  goal.y = std::min(goal.y, top - (topClearance * k + size.y));
  const uikit::RectTransform* s = stick.get();
  if (s && s->gameObject().activeInHierarchy()) {
    const rt::Vec3 c = s->position();
    const rt::Vec2 half = s->sizeDelta() * 0.5f * k;
    if (std::fabs(goal.x - c.x) < half.x + size.x * 0.5f && goal.y < c.y + half.y + kStickMargin * k)
      goal.y = c.y + half.y + kStickMargin * k;
  }
  return goal;
}

void EntityZoneTargetIndicator::PointArrow(rt::Vec3 toward) {
  uikit::RectTransform* a = arrow.get();
  uikit::RectTransform* own = rectTransform.get();
  if (!a || !own) return;
  if (a->gameObject().activeSelf() != offScreen_) a->gameObject().SetActive(offScreen_);
  if (!offScreen_) return;
  const rt::Vec2 size = own->sizeDelta();
  const float k = std::max(own->transform().lossyScale().x, 1e-6f);
  // From the panel's middle (the pivot is its bottom centre) toward the squad.
  const rt::Vec3 mid = own->position() + rt::Vec3(0.0f, size.y * 0.5f * k, 0.0f);
  rt::Vec2 d(toward.x - mid.x, toward.y - mid.y);
  const float len = std::sqrt(d.x * d.x + d.y * d.y);
  d = len > 1e-3f ? d / len : rt::Vec2(0.0f, 1.0f);
  // On the panel's rim in that direction, a little outside it.
  const float sx = d.x != 0.0f ? (size.x * 0.5f) / std::fabs(d.x) : 1e9f;
  const float sy = d.y != 0.0f ? (size.y * 0.5f) / std::fabs(d.y) : 1e9f;
  const float reach = std::min(sx, sy) + kArrowReach;
  a->SetAnchors(rt::Vec2(0.5f), rt::Vec2(0.5f));
  a->SetAnchoredPosition(d * reach);
  a->transform().SetLocalRotation(rt::Euler(rt::Vec3(0.0f, 0.0f, rt::det::Atan2(d.y, d.x) * rt::kRad2Deg)));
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
