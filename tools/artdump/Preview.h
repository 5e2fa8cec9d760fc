#pragma once
// A tiny software rasteriser and PNG writer, only to look at the art while
// working on it (see ArtDump.cpp); the game never uses it.
#include <string>
#include <vector>

#include "art/Mesh.h"

namespace art::preview {

struct Canvas3D {
  Image image;
  std::vector<float> depth;
  glm::mat4 viewProj{1.0f};
  glm::vec3 eye{0.0f};
  glm::vec3 light{0.4f, 0.8f, -0.45f};

  Canvas3D(int w, int h, glm::vec4 background);
  void LookAt(glm::vec3 eye, glm::vec3 target, float fovDegrees, float farPlane = 400.0f);
  // Faces turned away from the eye are culled, as the game's renderer does.
  void Draw(const Mesh& mesh, const glm::mat4& model = glm::mat4(1.0f));
};

void Blit(Image& dst, const Image& src, int x, int y);  // alpha-blended
Image Checkerboard(int w, int h);
bool WritePng(const std::string& path, const Image& image);

}  // namespace art::preview
