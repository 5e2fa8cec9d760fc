#pragma once
// A blast where a unit dies: a fireball that swells and fades, then smoke
// that rises and thins, with the explosion's sound. Drawn from a fixed set of
// meshes moved by this component, without particles, so that the game's
// random draws are the same with and without it.
#include <array>
#include <cstddef>
#include <vector>

#include "board/Fwd.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"
#include "platform/view/Fwd.h"

namespace game {

class DeathBlasts : public rt::Component {
 public:
  static constexpr size_t kBlasts = 24;  // at once; a further death takes the oldest
  static constexpr int kSmokePuffs = 3;
  static constexpr float kSeconds = 1.4f;

  rt::Ref<rt::Transform> units;  // the pool's object parent: every unit lives under it

  struct Blast {
    rt::Ref<view::Renderable> fire;
    std::array<rt::Ref<view::Renderable>, kSmokePuffs> smoke;
    rt::Vec3 at{0.0f};
    float size = 1.0f;
    float age = kSeconds;  // kSeconds and over: idle
  };
  std::vector<Blast> blasts;

  // Makes the blast objects under this one (call once, at the scene's build).
  void Build();
  size_t activeBlasts() const;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void Step(float dt);
  void Start(const Entity& e);
  static void Pose(Blast& b);

  int hook_ = 0;
  size_t next_ = 0;
  std::vector<rt::Ref<Entity>> alive_, scratch_;  // units seen alive last frame
};

}  // namespace game
