#include "ui/FloatingJoystick.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "platform/services/InputAxes.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace game {
namespace {
constexpr const char* kAxis = "Movement";
}

void FloatingJoystick::OnEnable() { Release(); }

void FloatingJoystick::OnDisable() { Release(); }

bool FloatingJoystick::LocalPoint(rt::Vec2 screen, rt::Vec2& local) const {
  const uikit::RectTransform* area = uikit::RectOf(gameObject());
  return area && area->ScreenToLocalPoint(screen, local);
}

void FloatingJoystick::OnPointerPress(const uikit::PointerEvent& e) {
  if (pointerId_ >= 0) return;  // a second finger does not take the stick over
  rt::Vec2 local;
  if (!LocalPoint(e.position, local)) return;
  pointerId_ = e.pointerId;
  if (const uikit::RectTransform* area = uikit::RectOf(gameObject())) {
    // Keep the whole ring inside the area, so a press at the edge still shows it.
    const uikit::Rect r = area->rect();
    const rt::Vec2 lo = r.min + rt::Vec2(radius), hi = r.max() - rt::Vec2(radius);
    if (lo.x <= hi.x) local.x = std::clamp(local.x, lo.x, hi.x);
    if (lo.y <= hi.y) local.y = std::clamp(local.y, lo.y, hi.y);
  }
  if (background) background->SetAnchoredPosition(local);
  if (handle) handle->SetAnchoredPosition(rt::Vec2(0.0f));
  SetAlpha(1.0f);
  Publish(rt::Vec2(0.0f));
}

void FloatingJoystick::OnDrag(const uikit::PointerEvent& e) {
  if (e.pointerId != pointerId_ || !background) return;
  rt::Vec2 local;
  if (!LocalPoint(e.position, local)) return;
  rt::Vec2 offset = (local - background->anchoredPosition()) / radius;
  const float len = glm::length(offset);
  if (len > 1.0f) offset /= len;
  if (handle) handle->SetAnchoredPosition(offset * radius);
  // Past the dead zone the reading starts again from zero, so the squad does
  // not jump to a walk the moment the finger leaves the dead zone.
  const float shown = std::min(len, 1.0f);
  if (shown <= deadZone) {
    Publish(rt::Vec2(0.0f));
    return;
  }
  const rt::Vec2 dir = offset / shown;
  Publish(dir * ((shown - deadZone) / (1.0f - deadZone)));
}

void FloatingJoystick::OnPointerRelease(const uikit::PointerEvent& e) {
  if (e.pointerId == pointerId_) Release();
}

void FloatingJoystick::Release() {
  pointerId_ = -1;
  if (background) background->SetAnchoredPosition(restPosition);
  if (handle) handle->SetAnchoredPosition(rt::Vec2(0.0f));
  SetAlpha(idleAlpha);
  Publish(rt::Vec2(0.0f));
}

void FloatingJoystick::Publish(rt::Vec2 v) {
  value_ = v;
  services::input::SetAxis(runtime(), kAxis, services::input::Source::Joystick, v);
}

void FloatingJoystick::SetAlpha(float a) {
  for (const rt::Ref<uikit::RectTransform>& part : {background, handle})
    if (part)
      if (auto* img = part->gameObject().GetComponent<uikit::Image>()) img->color.a = a;
}

}  // namespace game
