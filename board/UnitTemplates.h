#pragma once
// Runtime templates of the units (one per entry of the unit catalog) and of
// the board's and the tank shot's effects, for the object pool.
#include <string>
#include <vector>

#include "art/UnitModels.h"
#include "board/BoardFit.h"
#include "board/ParticleRecipes.h"
#include "board/UnitCatalog.h"
#include "platform/runtime/Fwd.h"

namespace game {

inline constexpr const char* kCloudVFX = "CloudVFX";      // merge cloud over a slot
inline constexpr const char* kTankHitVFX = "TankHitVFX";  // where a tank shot strikes

// The largest crowd radius a unit is given, whatever its model: the crowd's
// cells are sized for it (core/Locations.cpp).
inline constexpr float kMaxUnitCrowdRadius = 2.0f;

struct UnitTemplateOptions {
  float agentSpeed = 6.0f;
  float agentRadius = 0.8f;  // for a model without parts
  float agentAcceleration = 40.0f;
  float agentAngularSpeed = 540.0f;
  float cloudSeconds = 1.2f;  // how long a merge cloud stays out
  float hitSeconds = 0.6f;    // how long a hit effect stays out
  BoardView board;            // how the board is seen, for each unit's board scale
  EffectRecipes effects;      // content/effects.json; left empty, the effects keep their defaults
  // Models for the renderer (meshes into the shared mesh library and one
  // renderable per part). Headless logic tests may leave them out.
  bool visuals = true;
};

// Each unit template builds: the kind component (Tank, Helicopter or Mage)
// with the catalog's values, a navigation agent, a box collider (the drag
// collider), an animator with the kind's controller, the step effect, the
// shot or gun effects, the model parts and the unit's board scale (BoardFit.h).
void RegisterUnitTemplates(rt::Runtime& runtime, const UnitCatalog& catalog, const UnitTemplateOptions& options = {});

// The crowd radius of a model whose rest box spans `extent`: the mean of its
// half width and half length, so that neighbours keep clear of each other's
// hulls; on a 1/16 grid, so that the last bit of the art's maths never moves
// an agent.
float CrowdRadius(rt::Vec3 extent, float fallback);

// Every template name registered above, for the pool's entries.
std::vector<std::string> UnitTemplateNames(const UnitCatalog& catalog);

// The look a unit's model is built from: the art's defaults for its kind and
// level, with the catalog's size and colours.
art::UnitLook ArtLook(const UnitTemplate& u);

// Name of a unit part's mesh in the mesh library: "<entityName>/<part>".
std::string UnitMeshName(const std::string& entityName, const std::string& part);

}  // namespace game
