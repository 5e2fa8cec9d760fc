#pragma once
// Plain geometry and pictures made by our own code. No platform types here:
// the renderer uploads these, navigation and physics read the positions.
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace art {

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

// Mono 16-bit PCM.
struct Clip {
  std::string name;
  int sampleRate = 44100;
  bool loop = false;
  std::vector<int16_t> samples;
  float length() const { return sampleRate > 0 ? static_cast<float>(samples.size()) / sampleRate : 0.0f; }
};

}  // namespace art
