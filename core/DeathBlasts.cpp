/*
 * Notices deaths by comparing the units with those seen alive on the previous frame, and plays a
 * blast for each one found. Build makes the hidden meshes, and Awake hooks Step into the render
 * phase. Step calls Start to claim a blast from a ring, then Pose to draw each running blast
 * purely from its age. Without Build there are no blasts, and Start does nothing.
 */
#include "core/DeathBlasts.h"

#include <algorithm>
#include <cmath>

#include "art/MeshBuilder.h"
#include "board/Entity.h"
#include "core/GameSounds.h"
#include "platform/runtime/Runtime.h"
#include "platform/view/MeshLibrary.h"
#include "platform/view/Renderable.h"

namespace game {
namespace {

constexpr const char* kFireMesh = "blast/fire";
constexpr const char* kSmokeMesh = "blast/smoke";
constexpr float kFireSeconds = 0.45f;
constexpr rt::Vec4 kFire{1.0f, 1.0f, 1.0f, 1.0f};  // the mesh carries the flame colours
constexpr rt::Vec4 kSmoke{0.22f, 0.21f, 0.20f, 0.8f};
// Where the puffs of one blast drift, as fractions of the unit's size.
constexpr std::array<rt::Vec3, DeathBlasts::kSmokePuffs> kDrift = {
    rt::Vec3(0.25f, 1.0f, 0.1f), rt::Vec3(-0.3f, 1.25f, -0.15f), rt::Vec3(0.05f, 1.5f, 0.3f)};

// The library is shared, so each mesh is added only if its name is not there yet and a second
// Build reuses it.
void RegisterMeshes() {
  view::MeshLibrary& meshes = view::MeshLibrary::Shared();
  if (meshes.IndexOf(kFireMesh) == view::MeshLibrary::kNone) {
    art::MeshBuilder b(kFireMesh);
    // A cartoon burst: a ball of flame with hotter lobes bulging out of it.
    b.Sphere(art::Place(rt::Vec3(0.0f)), 0.42f, 1, art::Rgb(0xff8a2a));
    b.Sphere(art::Place(rt::Vec3(0.2f, 0.12f, 0.05f)), 0.26f, 1, art::Rgb(0xffc23a));
    b.Sphere(art::Place(rt::Vec3(-0.18f, 0.2f, -0.1f)), 0.24f, 1, art::Rgb(0xffd54a));
    b.Sphere(art::Place(rt::Vec3(0.02f, 0.3f, 0.2f)), 0.2f, 1, art::Rgb(0xfff0a0));
    b.Sphere(art::Place(rt::Vec3(-0.1f, -0.12f, 0.22f)), 0.22f, 1, art::Rgb(0xff6a20));
    meshes.Add(b.Take());
  }
  if (meshes.IndexOf(kSmokeMesh) == view::MeshLibrary::kNone) {
    art::MeshBuilder b(kSmokeMesh);
    b.Rock(art::Place(rt::Vec3(0.0f)), 0.5f, 1, 0.25f, 7u, rt::Vec4(1.0f));
    meshes.Add(b.Take());
  }
}

// Eases from 0 to 1 with a flat start and end; 0.25 gives about 0.16. The clamp lets Pose pass
// values outside the range.
float Smooth(float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}

}  // namespace

void DeathBlasts::Build() {
  RegisterMeshes();
  rt::Runtime& rt = runtime();
  blasts.resize(kBlasts);
  for (Blast& b : blasts) {
    auto make = [&](const char* mesh) {
      rt::GameObject& o = rt.CreateObject("Blast", &transform());
      auto& r = o.AddComponent<view::Renderable>(mesh);
      r.visible = false;
      return rt::Ref<view::Renderable>(r);
    };
    b.fire = make(kFireMesh);
    b.fire->material.emissive = 0.6f;
    for (auto& s : b.smoke) s = make(kSmokeMesh);
  }
  // Step fills these lists only up to their capacity, so tracking units does not allocate during
  // play.
  alive_.reserve(256);
  scratch_.reserve(256);
}

void DeathBlasts::Awake() {
  hook_ = runtime().AddHook(rt::Phase::Render, [this](rt::Runtime& rt) {
    if (isActiveAndEnabled()) Step(rt.time().frameDeltaTime);
  });
}

void DeathBlasts::OnDestroy() {
  // The hook's lambda holds this component's pointer, so it must not outlive the component.
  if (hook_) runtime().RemoveHook(hook_);
  hook_ = 0;
}

size_t DeathBlasts::activeBlasts() const {
  return static_cast<size_t>(std::count_if(blasts.begin(), blasts.end(), [](const Blast& b) { return b.age < kSeconds; }));
}

// Slots are reused in turn, 0 to 23 and round again. The level is read after "LVL" in the name:
// LVL3 gives size 2.06, and a name without it counts as level 1, size 1.62. The position is
// copied, so the blast stays put whatever happens to the unit.
void DeathBlasts::Start(const Entity& e) {
  if (blasts.empty()) return;
  Blast& b = blasts[next_];
  next_ = (next_ + 1) % blasts.size();
  const auto at = e.entityName.find("LVL");
  const int level = at == std::string::npos ? 1 : std::atoi(e.entityName.c_str() + at + 3);
  b.size = 1.4f + 0.22f * static_cast<float>(std::clamp(level, 1, 10));  // bigger units, bigger bangs
  b.at = e.transform().position() + rt::Vec3(0.0f, 0.4f * b.size, 0.0f);
  b.age = 0.0f;
  PlaySfx(runtime(), Sfx::Explosion);
}

void DeathBlasts::Pose(Blast& b) {
  const bool on = b.age < kSeconds;
  if (view::Renderable* fire = b.fire.get()) {
    // The ball reaches full size at t = 0.625, about 0.28 s, and begins to fade at t = 0.45, so it
    // is still swelling as it thins.
    const float t = b.age / kFireSeconds;
    fire->visible = on && t < 1.0f;
    if (fire->visible) {
      fire->transform().SetPosition(b.at);
      fire->transform().SetLocalScale(rt::Vec3(b.size * (0.5f + 0.9f * Smooth(t * 1.6f))));
      fire->material.color = rt::Vec4(rt::Vec3(kFire), 1.0f - Smooth((t - 0.45f) / 0.55f));
    }
  }
  // The puffs start at 0.12, 0.24 and 0.36 s and last 1 s each, so the last is gone at 1.36 s,
  // just inside kSeconds.
  for (int i = 0; i < kSmokePuffs; ++i) {
    view::Renderable* puff = b.smoke[static_cast<size_t>(i)].get();
    if (!puff) continue;
    // Each puff starts a little later than the one before and climbs as it thins.
    const float t = (b.age - 0.12f * static_cast<float>(i + 1)) / (kSeconds - 0.4f);
    puff->visible = on && t > 0.0f && t < 1.0f;
    if (!puff->visible) continue;
    const rt::Vec3 drift = kDrift[static_cast<size_t>(i)] * b.size;
    puff->transform().SetPosition(b.at + drift * Smooth(t) * 1.2f);
    puff->transform().SetLocalScale(rt::Vec3(b.size * (0.45f + 0.6f * std::sqrt(t))));
    puff->material.color = rt::Vec4(rt::Vec3(kSmoke), kSmoke.a * (1.0f - Smooth(t)));
  }
}

void DeathBlasts::Step(float dt) {
  // A unit alive last frame and dead now has just been killed.
  scratch_.clear();
  if (rt::Transform* parent = units.get()) {
    for (rt::Transform* child : parent->children()) {
      rt::GameObject& o = child->gameObject();
      // An inactive unit drops out of the list, so being switched off is not taken for a death.
      if (!o.activeInHierarchy()) continue;
      Entity* e = o.GetComponent<Entity>();
      if (!e) continue;
      if (!e->isDeath) {
        if (scratch_.size() < scratch_.capacity()) scratch_.emplace_back(e);
      } else if (std::any_of(alive_.begin(), alive_.end(), [e](const rt::Ref<Entity>& a) { return a.get() == e; })) {
        // A dead unit is not added to scratch_, so the next frame no longer finds it in alive_ and
        // the blast starts once.
        Start(*e);
      }
    }
  }
  alive_.swap(scratch_);
  for (Blast& b : blasts) {
    if (b.age >= kSeconds && !(b.fire && b.fire->visible)) continue;
    // Stopping at exactly kSeconds makes the last Pose see an idle blast and hide its meshes.
    b.age = std::min(kSeconds, b.age + dt);
    Pose(b);
  }
}

}  // namespace game
