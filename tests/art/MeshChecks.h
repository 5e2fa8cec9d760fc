#pragma once
// Checks shared by the mesh tests.
#include <gtest/gtest.h>

#include "art/Mesh.h"

namespace art::test {

// Indices in range and in whole triangles, unit normals, and every triangle
// wound so that cross(b - a, c - a) agrees with its corners' normals.
::testing::AssertionResult WellFormed(const Mesh& mesh);

// Volume enclosed by the triangles (positive when they face outward).
double SignedVolume(const Mesh& mesh);
// Sum of area-weighted face normals: zero for a closed surface.
glm::dvec3 OpenArea(const Mesh& mesh);
double SurfaceArea(const Mesh& mesh);

}  // namespace art::test
