/*
 * Builds the meshes of a raised board, its slot tiles and a thin ring, and works out where each
 * slot sits. The solids start from outlines at different heights: Band joins two of them with side
 * faces, and a fan of triangles from the middle closes the top. The platform and the slot centres
 * read the same layout, so tiles placed at those centres keep the margin around them.
 */
#include "art/BoardModels.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "art/MeshBuilder.h"
#include "platform/runtime/DetMath.h"

namespace art {
namespace {

constexpr float kPi = 3.14159265358979323846f;

// Rounded rectangle in the XZ plane, corners of radius r, counter-clockwise from above.
std::vector<glm::vec3> RoundedRect(float halfX, float halfZ, float r, int cornerSegments, float y) {
  // Each corner gives cornerSegments + 1 points, so 6 segments make 28. The count must be above
  // zero, as it divides the angle, and the same for any two outlines passed to Band, which pairs
  // points by index.
  r = std::clamp(r, 0.0f, std::min(halfX, halfZ));
  std::vector<glm::vec3> pts;
  const glm::vec2 centres[4] = {{halfX - r, halfZ - r}, {-(halfX - r), halfZ - r}, {-(halfX - r), -(halfZ - r)},
                                {halfX - r, -(halfZ - r)}};
  for (int c = 0; c < 4; ++c) {
    for (int i = 0; i <= cornerSegments; ++i) {
      const float a = (static_cast<float>(c) + static_cast<float>(i) / static_cast<float>(cornerSegments)) * kPi * 0.5f;
      pts.emplace_back(centres[c].x + rt::det::Cos(a) * r, y, centres[c].y + rt::det::Sin(a) * r);
    }
  }
  return pts;
}

// Side faces between two outlines of the same point count.
void Band(MeshBuilder& b, const std::vector<glm::vec3>& lower, const std::vector<glm::vec3>& upper, glm::vec4 color) {
  const glm::vec3 inside(0.0f, (lower[0].y + upper[0].y) * 0.5f, 0.0f);
  for (size_t i = 0; i < lower.size(); ++i) {
    const size_t j = (i + 1) % lower.size();
    const std::array<glm::vec3, 4> q = {lower[i], lower[j], upper[j], upper[i]};
    b.Polygon(glm::mat4(1.0f), q, inside, color);
  }
}

}  // namespace

glm::vec3 BoardSlotCentre(const BoardLayout& layout, int index) {
  const int col = index % layout.columns;
  const int row = index / layout.columns;
  const float x = (static_cast<float>(col) - 0.5f * static_cast<float>(layout.columns - 1)) * layout.pitch;
  // Rows count down in z. With the default layout index 5 is column 1, row 1: x = (1 - 1.5) * 4 =
  // -2 and z = (1.5 - 1) * 4 = 2.
  const float z = (0.5f * static_cast<float>(layout.rows - 1) - static_cast<float>(row)) * layout.pitch;
  return {x, layout.height, z};
}

Mesh BuildBoardPlatform(const BoardLayout& layout) {
  MeshBuilder b("board_platform");
  const float halfX = 0.5f * static_cast<float>(layout.columns - 1) * layout.pitch + 0.5f * layout.tileSize + layout.margin;
  const float halfZ = 0.5f * static_cast<float>(layout.rows - 1) * layout.pitch + 0.5f * layout.tileSize + layout.margin;
  const float r = layout.margin + 0.3f * layout.tileSize;
  const float lip = std::min(0.15f, layout.height * 0.4f);
  const glm::vec4 side = Rgb(0x5d6f8c), top = Rgb(0xdfe7f2), rim = Rgb(0xb4c2d6);
  // The slab reaches below the ground so no gap shows on uneven scenery.
  const auto base = RoundedRect(halfX, halfZ, r, 6, -1.0f);
  const auto shoulder = RoundedRect(halfX, halfZ, r, 6, layout.height - lip);
  // Taking the lip off the half sizes and the radius alike keeps the corner centres in place, so
  // the rim is equally wide round the corners: by default 9.2 - 2.48 and 9.05 - 2.33 are both
  // 6.72.
  const auto edge = RoundedRect(halfX - lip, halfZ - lip, r - lip, 6, layout.height);
  Band(b, base, shoulder, side);
  Band(b, shoulder, edge, rim);
  b.Polygon(glm::mat4(1.0f), base, glm::vec3(0, 0, 0), Shade(side, 0.6f));
  // The top is a fan from the centre: long thin triangles from one corner shade badly.
  const glm::vec3 centre(0.0f, layout.height, 0.0f);
  for (size_t i = 0; i < edge.size(); ++i) {
    const std::array<glm::vec3, 3> t = {centre, edge[(i + 1) % edge.size()], edge[i]};
    b.Polygon(glm::mat4(1.0f), t, glm::vec3(0, 0, 0), top);
  }
  return b.Take();
}

Mesh BuildSlotTile(float size) {
  MeshBuilder b("slot_tile");
  const float h = size * 0.5f, thick = 0.04f;
  const glm::vec4 white(1.0f);
  const auto bottom = RoundedRect(h, h, size * 0.2f, 5, 0.0f);
  const auto top = RoundedRect(h, h, size * 0.2f, 5, thick);
  Band(b, bottom, top, white);
  b.Polygon(glm::mat4(1.0f), bottom, glm::vec3(0, 1, 0), white);
  const size_t first = b.mesh().vertices.size();
  const glm::vec3 centre(0.0f, thick, 0.0f);
  for (size_t i = 0; i < top.size(); ++i) {
    const std::array<glm::vec3, 3> t = {centre, top[(i + 1) % top.size()], top[i]};
    b.Polygon(glm::mat4(1.0f), t, glm::vec3(0, -1, 0), white);
  }
  // Starting at `first` leaves out the sides and the bottom, so the sprite's coordinates go to the
  // top fan alone. Its centre gets (0.5, 0.5).
  for (size_t i = first; i < b.mesh().vertices.size(); ++i) {
    Vertex& v = b.mesh().vertices[i];
    v.uv = glm::vec2(v.position.x / size + 0.5f, 0.5f - v.position.z / size);
  }
  return b.Take();
}

Mesh BuildArenaRing() {
  MeshBuilder b("arena_ring");
  b.Ring(glm::mat4(1.0f), 0.995f, 1.0f, 0.02f, 128, Rgb(0x6ff7ff));
  return b.Take();
}

}  // namespace art
