/*
 * Turns the renderables of a runtime into 64-bit sort keys with matching instances, so that
 * sorting the keys decides draw order, batching and the split between opaque and blended. Draw
 * runs the steps: CollectItems poses, culls and builds keys, UploadSorted streams the instances in
 * key order, and DrawMeshes walks runs of equal keys. Init must have succeeded first. items_,
 * sorted_ and itemTextures_ share one index while drawing, and current_ has to follow the GL
 * program in use. The steps leave GL state for each other, so their order matters.
 */
#include "platform/render/ScenePass.h"

#include <algorithm>

#include "platform/render/Pose.h"
#include "platform/render/Shaders.h"
#include "platform/runtime/GameObject.h"
#include "platform/view/Renderable.h"

namespace render {
namespace {
// Top bit of the sort key, so a see-through item compares greater than every opaque one. Below it,
// bits 32 to 62 hold the mesh index and the low 32 bits the texture index plus one.
constexpr uint64_t kSeeThroughBit = 1ull << 63;


// The six planes of the view volume (inward normals, unnormalised) from the
// view-projection matrix.
struct Frustum {
  rt::Vec4 planes[6];
  explicit Frustum(const rt::Mat4& m) {
    const rt::Vec4 row0(m[0][0], m[1][0], m[2][0], m[3][0]);
    const rt::Vec4 row1(m[0][1], m[1][1], m[2][1], m[3][1]);
    const rt::Vec4 row2(m[0][2], m[1][2], m[2][2], m[3][2]);
    const rt::Vec4 row3(m[0][3], m[1][3], m[2][3], m[3][3]);
    // In clip space a point is inside while x, y and z lie between -w and w: row3 + row0 is the x
    // >= -w side, row3 - row0 the x <= w side, and so on.
    planes[0] = row3 + row0;
    planes[1] = row3 - row0;
    planes[2] = row3 + row1;
    planes[3] = row3 - row1;
    planes[4] = row3 + row2;
    planes[5] = row3 - row2;
    // With unit normals, a plane's value at a point is its distance in world units, which Sees
    // compares with the radius.
    for (rt::Vec4& p : planes) p /= glm::length(rt::Vec3(p));
  }
  bool Sees(rt::Vec3 centre, float radius) const {
    for (const rt::Vec4& p : planes)
      if (glm::dot(rt::Vec3(p), centre) + p.w < -radius) return false;
    return true;
  }
};

// A mesh whose bounding sphere is smaller than this on screen (radius in
// pixels) is drawn with its far variant where it has one: a unit in battle on
// a phone-sized picture, not the same unit close up or on a big screen.
constexpr float kFarRadiusPixels = 80.0f;

// Radius in pixels of a sphere seen through `viewProj`: the projection's
// vertical scale is the length of the second row's rotation part, which the
// rigid view leaves as it is.
float PixelRadius(const rt::Mat4& viewProj, float halfHeightPixels, rt::Vec3 centre, float radius) {
  const float w = viewProj[0][3] * centre.x + viewProj[1][3] * centre.y + viewProj[2][3] * centre.z + viewProj[3][3];
  const float scale = glm::length(rt::Vec3(viewProj[0][1], viewProj[1][1], viewProj[2][1]));
  // Radius 1, scale 2, half height 360 and w 10 give 72 pixels, under the limit of 80. At or
  // behind the camera plane the huge result keeps the full mesh.
  return w > 1e-4f ? radius * scale * halfHeightPixels / w : 1e9f;
}

// World bounding sphere of a mesh's box under `model`.
void Sphere(const view::MeshBounds& b, const rt::Mat4& model, rt::Vec3& centre, float& radius) {
  centre = rt::Vec3(model * rt::Vec4(b.center(), 1.0f));
  const float scale = std::max({glm::length(rt::Vec3(model[0])), glm::length(rt::Vec3(model[1])),
                                glm::length(rt::Vec3(model[2]))});
  radius = glm::length(b.size()) * 0.5f * scale;
}
void Set(GLint location, rt::Vec3 v) { glUniform3f(location, v.x, v.y, v.z); }
}  // namespace

bool ScenePass::Init(std::string& error) {
  uniform_ = {};  // program names may come round again
  meshProgram_ = gl::Program(gl::BuildProgram(shaders::kMeshVertex, shaders::kMeshFragment, error));
  if (!meshProgram_) return false;
  facetedProgram_ = gl::Program(
      gl::BuildProgram(shaders::kMeshVertex, shaders::kMeshFragment, error, shaders::kFacetedDefine));
  if (!facetedProgram_) return false;
  blobProgram_ = gl::Program(gl::BuildProgram(shaders::kBlobVertex, shaders::kBlobFragment, error));
  if (!blobProgram_) return false;
  skyProgram_ = gl::Program(gl::BuildProgram(shaders::kSkyVertex, shaders::kSkyFragment, error));
  if (!skyProgram_) return false;
  // Holds no attributes: the sky shader makes its corners from gl_VertexID, but a core profile
  // still needs a vertex array bound to draw.
  skyVao_ = gl::MakeVertexArray();
  instanceBuffer_ = gl::MakeBuffer();

  blobVao_ = gl::MakeVertexArray();
  blobCorners_ = gl::MakeBuffer();
  blobInstances_ = gl::MakeBuffer();
  glBindVertexArray(blobVao_.get());
  // In triangle strip order; the blob shader scales this square by the radius. DrawShadows adds
  // attributes 1 and 2 to the same vertex array.
  const float corners[] = {-1, -1, 1, -1, -1, 1, 1, 1};
  glBindBuffer(GL_ARRAY_BUFFER, blobCorners_.get());
  glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
  glBindVertexArray(0);

  const size_t reserve = 1024;  // a full battle with its coins and decoration
  renderables_.reserve(reserve);
  instances_.reserve(reserve);
  sorted_.reserve(reserve);
  items_.reserve(reserve);
  blobs_.reserve(reserve);
  return true;
}

void ScenePass::DrawBackground(const FrameView& view) {
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_BLEND);
  glUseProgram(skyProgram_.get());
  Set(uniform_(skyProgram_.get(), "uTop"), view.skyTop);
  Set(uniform_(skyProgram_.get(), "uBottom"), view.horizon);
  glBindVertexArray(skyVao_.get());
  // The three ids give (-1, -1), (3, -1) and (-1, 3), one triangle larger than the screen. It
  // turns counter-clockwise, so culling as DrawMeshes sets it would drop it; Draw therefore ends
  // with culling off.
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
}

void ScenePass::Draw(rt::Runtime& runtime, const FrameView& view, const Lighting& light, const PoseScale& poseScale,
                     float deltaTime, const view::MeshLibrary& meshes, const view::TextureLibrary& textures,
                     MeshCache& meshCache, TextureCache& textureCache, RenderStats& stats) {
  CollectItems(runtime, view, light, poseScale, deltaTime, meshes, textures, textureCache, stats);
  UploadSorted(stats);
  const GLuint p = UseMeshProgram(view, light);
  DrawMeshes(meshes, textures, meshCache, textureCache, stats);
  DrawShadows(view, light, p, stats);
  // The blended passes leave depth writes off, and a later glClear of the depth buffer would do
  // nothing while they are.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
}

void ScenePass::CollectItems(rt::Runtime& runtime, const FrameView& view, const Lighting& light,
                             const PoseScale& poseScale, float deltaTime, const view::MeshLibrary& meshes,
                             const view::TextureLibrary& textures, TextureCache& textureCache, RenderStats& stats) {
  renderables_.clear();
  instances_.clear();
  items_.clear();
  blobs_.clear();
  view::Renderable::Collect(runtime, renderables_);
  // Off-screen objects cost a software renderer as much as visible ones.
  const Frustum frustum(view.viewProj);

  for (view::Renderable* r : renderables_) {
    if (!r->visible) continue;
    const int mesh = meshes.IndexOf(r->mesh);
    if (mesh < 0) continue;
    const rt::Mat4 rest = r->transform().localToWorld();
    const rt::Vec4& color = r->material.color;
    if (color.a <= 0.0f) continue;
    const int texture = r->material.mainTexture.empty() ? -1 : textures.IndexOf(r->material.mainTexture);
    // Mesh 5 with texture 2 gives 0x500000003; without a texture the low half is 0, which
    // DrawGroups reads as untextured.
    uint64_t key = (static_cast<uint64_t>(mesh) << 32) | static_cast<uint32_t>(texture + 1);
    textureCache.Get(textures, texture);  // uploads it, so its see-through pixels are known
    if (color.a < 0.999f || textureCache.SeeThrough(texture)) key |= kSeeThroughBit;
    const PosedResult posed = Posed(*r, rest, poseScale, deltaTime);
    const view::MeshBounds& b = meshes.BoundsAt(mesh);
    rt::Vec3 sphereCentre;
    float sphereRadius = 0.0f;
    Sphere(b, posed.model, sphereCentre, sphereRadius);
    if (!frustum.Sees(sphereCentre, sphereRadius * 1.5f)) {  // the margin keeps the blob under it
      ++stats.culled;
      continue;
    }
    // Swaps only the mesh bits of the key, so the far variant keeps its texture and its place
    // among opaque or see-through items. The shadow below still uses the full mesh's bounds.
    if (const int far = meshes.FarAt(mesh); far >= 0 && view.halfHeightPixels > 0.0f &&
        PixelRadius(view.viewProj, view.halfHeightPixels, sphereCentre, sphereRadius) < kFarRadiusPixels) {
      key = (key & (kSeeThroughBit | 0xffffffffull)) | (static_cast<uint64_t>(far) << 32);
    }
    // The shader mixes lit and unlit colour by this value, so anything above 1 would overshoot.
    const float emissive = std::min(1.0f, r->material.emissive + posed.glow);
    items_.push_back({key, static_cast<uint32_t>(instances_.size())});
    instances_.push_back({posed.model, color, rt::Vec4(emissive, 0, 0, 0)});

    if (r->castShadow && light.shadowStrength > 0.0f) AddShadowBlob(*r, rest, b, light);
  }
}

// The blob lies under the resting object: a bobbing or sinking pose does not
// lift it off the ground.
void ScenePass::AddShadowBlob(const view::Renderable& r, const rt::Mat4& rest, const view::MeshBounds& b,
                              const Lighting& light) {
  const rt::Vec3 centre = rt::Vec3(rest * rt::Vec4(b.center().x, b.min.y, b.center().z, 1.0f));
  float radius = r.shadowSize * 0.5f;
  if (radius <= 0.0f) {
    const float sx = glm::length(rt::Vec3(rest[0]));
    const float sz = glm::length(rt::Vec3(rest[2]));
    // Without a set size, a box 2 by 1 at scale 1 gets radius 1.4, past its half width of 1,
    // because the blob fades out towards its rim.
    radius = 0.7f * std::max(b.size().x * sx, b.size().z * sz);
  }
  blobs_.push_back({rt::Vec4(centre + rt::Vec3(0, 0.02f, 0), radius), light.shadowStrength});
}

// Instances in draw order, in one stream.
void ScenePass::UploadSorted(RenderStats& stats) {
  // Equal keys fall back to collection order, which std::sort alone does not keep; overlapping
  // blended instances could otherwise be drawn in a different order.
  std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
    return a.key != b.key ? a.key < b.key : a.instance < b.instance;
  });
  sorted_.clear();
  for (const Item& it : items_) sorted_.push_back(instances_[it.instance]);
  gl::Stream(GL_ARRAY_BUFFER, instanceBuffer_.get(), instanceCapacity_, sorted_.data(),
             sorted_.size() * sizeof(Instance));
  stats.meshInstances += static_cast<int>(sorted_.size());
}

GLuint ScenePass::UseMeshProgram(const FrameView& view, const Lighting& light) {
  // Uniforms belong to a program, so both need the full set. The mesh program comes last and is
  // therefore the one in use for the lines after the loop.
  for (const GLuint p : {facetedProgram_.get(), meshProgram_.get()}) {
    glUseProgram(p);
    glUniformMatrix4fv(uniform_(p, "uViewProj"), 1, GL_FALSE, &view.viewProj[0][0]);
    Set(uniform_(p, "uToLight"), glm::normalize(light.toLight));
    Set(uniform_(p, "uLightColor"), light.lightColor);
    Set(uniform_(p, "uSkyAmbient"), light.skyAmbient);
    Set(uniform_(p, "uGroundAmbient"), light.groundAmbient);
    Set(uniform_(p, "uEye"), view.eye);
    Set(uniform_(p, "uFogColor"), view.horizon);
    glUniform1f(uniform_(p, "uFogDensity"), light.fogDensity);
  }
  glUniform1i(uniform_(meshProgram_.get(), "uTexture"), 0);
  glActiveTexture(GL_TEXTURE0);
  current_ = meshProgram_.get();
  return current_;
}

void ScenePass::Use(GLuint program) {
  // Relies on current_, so code that calls glUseProgram directly must set current_ too, as
  // UseMeshProgram and DrawShadows do; otherwise a needed switch would be skipped.
  if (program == current_) return;
  glUseProgram(program);
  current_ = program;
}

// Opaque groups first, with depth writes; see-through groups after, blended.
void ScenePass::DrawMeshes(const view::MeshLibrary& meshes, const view::TextureLibrary& textures, MeshCache& meshCache,
                           TextureCache& textureCache, RenderStats& stats) {
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  // Left-handed world seen through a left-handed projection: outward faces
  // (cross(b - a, c - a) pointing out) turn clockwise on screen.
  glFrontFace(GL_CW);

  // The top key bit sorts last, so the first item that has it splits the list; with none, this is
  // items_.size() and the blended pass is skipped.
  const auto firstSeeThrough = static_cast<size_t>(
      std::find_if(items_.begin(), items_.end(), [](const Item& i) { return (i.key & kSeeThroughBit) != 0; }) -
      items_.begin());

  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  itemTextures_.clear();
  for (const Item& it : items_)
    itemTextures_.push_back(textureCache.Get(textures, static_cast<int>(it.key & 0xffffffffu) - 1));
  DrawGroups(0, firstSeeThrough, meshCache, meshes, stats);

  if (firstSeeThrough < items_.size()) {
    glEnable(GL_BLEND);
    // Alpha takes a source factor of one, so coverage adds up: 0.5 over 0.5 gives 0.75, where the
    // colour factors would give 0.5. A picture with a transparent background depends on it.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Still tested against the opaque depth, but not written, so a see-through mesh does not hide
    // one behind it that is drawn later.
    glDepthMask(GL_FALSE);
    DrawGroups(firstSeeThrough, items_.size(), meshCache, meshes, stats);
  }
}

// Shadows last, so that they also fall on see-through tiles and decals;
// nothing see-through stands flat on the ground to be darkened wrongly.
void ScenePass::DrawShadows(const FrameView& view, const Lighting& light, GLuint meshProgram, RenderStats& stats) {
  if (blobs_.empty()) return;
  gl::Stream(GL_ARRAY_BUFFER, blobInstances_.get(), blobCapacity_, blobs_.data(), blobs_.size() * sizeof(Blob));
  const GLuint bp = blobProgram_.get();
  glUseProgram(bp);
  glUniformMatrix4fv(uniform_(bp, "uViewProj"), 1, GL_FALSE, &view.viewProj[0][0]);
  Set(uniform_(bp, "uShadowColor"), light.shadowColor);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  // Pulls the blobs towards the viewer in depth, so they pass the test against the ground they lie
  // on.
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(-1.0f, -2.0f);
  glBindVertexArray(blobVao_.get());
  glBindBuffer(GL_ARRAY_BUFFER, blobInstances_.get());
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(Blob), nullptr);
  glVertexAttribDivisor(1, 1);
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 1, GL_FLOAT, GL_FALSE, sizeof(Blob), reinterpret_cast<void*>(sizeof(rt::Vec4)));
  glVertexAttribDivisor(2, 1);
  glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(blobs_.size()));
  glBindVertexArray(0);
  glDisable(GL_POLYGON_OFFSET_FILL);
  ++stats.drawCalls;
  stats.shadows += static_cast<int>(blobs_.size());
  glUseProgram(meshProgram);
  current_ = meshProgram;
  glEnable(GL_CULL_FACE);
}

void ScenePass::DrawGroups(size_t begin, size_t end, MeshCache& meshCache, const view::MeshLibrary& meshes,
                           RenderStats& stats) {
  size_t i = begin;
  while (i < end) {
    // Equal keys are neighbours after the sort, so items i up to but not including j share one
    // mesh and texture.
    size_t j = i + 1;
    while (j < end && items_[j].key == items_[i].key) ++j;
    const int mesh = static_cast<int>((items_[i].key & ~kSeeThroughBit) >> 32);
    const bool untextured = (items_[i].key & 0xffffffffull) == 0;
    // A null result falls back to the normal mesh and program, which sample a texture, so one is
    // bound below even for an untextured group.
    const GpuMesh* faceted = untextured ? meshCache.GetFaceted(meshes, mesh) : nullptr;
    Use(faceted ? facetedProgram_.get() : meshProgram_.get());
    if (const GpuMesh* gpu = faceted ? faceted : meshCache.Get(meshes, mesh)) {
      glBindVertexArray(gpu->vao.get());
      glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_.get());
      const auto stride = static_cast<GLsizei>(sizeof(Instance));
      // OpenGL 3.3 has no base instance for draws, so the group's start goes into the attribute
      // offset: at 96 bytes an instance, a group from item 3 starts at byte 288.
      const size_t base = i * sizeof(Instance);
      // Four model columns, colour and params: six vec4s in the order of Instance, which must
      // match locations 4 to 9 of the mesh vertex shader.
      for (GLuint a = 0; a < 6; ++a) {
        const GLuint loc = MeshCache::kFirstInstanceAttribute + a;
        glEnableVertexAttribArray(loc);
        glVertexAttribPointer(loc, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(base + a * sizeof(rt::Vec4)));
        glVertexAttribDivisor(loc, 1);
      }
      if (!faceted) glBindTexture(GL_TEXTURE_2D, itemTextures_[i]);
      glDrawElementsInstanced(GL_TRIANGLES, gpu->indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(j - i));
      ++stats.drawCalls;
      stats.triangles += gpu->indexCount / 3 * static_cast<int>(j - i);
      stats.corners += gpu->vertexCount * static_cast<int>(j - i);
    }
    // Also reached when the cache gives no mesh, so that group is skipped and the loop goes on.
    i = j;
  }
  glBindVertexArray(0);
}

}  // namespace render
