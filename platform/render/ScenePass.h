#pragma once
// The 3D part of a frame (internal to platform/render): background, opaque
// meshes, blob shadows, see-through meshes. Renderables are grouped by mesh
// and texture and each group is one instanced draw.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/render/GlUtil.h"
#include "platform/render/GpuCache.h"
#include "platform/render/Renderer.h"
#include "platform/view/Fwd.h"

namespace render {

struct FrameView {
  rt::Mat4 viewProj{1.0f};
  rt::Vec3 eye{0.0f};
  rt::Vec3 right{1, 0, 0};
  rt::Vec3 up{0, 1, 0};
  rt::Vec3 skyTop{0.6f, 0.8f, 0.95f};
  rt::Vec3 horizon{0.85f, 0.92f, 0.97f};
  float halfHeightPixels = 0.0f;  // of the picture; 0 draws every mesh at full detail
};

class ScenePass {
 public:
  bool Init(std::string& error);
  void DrawBackground(const FrameView& view);
  void Draw(rt::Runtime& runtime, const FrameView& view, const Lighting& light, const PoseScale& poseScale,
            float deltaTime, const view::MeshLibrary& meshes,
            const view::TextureLibrary& textures, MeshCache& meshCache, TextureCache& textureCache,
            RenderStats& stats);

 private:
  struct Instance {
    rt::Mat4 model;
    rt::Vec4 color;
    rt::Vec4 params;  // x: emissive
  };
  struct Blob {
    rt::Vec4 centreRadius;
    float strength;
  };
  struct Item {
    uint64_t key;  // see-through last, then mesh, then texture
    uint32_t instance;
  };
  // Draw's steps, in order: gather the visible renderables into sorted
  // instances and shadow blobs, upload them, set up the mesh program, draw the
  // meshes by groups, then the shadows.
  void CollectItems(rt::Runtime& runtime, const FrameView& view, const Lighting& light, const PoseScale& poseScale,
                    float deltaTime, const view::MeshLibrary& meshes, const view::TextureLibrary& textures,
                    TextureCache& textureCache, RenderStats& stats);
  void AddShadowBlob(const view::Renderable& r, const rt::Mat4& rest, const view::MeshBounds& b, const Lighting& light);
  void UploadSorted(RenderStats& stats);
  GLuint UseMeshProgram(const FrameView& view, const Lighting& light);
  void DrawMeshes(const view::MeshLibrary& meshes, const view::TextureLibrary& textures, MeshCache& meshCache,
                  TextureCache& textureCache, RenderStats& stats);
  void DrawShadows(const FrameView& view, const Lighting& light, GLuint meshProgram, RenderStats& stats);
  void DrawGroups(size_t begin, size_t end, MeshCache& meshCache, const view::MeshLibrary& meshes,
                  RenderStats& stats);
  void Use(GLuint program);

  gl::UniformCache uniform_;
  gl::Program meshProgram_;
  gl::Program facetedProgram_;  // the mesh program for faceted meshes drawn untextured
  gl::Program blobProgram_;
  gl::Program skyProgram_;
  gl::VertexArray skyVao_;
  gl::VertexArray blobVao_;
  gl::Buffer blobCorners_;
  gl::Buffer blobInstances_;
  size_t blobCapacity_ = 0;
  gl::Buffer instanceBuffer_;
  size_t instanceCapacity_ = 0;

  std::vector<view::Renderable*> renderables_;
  std::vector<Instance> instances_;
  std::vector<Instance> sorted_;
  std::vector<Item> items_;
  std::vector<GLuint> itemTextures_;
  std::vector<Blob> blobs_;
  GLuint current_ = 0;  // the program in use while the meshes are drawn
};

}  // namespace render
