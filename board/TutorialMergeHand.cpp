#include "board/TutorialMergeHand.h"

#include <glm/geometric.hpp>

#include "board/Entity.h"
#include "platform/runtime/Runtime.h"
#include "platform/view/Camera.h"

namespace game {
namespace {
bool ScreenPointOf(const rt::Runtime& runtime, const Entity* ent, rt::Vec2& out) {
  const view::Camera* cam = view::Camera::Main(runtime);
  if (!cam || !ent) return false;
  out = rt::Vec2(cam->WorldToScreenPoint(ent->transform().position()));
  return true;
}
}  // namespace

void TutorialMergeHand::Start() { tr = &transform(); }

void TutorialMergeHand::SetSecondTarget(Entity* ent) {
  secondEntity = ent;
  // The bought tank can arrive in the same call that shows the hand, before
  // the hand's first frame.
  if (!tr) tr = &transform();
  rt::Vec2 s1;
  if (ScreenPointOf(runtime(), firstEntity.get(), s1)) tr->SetPosition(rt::Vec3(s1, 0.0f));
}

void TutorialMergeHand::FixedUpdate() {
  if (!secondEntity || !tr) return;
  rt::Vec2 s1, s2;
  if (!ScreenPointOf(runtime(), firstEntity.get(), s1) || !ScreenPointOf(runtime(), secondEntity.get(), s2)) return;
  // The hand lives on the interface, whose plane is the screen: depth plays no part.
  const rt::Vec2 here(tr->position());
  const rt::Vec2 to = s2 - here;
  const float dist = glm::length(to);
  const float step = speed * runtime().time().deltaTime;
  rt::Vec2 next = dist <= step || dist <= 0.0f ? s2 : here + to / dist * step;
  if (glm::length(s2 - next) <= 0.1f) next = s1;
  tr->SetPosition(rt::Vec3(next, tr->position().z));
}

}  // namespace game
