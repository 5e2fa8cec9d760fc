/*
 * Turns meshes into pixels on the CPU and saves the result as PNG. A canvas starts with a
 * background and an empty depth buffer, LookAt fixes the camera, and Draw calls then add meshes in
 * any order, because the depth buffer they share decides which surface shows. Call LookAt before
 * Draw, since projection and culling both read what it stores. Images are tightly packed rows of
 * four bytes per pixel, top row first, and the blending, checkerboard and PNG code relies on the
 * same layout.
 */
#include "Preview.h"

#include <algorithm>
#include <cmath>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <glm/gtc/matrix_transform.hpp>

namespace art::preview {

Canvas3D::Canvas3D(int w, int h, glm::vec4 background) {
  image.width = w;
  image.height = h;
  image.rgba.resize(static_cast<size_t>(w) * h * 4);
  // Background channels must lie in 0 to 1, as nothing clamps them before the cast; 0.75 becomes
  // 191.
  for (size_t i = 0; i < image.rgba.size(); i += 4) {
    for (int k = 0; k < 4; ++k) image.rgba[i + k] = static_cast<uint8_t>(background[k] * 255.0f);
  }
  // Larger than any depth a scene yields, so the first surface on a pixel passes the test.
  depth.assign(static_cast<size_t>(w) * h, 1e30f);
}

void Canvas3D::LookAt(glm::vec3 e, glm::vec3 target, float fovDegrees, float farPlane) {
  eye = e;
  const float aspect = static_cast<float>(image.width) / static_cast<float>(image.height);
  // Left-handed view with depth growing away from the eye, which the "nearer is smaller" test in
  // Draw depends on. The far plane only shapes the depth values; Draw does not clip against it.
  viewProj = glm::perspectiveLH_NO(glm::radians(fovDegrees), aspect, 0.05f, farPlane) *
             glm::lookAtLH(e, target, glm::vec3(0, 1, 0));
}

void Canvas3D::Draw(const Mesh& mesh, const glm::mat4& model) {
  // The inverse transpose keeps normals perpendicular to their faces when the scale differs
  // between axes. The model matrix must be invertible.
  const glm::mat3 nm = glm::transpose(glm::inverse(glm::mat3(model)));
  const glm::vec3 l = glm::normalize(light);
  for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
    glm::vec3 sp[3];
    glm::vec3 wp[3];
    bool behind = false;
    for (int k = 0; k < 3; ++k) {
      wp[k] = glm::vec3(model * glm::vec4(mesh.vertices[mesh.indices[t + k]].position, 1.0f));
      const glm::vec4 c = viewProj * glm::vec4(wp[k], 1.0f);
      // A triangle with even one corner this close to the eye or behind it is dropped whole rather
      // than clipped, because dividing by a zero or negative w would give meaningless screen
      // positions.
      if (c.w <= 0.05f) behind = true;
      // Maps -1..1 to pixels and flips y, since image rows run downwards: y/w of 1 lands on row 0.
      sp[k] = glm::vec3((c.x / c.w * 0.5f + 0.5f) * image.width, (0.5f - c.y / c.w * 0.5f) * image.height, c.z / c.w);
    }
    if (behind) continue;
    const Vertex& v0 = mesh.vertices[mesh.indices[t]];
    // The first corner's normal stands for the whole face, both for shading and for culling, so
    // the winding order of the indices does not matter here.
    const glm::vec3 n = glm::normalize(nm * v0.normal);
    if (glm::dot(n, eye - wp[0]) <= 0.0f) continue;
    const float lit = 0.45f + 0.55f * std::max(0.0f, glm::dot(n, l));
    const float area = (sp[1].x - sp[0].x) * (sp[2].y - sp[0].y) - (sp[2].x - sp[0].x) * (sp[1].y - sp[0].y);
    if (std::abs(area) < 1e-9f) continue;
    const int x0 = std::max(0, static_cast<int>(std::floor(std::min({sp[0].x, sp[1].x, sp[2].x}))));
    const int x1 = std::min(image.width - 1, static_cast<int>(std::ceil(std::max({sp[0].x, sp[1].x, sp[2].x}))));
    const int y0 = std::max(0, static_cast<int>(std::floor(std::min({sp[0].y, sp[1].y, sp[2].y}))));
    const int y1 = std::min(image.height - 1, static_cast<int>(std::ceil(std::max({sp[0].y, sp[1].y, sp[2].y}))));
    for (int y = y0; y <= y1; ++y) {
      for (int x = x0; x <= x1; ++x) {
        const float px = x + 0.5f, py = y + 0.5f;
        float w[3];
        for (int k = 0; k < 3; ++k) {
          const glm::vec3& a = sp[(k + 1) % 3];
          const glm::vec3& b = sp[(k + 2) % 3];
          // Each weight is the share of the corner opposite this edge. Dividing by the signed area
          // makes inside weights positive for either winding. For corners (0,0), (10,0), (0,10)
          // the area term is 100, and the point (2.5, 2.5) gets 0.5, 0.25 and 0.25.
          w[k] = ((b.x - a.x) * (py - a.y) - (px - a.x) * (b.y - a.y)) / area;
        }
        if (w[0] < 0 || w[1] < 0 || w[2] < 0) continue;
        const float z = w[0] * sp[0].z + w[1] * sp[1].z + w[2] * sp[2].z;
        float& d = depth[static_cast<size_t>(y) * image.width + x];
        if (z >= d) continue;
        d = z;
        glm::vec4 col(0.0f);
        for (int k = 0; k < 3; ++k) col += w[k] * mesh.vertices[mesh.indices[t + k]].color;
        uint8_t* p = &image.rgba[(static_cast<size_t>(y) * image.width + x) * 4];
        for (int k = 0; k < 3; ++k) p[k] = static_cast<uint8_t>(std::clamp(col[k] * lit, 0.0f, 1.0f) * 255.0f);
        p[3] = 255;
      }
    }
  }
}

// The offset may be negative or run past the edge; pixels outside the destination are skipped. The
// 0.5 rounds the blend, and the result keeps the larger of the two alphas.
void Blit(Image& dst, const Image& src, int ox, int oy) {
  for (int y = 0; y < src.height; ++y) {
    for (int x = 0; x < src.width; ++x) {
      const int dx = ox + x, dy = oy + y;
      if (dx < 0 || dy < 0 || dx >= dst.width || dy >= dst.height) continue;
      const uint8_t* s = &src.rgba[(static_cast<size_t>(y) * src.width + x) * 4];
      uint8_t* d = &dst.rgba[(static_cast<size_t>(dy) * dst.width + dx) * 4];
      const float a = s[3] / 255.0f;
      for (int k = 0; k < 3; ++k) d[k] = static_cast<uint8_t>(s[k] * a + d[k] * (1.0f - a) + 0.5f);
      d[3] = std::max(d[3], s[3]);
    }
  }
}

Image Checkerboard(int w, int h) {
  Image img;
  img.width = w;
  img.height = h;
  img.rgba.resize(static_cast<size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // Squares are 16 pixels wide, alternating between two greys with a slight blue tint.
      const uint8_t v = ((x / 16 + y / 16) % 2) ? 90 : 60;
      uint8_t* p = &img.rgba[(static_cast<size_t>(y) * w + x) * 4];
      p[0] = v;
      p[1] = v;
      p[2] = static_cast<uint8_t>(v + 20);
      p[3] = 255;
    }
  }
  return img;
}

bool WritePng(const std::string& path, const Image& image) {
  return stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4) != 0;
}

}  // namespace art::preview
