/*
 * Judges indexed triangle meshes for the tests: one check of structure and three sums over the
 * triangles. WellFormed reports the first problem it meets, with the mesh's name, while the sums
 * return plain numbers for the caller to compare. The sums do not check index ranges, so
 * WellFormed should pass first.
 */
#include "tests/art/MeshChecks.h"

#include <cmath>

namespace art::test {

::testing::AssertionResult WellFormed(const Mesh& mesh) {
  // An empty mesh would pass every loop below, so it is rejected here.
  if (mesh.indices.empty()) return ::testing::AssertionFailure() << mesh.name << ": no triangles";
  if (mesh.indices.size() % 3 != 0) {
    return ::testing::AssertionFailure() << mesh.name << ": " << mesh.indices.size() << " indices";
  }
  // This has to run before the triangle loop, which uses the indices to read vertices.
  for (uint32_t i : mesh.indices) {
    if (i >= mesh.vertices.size()) {
      return ::testing::AssertionFailure() << mesh.name << ": index " << i << " of " << mesh.vertices.size();
    }
  }
  for (const Vertex& v : mesh.vertices) {
    const float len = glm::length(v.normal);
    if (std::abs(len - 1.0f) > 1e-3f) return ::testing::AssertionFailure() << mesh.name << ": normal length " << len;
    // One infinite or NaN component makes the sum non-finite, and opposite infinities add up to
    // NaN, so a single test covers all three.
    if (!std::isfinite(v.position.x + v.position.y + v.position.z)) {
      return ::testing::AssertionFailure() << mesh.name << ": position not finite";
    }
  }
  for (size_t t = 0; t < mesh.indices.size(); t += 3) {
    const Vertex& a = mesh.vertices[mesh.indices[t]];
    const Vertex& b = mesh.vertices[mesh.indices[t + 1]];
    const Vertex& c = mesh.vertices[mesh.indices[t + 2]];
    const glm::vec3 n = glm::cross(b.position - a.position, c.position - a.position);
    // Normalising a near-zero vector would divide by almost nothing and give a meaningless
    // direction.
    if (glm::length(n) < 1e-12f) continue;  // sliver: no facing to check
    for (const Vertex* v : {&a, &b, &c}) {
      // A dot product of 0.5 is an angle of 60 degrees, which leaves room for smoothed normals
      // that lean away from the flat face.
      if (glm::dot(glm::normalize(n), v->normal) < 0.5f) {
        return ::testing::AssertionFailure() << mesh.name << ": triangle " << t / 3 << " wound against its normal";
      }
    }
  }
  return ::testing::AssertionSuccess();
}

double SignedVolume(const Mesh& mesh) {
  // Each triangle forms a tetrahedron with the origin, added when it faces away and subtracted
  // when it faces the origin. For corners (1,0,0), (0,1,0), (0,0,1) the term is 1/6. On a closed
  // mesh the choice of origin cancels out.
  double v = 0.0;
  for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
    const glm::dvec3 a = mesh.vertices[mesh.indices[t]].position;
    const glm::dvec3 b = mesh.vertices[mesh.indices[t + 1]].position;
    const glm::dvec3 c = mesh.vertices[mesh.indices[t + 2]].position;
    v += glm::dot(a, glm::cross(b, c)) / 6.0;
  }
  return v;
}

glm::dvec3 OpenArea(const Mesh& mesh) {
  // Faces of a closed surface cancel as vectors; a cube missing one 1 by 1 face leaves a vector of
  // length 1.
  glm::dvec3 s(0.0);
  for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
    const glm::dvec3 a = mesh.vertices[mesh.indices[t]].position;
    const glm::dvec3 b = mesh.vertices[mesh.indices[t + 1]].position;
    const glm::dvec3 c = mesh.vertices[mesh.indices[t + 2]].position;
    s += glm::cross(b - a, c - a) * 0.5;
  }
  return s;
}

double SurfaceArea(const Mesh& mesh) {
  // Lengths are summed instead of vectors, so winding does not matter and nothing cancels.
  double s = 0.0;
  for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
    const glm::dvec3 a = mesh.vertices[mesh.indices[t]].position;
    const glm::dvec3 b = mesh.vertices[mesh.indices[t + 1]].position;
    const glm::dvec3 c = mesh.vertices[mesh.indices[t + 2]].position;
    s += glm::length(glm::cross(b - a, c - a)) * 0.5;
  }
  return s;
}

}  // namespace art::test
