#include "platform/nav/internal/MeshBuild.h"
#include "platform/runtime/DetMath.h"

#include <Recast.h>
#include <DetourAlloc.h>
#include <DetourNavMeshBuilder.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace nav::internal {
namespace {

template <class T, void (*Free)(T*)>
struct RcPtr {
  T* p;
  explicit RcPtr(T* ptr) : p(ptr) {}
  ~RcPtr() { Free(p); }
  RcPtr(const RcPtr&) = delete;
  RcPtr& operator=(const RcPtr&) = delete;
  T& operator*() const { return *p; }
  T* operator->() const { return p; }
  explicit operator bool() const { return p != nullptr; }
};
using Heightfield = RcPtr<rcHeightfield, rcFreeHeightField>;
using Compact = RcPtr<rcCompactHeightfield, rcFreeCompactHeightfield>;
using Contours = RcPtr<rcContourSet, rcFreeContourSet>;
using PolyMesh = RcPtr<rcPolyMesh, rcFreePolyMesh>;
using DetailMesh = RcPtr<rcPolyMeshDetail, rcFreePolyMeshDetail>;

// Double-sided: a triangle is walkable when its normal, either way up, is
// within the slope limit.
void MarkWalkable(const NavGeometry& g, float maxSlopeDegrees, std::vector<unsigned char>& areas) {
  const float minUp = rt::det::Cos(maxSlopeDegrees * rt::kDeg2Rad);
  const size_t triangles = g.indices.size() / 3;
  areas.assign(triangles, RC_NULL_AREA);
  for (size_t t = 0; t < triangles; ++t) {
    const rt::Vec3& a = g.vertices[static_cast<size_t>(g.indices[t * 3])];
    const rt::Vec3& b = g.vertices[static_cast<size_t>(g.indices[t * 3 + 1])];
    const rt::Vec3& c = g.vertices[static_cast<size_t>(g.indices[t * 3 + 2])];
    const rt::Vec3 n = glm::cross(b - a, c - a);
    const float len = glm::length(n);
    if (len > 1e-12f && std::fabs(n.y) / len >= minUp) areas[t] = RC_WALKABLE_AREA;
  }
}

// Obstacles are cut before erosion, so that erosion keeps the agent radius
// clear around them as it does along the ground's edge. Their vertical range
// is widened by the climb height so that ground spans just below or above
// their base are cut too.
void CutObstacles(rcContext& ctx, const NavGeometry& g, float climb, rcCompactHeightfield& chf) {
  for (const NavBox& box : g.boxes) {
    const rt::Quat yaw = rt::Euler(rt::Vec3(0.0f, box.yawDegrees, 0.0f));
    const rt::Vec2 corners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    float verts[12];
    for (int i = 0; i < 4; ++i) {
      const rt::Vec3 local(corners[i].x * box.halfExtents.x, 0.0f, corners[i].y * box.halfExtents.z);
      const rt::Vec3 p = box.center + yaw * local;
      verts[i * 3] = p.x;
      verts[i * 3 + 1] = p.y;
      verts[i * 3 + 2] = p.z;
    }
    rcMarkConvexPolyArea(&ctx, verts, 4, box.center.y - box.halfExtents.y - climb,
                         box.center.y + box.halfExtents.y + climb, RC_NULL_AREA, chf);
  }
  for (const NavCylinder& cyl : g.cylinders) {
    const float base[3] = {cyl.center.x, cyl.center.y - cyl.halfHeight - climb, cyl.center.z};
    rcMarkCylinderArea(&ctx, base, cyl.radius, 2.0f * (cyl.halfHeight + climb), RC_NULL_AREA, chf);
  }
}

bool ValidGeometry(const NavGeometry& g, std::string& error) {
  if (g.indices.empty() || g.indices.size() % 3 != 0) {
    error = "the ground needs whole triangles (three indices each)";
    return false;
  }
  for (int i : g.indices)
    if (i < 0 || static_cast<size_t>(i) >= g.vertices.size()) {
      error = "a ground index names no vertex";
      return false;
    }
  for (const rt::Vec3& v : g.vertices)
    if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) {
      error = "a ground vertex is not finite";
      return false;
    }
  return true;
}

// Recast's settings for `s` over the ground's bounds; false when the ground
// does not fit Detour's grid.
bool ConfigFor(const NavGeometry& g, const NavSettings& s, rcConfig& cfg, std::string& error) {
  if (!(s.cellSize > 0.0f) || !(s.cellHeight > 0.0f) || !(s.agentHeight > 0.0f) || s.agentRadius < 0.0f) {
    error = "cell sizes and agent height must be positive";
    return false;
  }
  cfg.cs = s.cellSize;
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = s.agentMaxSlope;
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
  cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / cfg.ch));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
  cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
  cfg.maxSimplificationError = 1.3f;
  cfg.minRegionArea = 8 * 8;
  cfg.mergeRegionArea = 20 * 20;
  cfg.maxVertsPerPoly = 6;
  cfg.detailSampleDist = 6.0f * cfg.cs;
  cfg.detailSampleMaxError = cfg.ch;
  rcCalcBounds(&g.vertices[0].x, static_cast<int>(g.vertices.size()), cfg.bmin, cfg.bmax);
  // Room above the ground for the agents' height.
  cfg.bmax[1] += s.agentHeight;
  // Recast puts a walkable surface at the top of its voxel. Starting the grid
  // just under one voxel below the lowest ground makes that top meet flat
  // ground at its own height instead of a voxel above it.
  cfg.bmin[1] -= cfg.ch * 0.999f;
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
  // Detour stores vertex cells in 16 bits.
  if (cfg.width <= 0 || cfg.height <= 0 || cfg.width >= 0xfffe || cfg.height >= 0xfffe) {
    error = "the ground is too large for the cell size";
    return false;
  }
  return true;
}

// The ground's walkable triangles as voxels, without spans an agent cannot
// stand on.
bool RasterizeGround(rcContext& ctx, const NavGeometry& g, const rcConfig& cfg, const Heightfield& solid,
                     std::string& error) {
  const float* verts = &g.vertices[0].x;
  const int nverts = static_cast<int>(g.vertices.size());
  const int ntris = static_cast<int>(g.indices.size() / 3);
  if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
    error = "out of memory for the height field";
    return false;
  }
  std::vector<unsigned char> areas;
  MarkWalkable(g, cfg.walkableSlopeAngle, areas);
  if (!rcRasterizeTriangles(&ctx, verts, nverts, g.indices.data(), areas.data(), ntris, *solid, cfg.walkableClimb)) {
    error = "could not rasterize the ground";
    return false;
  }
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);
  return true;
}

// Walkable regions, kept an agent radius clear of the edges and obstacles.
bool BuildRegions(rcContext& ctx, const NavGeometry& g, const NavSettings& s, const rcConfig& cfg,
                  const Heightfield& solid, const Compact& chf, std::string& error) {
  if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf)) {
    error = "could not build the compact height field";
    return false;
  }
  CutObstacles(ctx, g, s.agentMaxClimb, *chf);
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf) || !rcBuildDistanceField(&ctx, *chf) ||
      !rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) {
    error = "could not build regions";
    return false;
  }
  return true;
}

// The regions' outlines as polygons with their height detail.
bool BuildPolygons(rcContext& ctx, const rcConfig& cfg, rcCompactHeightfield& chf, const PolyMesh& pmesh,
                   const DetailMesh& dmesh, std::string& error) {
  Contours cset(rcAllocContourSet());
  if (!cset || !rcBuildContours(&ctx, chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset)) {
    error = "could not build contours";
    return false;
  }
  if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh)) {
    error = "could not build polygons";
    return false;
  }
  if (!dmesh ||
      !rcBuildPolyMeshDetail(&ctx, *pmesh, chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh)) {
    error = "could not build the detail mesh";
    return false;
  }
  if (pmesh->npolys == 0) {
    error = "no walkable area is left";
    return false;
  }
  for (int i = 0; i < pmesh->npolys; ++i) {
    pmesh->flags[i] = pmesh->areas[i] == RC_WALKABLE_AREA ? kWalkableFlag : 0;
  }
  return true;
}

// Detour's tile data for the polygons.
std::vector<unsigned char> PackNavMeshData(const NavSettings& s, const rcConfig& cfg, const rcPolyMesh& pmesh,
                                           const rcPolyMeshDetail& dmesh, std::string& error) {
  dtNavMeshCreateParams params{};
  params.verts = pmesh.verts;
  params.vertCount = pmesh.nverts;
  params.polys = pmesh.polys;
  params.polyAreas = pmesh.areas;
  params.polyFlags = pmesh.flags;
  params.polyCount = pmesh.npolys;
  params.nvp = pmesh.nvp;
  params.detailMeshes = dmesh.meshes;
  params.detailVerts = dmesh.verts;
  params.detailVertsCount = dmesh.nverts;
  params.detailTris = dmesh.tris;
  params.detailTriCount = dmesh.ntris;
  params.walkableHeight = s.agentHeight;
  params.walkableRadius = s.agentRadius;
  params.walkableClimb = s.agentMaxClimb;
  rcVcopy(params.bmin, pmesh.bmin);
  rcVcopy(params.bmax, pmesh.bmax);
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;

  unsigned char* data = nullptr;
  int dataSize = 0;
  if (!dtCreateNavMeshData(&params, &data, &dataSize)) {
    error = "could not create the navigation mesh data";
    return {};
  }
  std::vector<unsigned char> out(data, data + dataSize);
  dtFree(data);
  return out;
}

}  // namespace

std::vector<unsigned char> BuildMeshData(const NavGeometry& g, const NavSettings& s, std::string& error) {
  rcConfig cfg{};
  if (!ValidGeometry(g, error) || !ConfigFor(g, s, cfg, error)) return {};
  rcContext ctx(false);
  Heightfield solid(rcAllocHeightfield());
  if (!RasterizeGround(ctx, g, cfg, solid, error)) return {};
  Compact chf(rcAllocCompactHeightfield());
  if (!BuildRegions(ctx, g, s, cfg, solid, chf, error)) return {};
  PolyMesh pmesh(rcAllocPolyMesh());
  DetailMesh dmesh(rcAllocPolyMeshDetail());
  if (!BuildPolygons(ctx, cfg, *chf, pmesh, dmesh, error)) return {};
  return PackNavMeshData(s, cfg, *pmesh, *dmesh, error);
}

MeshPtr MeshFromData(std::span<const unsigned char> bytes, std::string& error) {
  // Detour keeps (and frees) the buffer it is given, and writes into it.
  auto* data = static_cast<unsigned char*>(dtAlloc(static_cast<int>(bytes.size()), DT_ALLOC_PERM));
  if (!data) {
    error = "out of memory for the navigation mesh";
    return nullptr;
  }
  std::copy(bytes.begin(), bytes.end(), data);
  MeshPtr mesh(dtAllocNavMesh());
  if (!mesh) {
    dtFree(data);
    error = "out of memory for the navigation mesh";
    return nullptr;
  }
  // The mesh owns `data` once init succeeds.
  if (dtStatusFailed(mesh->init(data, static_cast<int>(bytes.size()), DT_TILE_FREE_DATA))) {
    dtFree(data);
    error = "could not initialise the navigation mesh";
    return nullptr;
  }
  return mesh;
}

}  // namespace nav::internal
