#pragma once
// Low-poly primitives for the toy look: every face gets its own vertices so
// that normals stay flat, colours live in the vertices.
//
// Winding: a triangle (a, b, c) faces along cross(b - a, c - a); every
// primitive here winds its faces so that this points out of the solid.
// Texture coordinates are planar, in world units, along each face's two minor
// axes, except where a primitive says otherwise (Disc).
#include <cstdint>
#include <span>
#include <string>

#include "art/Mesh.h"

namespace art {

// Translation * rotation (Euler degrees, applied Z, then X, then Y) * scale.
glm::mat4 Place(glm::vec3 position, glm::vec3 eulerDegrees = glm::vec3(0.0f), glm::vec3 scale = glm::vec3(1.0f));

struct Bounds {
  glm::vec3 min{0.0f};
  glm::vec3 max{0.0f};
  glm::vec3 Size() const { return max - min; }
  glm::vec3 Centre() const { return (min + max) * 0.5f; }
};
// Bounds of the vertices; all zero for an empty mesh.
Bounds MeshBounds(const Mesh& mesh);

glm::vec4 Shade(glm::vec4 color, float factor);  // scales rgb, keeps alpha
glm::vec4 Mix(glm::vec4 a, glm::vec4 b, float t);
glm::vec4 Rgb(int hex, float alpha = 1.0f);  // 0xRRGGBB

// How much small shaping a builder keeps. Far is for a model drawn small on
// screen (a unit in battle on a phone): chamfers too narrow to catch a pixel
// are left square, thin round parts get fewer sides and prisms lose the base
// they stand on, which nothing sees. A unit so built has a third fewer
// triangles (half the corners for a battered one) and reads the same at that
// size; a software renderer's cost follows the triangles.
enum class Detail { Full, Far };

class MeshBuilder {
 public:
  explicit MeshBuilder(std::string name = {}, Detail detail = Detail::Full);

  // Each primitive is authored around its own origin and placed by `xf`.
  // Box centred on the origin; `bevel` chamfers all edges (clamped to fit).
  void Box(const glm::mat4& xf, glm::vec3 size, glm::vec4 color, float bevel = 0.0f);
  // n-sided prism standing on y = 0 up to y = height; a top radius other than
  // the bottom one makes a frustum, 0 a cone. sides >= 3.
  void Prism(const glm::mat4& xf, int sides, float radius, float height, glm::vec4 color, float topRadius = -1.0f);
  void Cone(const glm::mat4& xf, int sides, float radius, float height, glm::vec4 color);
  // Icosphere centred on the origin; subdivisions 0 (20 faces) to 3.
  void Sphere(const glm::mat4& xf, float radius, int subdivisions, glm::vec4 color);
  // Icosphere with its corners pushed in and out by up to `roughness` × radius.
  void Rock(const glm::mat4& xf, float radius, int subdivisions, float roughness, uint32_t seed, glm::vec4 color);
  // Box centred on the origin whose top slopes from full height at -Z down to the floor at +Z.
  void Wedge(const glm::mat4& xf, glm::vec3 size, glm::vec4 color);
  // Torus around the Y axis.
  void Torus(const glm::mat4& xf, float majorRadius, float minorRadius, int majorSegments, int minorSegments,
             glm::vec4 color);
  // Flat-topped tube around the Y axis from y = 0 to y = height.
  void Ring(const glm::mat4& xf, float innerRadius, float outerRadius, float height, int segments, glm::vec4 color);
  // Flat ring in the XZ plane facing +Y: a Ring's top alone, for marks on the ground.
  void Annulus(const glm::mat4& xf, float innerRadius, float outerRadius, int segments, glm::vec4 color);
  // Flat disc in the XZ plane facing +Y, uv mapped to the unit square.
  void Disc(const glm::mat4& xf, float radius, int segments, glm::vec4 color);

  // Planar convex polygon (points in order, any winding), turned to face away from `inside`.
  void Polygon(const glm::mat4& xf, std::span<const glm::vec3> points, glm::vec3 inside, glm::vec4 color);
  void Append(const Mesh& other, const glm::mat4& xf);

  Mesh& mesh() { return mesh_; }
  Mesh Take() { return std::move(mesh_); }

 private:
  void Emit(std::span<const glm::vec3> worldPoints, glm::vec3 normal, glm::vec4 color);
  void IcoFaces(const glm::mat4& xf, float radius, int subdivisions, float roughness, uint32_t seed, glm::vec4 color);

  Mesh mesh_;
  Detail detail_ = Detail::Full;
};

// Gives every triangle its own three corners and recomputes flat normals.
void Unweld(Mesh& mesh);
// Pushes corners about by up to `amount` in a way that keeps coincident corners
// together (no cracks), then flattens normals again: battered metal.
void Dent(Mesh& mesh, float amount, uint32_t seed);

}  // namespace art
