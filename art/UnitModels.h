#pragma once
// Tank and helicopter models, one per family and level, built from a look.
// A model faces +Z with +Y up and +X to its right, and stands on y = 0.
#include <string>
#include <vector>

#include "art/Mesh.h"
#include "art/MeshBuilder.h"

namespace art {

enum class UnitKind { Tank, Helicopter, TankLow };

struct UnitLook {
  UnitKind kind = UnitKind::Tank;
  int level = 1;      // 1 to 10; features are added with the level
  float size = 1.5f;  // overall length in world units
  glm::vec4 primary{1.0f};    // hull, fuselage
  glm::vec4 secondary{1.0f};  // tracks, skids, blades, barrels
  glm::vec4 accent{1.0f};     // hubs, lights, tips, stripes
  int details = 1;            // how many of the extra features are fitted, 0 to 10
  uint32_t seed = 1;          // varies the battering of a TankLow
  // Far: the same model for small on screen (see Detail); same parts, pivots and anchors.
  Detail detail = Detail::Full;
};

// Olive at level 1, through steel, to gold at level 10; the TankLow family is
// darker and rusty. Size grows from 1.5 at level 1 to 3.5 at level 10.
UnitLook DefaultUnitLook(UnitKind kind, int level);

// One animatable piece. Its mesh is in its own space, whose origin sits at
// `pivot` in the parent's space (the model's space for "body").
struct UnitPart {
  std::string name;
  std::string parent;  // empty for "body"
  glm::vec3 pivot{0.0f};
  glm::vec3 spinAxis{0.0f};  // rotors spin about this axis of their own space; zero for parts that do not spin
  Mesh mesh;
};

// A point of interest in a part's space (shot effects, hit effects).
struct UnitAnchor {
  std::string name;
  std::string part;
  glm::vec3 position{0.0f};
};

// Parts, parent before child:
//   Tank / TankLow: "body" (hull and tracks), "turret" (turns about its Y, child
//     of body), "barrel" (all barrels; recoils along its -Z, child of turret).
//   Helicopter: "body" (fuselage, tail boom, skids, stub wings and pods),
//     "rotor" (spins about Y), "tailRotor" (spins about X), "guns" (chin mount
//     that aims with its +Z; child of body).
// Anchors: one "muzzle" per barrel tip (in "barrel" or "guns"), "centre" in
// "body" for hit effects, "top" in "body" above the model.
struct UnitModel {
  std::vector<UnitPart> parts;
  std::vector<UnitAnchor> anchors;

  const UnitPart* Find(const std::string& name) const;
  // Offset of a part's origin in model space, through its parents, at rest.
  glm::vec3 PivotInModel(const std::string& name) const;
};

UnitModel BuildUnitModel(const UnitLook& look);

}  // namespace art
