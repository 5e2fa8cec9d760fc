#pragma once
// The on-screen marker of one squad on the in-game panel: the summed health
// and damage of its living units above the squad, stuck to the screen edge in
// the squad's direction while the squad is off screen.
#include "platform/runtime/Component.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Math.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Sequence.h"

namespace uikit {
class Canvas;
class RectTransform;
class Text;
}  // namespace uikit
namespace view {
class Camera;
}

namespace game {

class EntityZone;

class EntityZoneTargetIndicator : public rt::Component {
 public:
  // Configuration.
  rt::Ref<rt::GameObject> TargetIndicator;  // the visible marker
  rt::Ref<uikit::Text> healthText;
  rt::Ref<uikit::Text> damageText;
  float OutOfSightOffset = 0.0f;  // inset from the screen edge, canvas units
  float YOffset = 0.0f;           // height of the marked point above the squad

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

 protected:
  void Awake() override;
};

}  // namespace game
