#include "board/BoardFit.h"

#include <algorithm>
#include <cmath>

#include "board/Entity.h"
#include "board/MergeGrid.h"
#include "platform/physics/Collider.h"
#include "platform/runtime/DetMath.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"

namespace game {

float BoardFillFor(int level, bool rotorcraft) {
  // Tanks 64 % at level 1 to 82 % at level 10: inside the 55 to 90 % a slot
  // reads well with (the near rows look a little smaller in the view's
  // perspective), and a merge always looks like a step up. Rotors are not
  // counted (a disc of thin blades reads as air), so a helicopter's slim
  // fuselage takes more; its disc still stays within the tile.
  const float l = static_cast<float>(std::clamp(level, 1, 10) - 1);
  return rotorcraft ? 0.74f + 0.011f * l : 0.64f + 0.02f * l;
}

float BoardFitScale(const art::UnitModel& model, int level, const BoardView& view) {
  const float pitch = glm::radians(std::clamp(view.pitchDegrees, 5.0f, 90.0f));
  const float sinP = rt::det::Sin(pitch), cosP = rt::det::Cos(pitch);
  // The silhouette as a far camera sees it: x across, depth and height folded
  // onto the screen's vertical by the pitch. Board units face the camera (they
  // are turned half round), so the model's back is the far side.
  float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
  bool rotorcraft = false;
  for (const art::UnitPart& p : model.parts) {
    if (p.spinAxis != glm::vec3(0.0f)) {
      rotorcraft = true;
      continue;
    }
    const glm::vec3 at = model.PivotInModel(p.name);
    for (const art::Vertex& v : p.mesh.vertices) {
      const glm::vec3 q = at + v.position;
      const float up = -q.z * sinP + q.y * cosP;
      x0 = std::min(x0, q.x);
      x1 = std::max(x1, q.x);
      y0 = std::min(y0, up);
      y1 = std::max(y1, up);
    }
  }
  if (x0 > x1) return 1.0f;
  const float width = (x1 - x0) / view.tileSize;
  const float height = (y1 - y0) / (view.tileSize * sinP);
  return BoardFillFor(level, rotorcraft) / std::max({width, height, 1e-3f});
}

void UnitBoardLook::SetFitted(bool fitted) {
  fitted_ = fitted;
  const float s = fitted ? boardScale : 1.0f;
  if (rt::Transform* t = model.get()) t->SetLocalScale(rt::Vec3(s));
  if (auto* box = gameObject().GetComponent<phys::BoxCollider>()) {
    // A touch target no smaller than a finger on the board view, however slim the model.
    box->size = glm::max(colliderSize * s, rt::Vec3(1.4f, 1.0f, 1.4f));
    box->center = colliderCentre * s;
  }
}

void BoardFit::Awake() {
  hook_ = runtime().AddHook(rt::Phase::LateFrame, [this](rt::Runtime&) {
    if (isActiveAndEnabled()) Apply();
  });
}

void BoardFit::OnDestroy() {
  if (hook_) runtime().RemoveHook(hook_);
  hook_ = 0;
}

void BoardFit::Apply() {
  MergeGrid* grid = MergeGrid::Find(runtime());
  // In battle the board is hidden and its units fight at their own size.
  const bool board = grid && grid->allGrid && grid->allGrid->activeInHierarchy();
  rt::Ref<UnitBoardLook> now[16];
  if (board) {
    for (size_t i = 0; i < 16 && i < grid->allEntity.size(); ++i) {
      Entity* e = grid->allEntity[i].get();
      if (!e || !e->gameObject().activeInHierarchy()) continue;
      if (auto* look = e->gameObject().GetComponent<UnitBoardLook>()) now[i] = rt::Ref<UnitBoardLook>(*look);
    }
  }
  // Units that left the board (merged away, back in the pool, or off to battle).
  for (rt::Ref<UnitBoardLook>& was : fitted_) {
    UnitBoardLook* look = was.get();
    if (!look) continue;
    bool still = false;
    for (const rt::Ref<UnitBoardLook>& n : now) still |= n.get() == look;
    if (!still && look->fitted()) look->SetFitted(false);
  }
  for (size_t i = 0; i < 16; ++i) {
    if (UnitBoardLook* look = now[i].get(); look && !look->fitted()) look->SetFitted(true);
    fitted_[i] = now[i];
  }
}

}  // namespace game
