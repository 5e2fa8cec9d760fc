#pragma once
// Finished navigation meshes for the whole process, by what they are built
// from. Recast's build of a location costs tens of milliseconds and gives the
// same bytes every time, so each mesh is built once and copied after that;
// the meshes of the shipped locations are baked when the game is built.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/nav/NavGeometry.h"
#include "platform/nav/NavSettings.h"

namespace nav {

// A hash of the geometry and of the settings the mesh depends on (not the
// crowd's or placement's).
uint64_t NavMeshKey(const NavGeometry& geometry, const NavSettings& settings);

// Detour's tile data, built by Recast now; empty, with `error` saying why,
// when the geometry is unusable or leaves no walkable polygon.
std::vector<unsigned char> BuildNavMeshData(const NavGeometry& geometry, const NavSettings& settings,
                                            std::string& error);

// Makes baked data known: `data` must outlive the process's use of it (static
// storage). A key already known keeps its first data.
void AddBakedNavMesh(uint64_t key, std::span<const unsigned char> data);

// The data for `geometry`: baked, built earlier, or built now and kept.
// Empty on failure, with `error` set.
std::span<const unsigned char> CachedNavMeshData(const NavGeometry& geometry, const NavSettings& settings,
                                                 std::string& error);

struct NavMeshCacheCounts {
  int baked = 0;     // known from the game's build
  int built = 0;     // built by Recast in this process
  int bakedUsed = 0; // requests served from baked data
};
NavMeshCacheCounts NavMeshCacheStats();

}  // namespace nav
