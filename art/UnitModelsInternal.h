#pragma once
// Shared pieces of the unit model builders. Models are authored one unit long
// and scaled to the look's size at the end.
#include "art/MeshBuilder.h"
#include "art/UnitModels.h"

namespace art::detail {

// Prisms are authored along +Y; these turn +Y onto the named axis.
inline glm::mat4 AlongZ(glm::vec3 p, glm::vec3 scale = glm::vec3(1.0f)) { return Place(p, {90, 0, 0}, scale); }
inline glm::mat4 AlongMinusZ(glm::vec3 p, glm::vec3 scale = glm::vec3(1.0f)) { return Place(p, {-90, 0, 0}, scale); }
// side +1 turns +Y onto +X, side -1 onto -X.
inline glm::mat4 AlongX(glm::vec3 p, float side) { return Place(p, {0, 0, side > 0.0f ? -90.0f : 90.0f}); }

UnitModel BuildTank(const UnitLook& look, bool battered);
UnitModel BuildHelicopter(const UnitLook& look);

// Adds a part; the part's mesh takes the part's name.
void AddPart(UnitModel& model, const std::string& name, const std::string& parent, glm::vec3 pivot,
                  MeshBuilder&& builder);

}  // namespace art::detail
