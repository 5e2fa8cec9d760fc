#pragma once
// How large a unit stands on the board. A unit's model keeps its battle size
// (higher levels are bigger), but on the board every level fills about the
// same share of its slot, a little more with each level, so that a level-1
// helicopter is no speck and a level-10 tank stays within its tile.
#include "art/UnitModels.h"
#include "board/Fwd.h"
#include "platform/physics/Fwd.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Math.h"
#include "platform/runtime/Object.h"

namespace game {

// How the board is seen: the side of a slot tile and the board camera's pitch
// (0 looks along the ground, 90 straight down).
struct BoardView {
  float tileSize = 3.6f;
  float pitchDegrees = 55.0f;
};

// The share of its tile that a unit of this level fills on the board;
// `rotorcraft` for a model with rotors.
float BoardFillFor(int level, bool rotorcraft);

// The scale that makes a model at rest fill `BoardFillFor` of a tile as
// the board camera sees it: the larger of its silhouette's width against the
// tile's and its height against the tile's, both seen along the camera's pitch.
// Rotors are left out: a disc of thin blades reads as air.
float BoardFitScale(const art::UnitModel& model, int level, const BoardView& view);

// On every unit: its board scale and what it changes. The model's root part
// is scaled (poses and the merge pop scale on top of it) and the drag collider
// follows, so that a press lands where the unit is seen.
class UnitBoardLook : public rt::Component {
 public:
  float boardScale = 1.0f;
  rt::Ref<rt::Transform> model;  // the "body" part: every other part hangs under it
  rt::Vec3 colliderCentre{0.0f};  // the collider at battle size
  rt::Vec3 colliderSize{1.0f};

  bool fitted() const { return fitted_; }
  void SetFitted(bool fitted);

 protected:
  void OnEnable() override { SetFitted(false); }

 private:
  bool fitted_ = false;
};

// On the board's service object: after every frame's game work, fits the units
// standing in the slots while the board shows, and gives every other unit back
// its battle size. Runs headless too, so drag picking is the same everywhere.
class BoardFit : public rt::Component {
 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void Apply();
  int hook_ = 0;
  rt::Ref<UnitBoardLook> fitted_[16];
};

}  // namespace game
