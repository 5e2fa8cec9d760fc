#pragma once
// The visible part of a scene object: which mesh, with which material, and
// how. Plain data; the renderer reads every active and enabled Renderable of
// the runtime it draws, at the object's world placement.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/anim/Fwd.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Math.h"
#include "platform/runtime/Object.h"

namespace view {

// Each Renderable owns its material: changing one object's colour or texture
// leaves every other object as it is.
struct Material {
  rt::Vec4 color{1.0f};     // multiplies the mesh's vertex colours; alpha < 1 draws see-through
  std::string mainTexture;  // name in the TextureLibrary; empty for none
  float emissive = 0.0f;    // 0 lit, 1 shows the colour unlit (glows, rings, flashes)
};

// Which piece of a posed model a renderable is: the whole pose (bob, sink,
// topple, pop, lift, drop) moves every piece about the animator's object; the
// pieces below add their own motion in their own space.
enum class PosePart : uint8_t {
  Whole,   // only the whole-model pose
  Barrel,  // kicks back along its -Z with the recoil
  Guns,    // shakes back with the recoil, less than a barrel
  Rotor,   // spins about spinAxis at the pose's rotor speed
};

enum class RenderLayer : uint8_t {
  World,  // ground, decoration, units in the arena
  Board,  // the merge board and what stands on it
};

class Renderable : public rt::Component {
 public:
  Renderable() = default;
  explicit Renderable(std::string meshName) : mesh(std::move(meshName)) {}
  ~Renderable() override;  // leaves the enabled list even at runtime tear-down

  std::string mesh;  // name in the MeshLibrary
  Material material;
  bool visible = true;
  bool castShadow = false;
  // Diameter of the blob shadow in world units; 0 takes it from the mesh's
  // footprint and the object's scale.
  float shadowSize = 0.0f;
  RenderLayer layer = RenderLayer::World;
  // The animator whose pose (recoil, bob, tilt, sink, pop) moves this mesh;
  // the pose applies about the animator's object, so every part of a unit
  // moves together. Empty for still objects.
  rt::Ref<anim::Animator> poseSource;
  PosePart posePart = PosePart::Whole;
  rt::Vec3 spinAxis{0.0f, 1.0f, 0.0f};  // a Rotor's axis in its own space
  // Turns a rotor has made; the renderer advances it with the scaled frame
  // time, so paused rotors stand still.
  float spinPhase = 0.0f;

  // Active and enabled renderables of `runtime`, in no fixed order.
  static void Collect(const rt::Runtime& runtime, std::vector<Renderable*>& out);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  size_t slot_ = SIZE_MAX;  // index in the enabled list, for removal in O(1)
};

}  // namespace view
