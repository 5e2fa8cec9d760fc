#pragma once
// Plain geometry and pictures: what a renderable refers to by name. The art
// code fills these, the renderer uploads them, navigation and physics read the
// positions.
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace view {

struct Vertex {
  glm::vec3 position{0.0f};
  glm::vec3 normal{0.0f, 1.0f, 0.0f};
  glm::vec4 color{1.0f};  // vertex colour, multiplied by the material colour
  glm::vec2 uv{0.0f};
};

// Triangle list. Parts that animate (turret, rotor, barrel) are separate meshes.
struct Mesh {
  std::string name;
  std::vector<Vertex> vertices;
  std::vector<uint32_t> indices;
};

// 8-bit RGBA, rows top to bottom.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;
};

}  // namespace view
