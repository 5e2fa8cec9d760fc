/*
 * Checks that a mesh is flat-shaded and then rebuilds it with shared corners. ShareCorners calls
 * IsFaceted first, and that pass also proves every index in range, so the merging loop reads
 * vertices unchecked. Corners merge on the exact bits of position and colour; normals and uv take
 * no part in the key and are dropped.
 */
#include "platform/render/FacetedMesh.h"

#include <cstdint>
#include <cstring>
#include <unordered_map>

namespace render {
namespace {

// Authored normals come from the whole face (Newell's method), which on a
// slightly uneven face leans from a triangle's own by a degree or two.
constexpr float kMinAgreement = 0.99f;

// Compared as raw bits, so 0.0 and -0.0 stay separate corners and equality always agrees with the
// hash.
struct CornerKey {
  uint32_t bits[7];
  bool operator==(const CornerKey& o) const {
    for (int i = 0; i < 7; ++i)
      if (bits[i] != o.bits[i]) return false;
    return true;
  }
};
struct CornerHash {
  size_t operator()(const CornerKey& k) const {
    uint64_t h = 1469598103934665603ull;
    for (uint32_t b : k.bits) h = (h ^ b) * 1099511628211ull;
    return static_cast<size_t>(h);
  }
};
// The page's standard library (clang 14) has no std::bit_cast.
uint32_t Bits(float f) {
  uint32_t b;
  std::memcpy(&b, &f, sizeof b);
  return b;
}
CornerKey KeyOf(const view::Vertex& v) {
  return {{Bits(v.position.x), Bits(v.position.y), Bits(v.position.z), Bits(v.color.r), Bits(v.color.g),
           Bits(v.color.b), Bits(v.color.a)}};
}

}  // namespace

bool IsFaceted(const view::Mesh& mesh) {
  if (mesh.indices.empty() || mesh.indices.size() % 3 != 0) return false;
  for (size_t i = 0; i < mesh.indices.size(); i += 3) {
    const uint32_t ia = mesh.indices[i], ib = mesh.indices[i + 1], ic = mesh.indices[i + 2];
    if (ia >= mesh.vertices.size() || ib >= mesh.vertices.size() || ic >= mesh.vertices.size()) return false;
    const view::Vertex &a = mesh.vertices[ia], &b = mesh.vertices[ib], &c = mesh.vertices[ic];
    if (a.normal != b.normal || a.normal != c.normal || a.color != b.color || a.color != c.color) return false;
    const rt::Vec3 n = glm::cross(b.position - a.position, c.position - a.position);
    const float area2 = glm::length(n);
    // Twice the triangle's area. Slivers skip only the direction test, which would divide by
    // almost zero; their normals and colours must still match.
    if (area2 <= 1e-12f) continue;
    const float len = glm::length(a.normal);
    if (len <= 0.0f || glm::dot(n / area2, a.normal / len) < kMinAgreement) return false;
  }
  return true;
}

bool ShareCorners(const view::Mesh& mesh, FacetedMesh& out) {
  out.vertices.clear();
  out.indices.clear();
  if (!IsFaceted(mesh)) return false;
  std::unordered_map<CornerKey, uint32_t, CornerHash> seen;
  seen.reserve(mesh.vertices.size());
  out.indices.reserve(mesh.indices.size());
  for (uint32_t i : mesh.indices) {
    const view::Vertex& v = mesh.vertices[i];
    // The candidate index is the next free slot, and emplace ignores it for a known corner.
    // Triangles A B C and A C D give indices 0 1 2 0 2 3 with four vertices.
    const auto [it, added] = seen.emplace(KeyOf(v), static_cast<uint32_t>(out.vertices.size()));
    if (added) out.vertices.push_back({v.position, v.color});
    out.indices.push_back(it->second);
  }
  return true;
}

}  // namespace render
