#pragma once
// Recast build of a single-tile Detour mesh, and owning handles for Detour's objects.
#include <memory>
#include <span>
#include <string>
#include <vector>

#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include "platform/nav/NavGeometry.h"
#include "platform/nav/NavSettings.h"

namespace nav::internal {

// Every walkable polygon carries this flag; Detour's default filter needs one.
inline constexpr unsigned short kWalkableFlag = 1;

struct MeshDeleter {
  void operator()(dtNavMesh* m) const { dtFreeNavMesh(m); }
};
struct QueryDeleter {
  void operator()(dtNavMeshQuery* q) const { dtFreeNavMeshQuery(q); }
};
struct CrowdDeleter {
  void operator()(dtCrowd* c) const { dtFreeCrowd(c); }
};
using MeshPtr = std::unique_ptr<dtNavMesh, MeshDeleter>;
using QueryPtr = std::unique_ptr<dtNavMeshQuery, QueryDeleter>;
using CrowdPtr = std::unique_ptr<dtCrowd, CrowdDeleter>;

// Detour's tile data for the geometry; empty, with `error` saying why, when
// the geometry is unusable or leaves no walkable polygon.
std::vector<unsigned char> BuildMeshData(const NavGeometry& geometry, const NavSettings& settings, std::string& error);
// A mesh over a copy of `data`; null when Detour refuses it.
MeshPtr MeshFromData(std::span<const unsigned char> data, std::string& error);

}  // namespace nav::internal
