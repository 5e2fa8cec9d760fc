#pragma once
// The level locations: ground, decoration, obstacles (carved out of the
// navigation mesh and carrying the "Zone" triggers squads turn away from) and
// the board platform with its animations. Showing a location builds its
// navigation mesh.
#include <string>
#include <vector>

#include "core/Content.h"
#include "platform/anim/Fwd.h"
#include "platform/nav/NavGeometry.h"
#include "platform/nav/NavSettings.h"
#include "platform/runtime/Component.h"

namespace game {

// On a location object: makes its navigation mesh current when shown.
class LocationNavigation : public rt::Component {
 public:
  nav::NavGeometry geometry;
  nav::NavSettings settings;

 protected:
  void OnEnable() override;
};

struct BuiltLocation {
  rt::GameObject* root = nullptr;  // inactive until its level is current
  anim::Animator* platformAnim = nullptr;
};

// Builds one location object per entry of the table, inactive, under `parent`.
// `visuals` adds the meshes for the renderer (headless logic may leave them out).
std::vector<BuiltLocation> BuildLocations(rt::Runtime& runtime, const LevelTable& table, const SceneTuning& tuning,
                                          rt::Transform* parent, bool visuals);

}  // namespace game
