#pragma once
// The on-screen stick of the battle: a press anywhere in its area puts the
// stick's base under the finger, dragging deflects the knob, and the
// deflection (-1 to 1 per axis, after a small dead zone) drives the
// "Movement" axes. Releasing, or the stick being hidden, returns it to zero.
#include "platform/runtime/Component.h"
#include "platform/runtime/Math.h"
#include "platform/runtime/Object.h"
#include "platform/ui/Fwd.h"
#include "platform/ui/PointerEvents.h"

namespace game {

class FloatingJoystick : public rt::Component,
                         public uikit::IPointerDownHandler,
                         public uikit::IDragHandler,
                         public uikit::IPointerUpHandler {
 public:
  // Configuration: the ring and the knob (a child of the ring).
  rt::Ref<uikit::RectTransform> background;
  rt::Ref<uikit::RectTransform> handle;
  float radius = 150.0f;    // canvas units from the centre to full deflection
  float deadZone = 0.12f;   // share of the radius that still reads as zero
  rt::Vec2 restPosition{0.0f};  // where the ring waits, local to the area
  float idleAlpha = 0.45f;      // the waiting ring is drawn faint

  rt::Vec2 value() const { return value_; }
  bool isHeld() const { return pointerId_ >= 0; }

  void OnPointerPress(const uikit::PointerEvent& e) override;
  void OnDrag(const uikit::PointerEvent& e) override;
  void OnPointerRelease(const uikit::PointerEvent& e) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Release();
  void Publish(rt::Vec2 v);
  void SetAlpha(float a);
  bool LocalPoint(rt::Vec2 screen, rt::Vec2& local) const;

  int pointerId_ = -1;
  rt::Vec2 value_{0.0f};
};

}  // namespace game
