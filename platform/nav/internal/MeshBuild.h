#pragma once
// Recast build of a single-tile Detour mesh, and owning handles for Detour's objects.
#include <memory>
#include <string>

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

// Null, with `error` saying why, when the geometry is unusable or leaves no
// walkable polygon.
MeshPtr BuildMesh(const NavGeometry& geometry, const NavSettings& settings, std::string& error);

}  // namespace nav::internal
