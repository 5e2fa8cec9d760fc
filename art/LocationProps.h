#pragma once
// Scenery pieces for the location builder. Each stands on the ground at `at`
// (y = 0) and is appended to the builder in location space.
#include "art/LocationModels.h"
#include "art/MeshBuilder.h"
#include "art/Noise.h"

namespace art::detail {

void Tree(MeshBuilder& b, glm::vec3 at, float scale, Rng& rng);
void Pine(MeshBuilder& b, glm::vec3 at, float scale, Rng& rng, bool snowy);
void Bush(MeshBuilder& b, glm::vec3 at, float scale, Rng& rng, glm::vec4 color);
void Boulder(MeshBuilder& b, glm::vec3 at, float radius, Rng& rng, glm::vec4 color);
void Flowers(MeshBuilder& b, glm::vec3 at, Rng& rng);
void Cactus(MeshBuilder& b, glm::vec3 at, float scale, Rng& rng);
void Dune(MeshBuilder& b, glm::vec3 at, float scale, Rng& rng, glm::vec4 color);
void IceBlock(MeshBuilder& b, glm::vec3 at, glm::vec3 size, float yawDegrees, Rng& rng);
void SnowMound(MeshBuilder& b, glm::vec3 at, float scale, Rng& rng);
void Mesa(MeshBuilder& b, glm::vec3 at, float radius, float height, Rng& rng);
void Building(MeshBuilder& b, glm::vec3 at, glm::vec3 size, float yawDegrees, Rng& rng);
void StreetLamp(MeshBuilder& b, glm::vec3 at, float yawDegrees);
void Container(MeshBuilder& b, glm::vec3 at, float yawDegrees, glm::vec4 color);
void Barrier(MeshBuilder& b, glm::vec3 at, float length, float yawDegrees);
void HayBale(MeshBuilder& b, glm::vec3 at, float radius, float yawDegrees);
void Crates(MeshBuilder& b, glm::vec3 at, float size, float yawDegrees, Rng& rng);

// The arena floor's scenery (art/ArenaFloor.cpp): flat or low, never in a
// unit's way, drawn inside the arena circle.
void ArenaFloor(MeshBuilder& b, LocationTheme theme, const GroundPalette& pal, Rng& rng);

}  // namespace art::detail
