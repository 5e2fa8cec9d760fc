#pragma once
// The navigation meshes of the shipped locations, baked when the game is
// built (tools/NavBake.cpp writes the definition).

namespace app {

// Hands the baked meshes to the navigation's cache; once per process is enough,
// more is harmless.
void RegisterBakedNavMeshes();

}  // namespace app
