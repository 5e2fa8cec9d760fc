/*
 * Serves finished tile data from one process-wide map, keyed by a hash of the geometry and the
 * mesh settings. A lookup returns the stored bytes for a known key; otherwise it runs the build
 * and stores the result. Entries are never erased or replaced, so a returned span of built data
 * stays valid while the static cache lives.
 */
#include "platform/nav/NavMeshCache.h"

#include <cstring>
#include <map>
#include <memory>
#include <mutex>

#include "platform/nav/internal/MeshBuild.h"

namespace nav {
namespace {

struct Entry {
  std::span<const unsigned char> data;
  std::unique_ptr<std::vector<unsigned char>> owned;  // null for baked data
};

struct Cache {
  std::mutex mutex;
  std::map<uint64_t, Entry> entries;
  NavMeshCacheCounts counts;
};

// Constructed on the first call, so baked data can be added even during static initialization.
Cache& TheCache() {
  static Cache cache;
  return cache;
}

// FNV-1a, 64 bits: stable across builds and machines, which the baked keys need.
struct Hasher {
  uint64_t h = 1469598103934665603ull;
  void Bytes(const void* p, size_t n) {
    const auto* b = static_cast<const unsigned char*>(p);
    for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
  }
  void Float(float f) {
    uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    Bytes(&bits, sizeof bits);
  }
  void Size(size_t n) {
    const uint64_t v = n;
    Bytes(&v, sizeof v);
  }
};

}  // namespace

uint64_t NavMeshKey(const NavGeometry& g, const NavSettings& s) {
  Hasher h;
  // Field order is part of the key: changing it here makes baked keys stop matching.
  for (float f : {s.agentRadius, s.agentHeight, s.agentMaxClimb, s.agentMaxSlope, s.cellSize, s.cellHeight}) h.Float(f);
  // Each list is preceded by its count; without that, five boxes (5 x 7 floats) and seven
  // cylinders (7 x 5) could feed in the same 35 floats.
  h.Size(g.vertices.size());
  for (const rt::Vec3& v : g.vertices)
    for (float f : {v.x, v.y, v.z}) h.Float(f);
  h.Size(g.indices.size());
  for (int i : g.indices) {
    const int32_t v = i;
    h.Bytes(&v, sizeof v);
  }
  h.Size(g.boxes.size());
  for (const NavBox& b : g.boxes)
    for (float f : {b.center.x, b.center.y, b.center.z, b.halfExtents.x, b.halfExtents.y, b.halfExtents.z, b.yawDegrees})
      h.Float(f);
  h.Size(g.cylinders.size());
  for (const NavCylinder& c : g.cylinders)
    for (float f : {c.center.x, c.center.y, c.center.z, c.radius, c.halfHeight}) h.Float(f);
  return h.h;
}

std::vector<unsigned char> BuildNavMeshData(const NavGeometry& geometry, const NavSettings& settings,
                                            std::string& error) {
  return internal::BuildMeshData(geometry, settings, error);
}

void AddBakedNavMesh(uint64_t key, std::span<const unsigned char> data) {
  Cache& c = TheCache();
  std::lock_guard lock(c.mutex);
  if (c.entries.emplace(key, Entry{data, nullptr}).second) ++c.counts.baked;
}

std::span<const unsigned char> CachedNavMeshData(const NavGeometry& geometry, const NavSettings& settings,
                                                 std::string& error) {
  const uint64_t key = NavMeshKey(geometry, settings);
  Cache& c = TheCache();
  // Held through the build too, so two threads asking for the same new mesh cannot both build it.
  std::lock_guard lock(c.mutex);
  if (auto it = c.entries.find(key); it != c.entries.end()) {
    if (!it->second.owned) ++c.counts.bakedUsed;
    return it->second.data;
  }
  auto built = std::make_unique<std::vector<unsigned char>>(internal::BuildMeshData(geometry, settings, error));
  // A failure is not stored; the next request tries again.
  if (built->empty()) return {};
  ++c.counts.built;
  const std::span<const unsigned char> data(*built);
  // Moving the pointer leaves the buffer in place, so `data` stays valid.
  c.entries.emplace(key, Entry{data, std::move(built)});
  return data;
}

NavMeshCacheCounts NavMeshCacheStats() {
  Cache& c = TheCache();
  std::lock_guard lock(c.mutex);
  return c.counts;
}

}  // namespace nav
