#pragma once
// Touches of the game scene that only the eye reads; no rule of the game looks
// at them: the slots' rest look from the start, a level badge over every unit
// on the board, a red marker over every enemy unit in battle, and a blast
// where a unit dies (core/DeathBlasts.h).
#include <cstddef>
#include <vector>

#include "art/Mesh.h"
#include "board/Fwd.h"
#include "core/Fwd.h"
#include "platform/ui/Fwd.h"
#include "platform/view/Fwd.h"

#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"

namespace game {

// Places the badges and markers in the render phase, after the camera rig has
// moved the camera for the frame, so that they never trail a moving view.
class UnitMarkers : public rt::Component {
 public:
  static constexpr size_t kMaxMarkers = 160;  // every enemy unit of the largest level, with room

  rt::Ref<rt::Transform> units;        // the pool's object parent: every unit lives under it
  rt::Ref<rt::GameObject> boardPanel;  // badges show while this panel (the lobby) does
  rt::Ref<uikit::Canvas> canvas;

  struct Badge {
    rt::Ref<uikit::RectTransform> rect;
    rt::Ref<uikit::Image> image;
    rt::Ref<uikit::Text> label;
    int level = 0;
  };
  std::vector<Badge> badges;  // one per board slot
  std::vector<rt::Ref<view::Renderable>> markers;

  void Place();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  int hook_ = 0;
  std::vector<Entity*> scratch_;
};

// A large mesh (a location's decoration) cut into square cells of the ground
// plane, by where each triangle's centre falls, so that the renderer can leave
// out the cells off screen. Names are the mesh's own with "/cell<i>" appended.
std::vector<art::Mesh> SplitIntoCells(const art::Mesh& mesh, float cellSize);

// Adds the above to a built scene (call it once, before or after the scene
// wakes). Does nothing when the scene was built without visuals.
void AddSceneVisuals(rt::Runtime& runtime, const GameScene& scene, bool visuals);

}  // namespace game
