#pragma once
// The on-screen marker of one squad on the in-game panel: the summed health
// and damage of its living units above the squad, stuck to the screen edge in
// the squad's direction while the squad is off screen.
#include "battle/Fwd.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Math.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Sequence.h"
#include "platform/ui/Fwd.h"
#include "platform/view/Fwd.h"

namespace game {

class EntityZoneTargetIndicator : public rt::Component {
 public:
  // Configuration.
  rt::Ref<rt::GameObject> TargetIndicator;  // the visible marker
  rt::Ref<uikit::Text> healthText;
  rt::Ref<uikit::Text> damageText;
  float OutOfSightOffset = 0.0f;  // inset from the screen edge, canvas units
  float YOffset = 0.0f;           // height of the marked point above the squad

  // Layout of the label (canvas units): the panel grows with its numbers, an
  // icon before each. Arranged by FitToText.
  rt::Ref<uikit::RectTransform> healthIcon;
  rt::Ref<uikit::RectTransform> damageIcon;
  // Points from an off-screen squad's marker toward the squad; hidden on screen.
  rt::Ref<uikit::RectTransform> arrow;
  // The player's label stands over the far edge of its ring rather than over
  // its units.
  bool aboveRing = false;
  // Off-screen markers keep this clear of the screen's top (the coin pill) ...
  float topClearance = 0.0f;
  // ... and of the stick: while it shows, a marker stays above its top.
  rt::Ref<uikit::RectTransform> stick;

  float moveSpeed = 10.0f;
  rt::Ref<EntityZone> target;
  rt::Ref<view::Camera> mainCamera;
  rt::Ref<uikit::RectTransform> canvasRect;
  rt::Ref<uikit::RectTransform> rectTransform;

  void InitialiseTargetIndicator(EntityZone* target, view::Camera* mainCamera, uikit::Canvas* canvas);
  // The text refresh, every 0.5 s of game time while the indicator is active.
  rt::Sequence UpdateVariables();
  void SetIndicatorPosition();
  // The edge point for an off-screen screen point.
  rt::Vec3 OutOfRangeindicatorPositionB(rt::Vec3 indicatorPosition) const;
  // Writes both sums now and sizes the panel to them.
  void FillTexts();
  void FitToText();
  bool offScreen() const { return offScreen_; }

 protected:
  void Awake() override;

 private:
  rt::Vec3 MarkedScreenPoint(const view::Camera& camera) const;
  // Moves an edge point out of the top band and off the stick.
  rt::Vec3 KeepClear(rt::Vec3 goal) const;
  void PointArrow(rt::Vec3 toward);

  bool offScreen_ = false;
  bool snap_ = true;  // the first placement after showing jumps instead of gliding
};

}  // namespace game
