// What the player sees around the rules: the burst over a merged or bought
// unit and the coin pill's pulse.
#include "board/Entity.h"
#include "platform/view/Camera.h"
#include "ui/Motion.h"
#include "ui/PopBurst.h"
#include "ui/UIController.h"
#include "ui/internal/Widgets.h"

namespace game {

void UIController::CelebrateUnit(Entity& ent, bool merged) {
  if (view::Camera* cam = view::Camera::Main(runtime()); cam && boardBurst) {
    // Over the unit's middle rather than its feet.
    const rt::Vec3 at = ent.transform().position() + rt::Vec3(0.0f, 1.2f, 0.0f);
    const rt::Vec2 screen(cam->WorldToScreenPoint(at));
    const uikit::Color tint = ent.entityType == EntityType::Helicopter ? look::kHelicopter : look::kTank;
    boardBurst->Play(screen, merged ? look::kYellow : tint, merged ? 1.0f : 0.7f);
  }
  if (!merged && balancePulse) balancePulse->Play();
}

}  // namespace game
