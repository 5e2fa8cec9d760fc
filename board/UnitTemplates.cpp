/*
 * Registers a builder with the runtime for each catalogue unit and for two effects, the merge
 * cloud and the tank hit. RegisterUnitTemplates does the shared work once per unit: controller,
 * model, bounds, board scale and, with visuals on, the meshes in the shared library. The result
 * sits in a SharedUnitData that the builder keeps alive, and BuildUnit turns it into components
 * and child objects each time it runs. Meshes and the hit effect are referred to by name, so the
 * names used at registration and at building have to agree.
 */
#include "board/UnitTemplates.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

#include "art/UnitModels.h"
#include "board/BulletTank.h"
#include "board/Helicopter.h"
#include "board/Mage.h"
#include "board/Tank.h"
#include "board/internal/AgentOps.h"
#include "core/ObjectPooling.h"
#include "platform/anim/Animator.h"
#include "platform/anim/UnitControllers.h"
#include "platform/fx/ParticleEffect.h"
#include "platform/physics/Collider.h"
#include "platform/runtime/Runtime.h"
#include "platform/view/MeshLibrary.h"
#include "platform/view/Renderable.h"

namespace game {
namespace {

// A Mage has no model kind of its own here: it takes the tank's, or TankLow's if that is its
// family.
art::UnitKind ArtKind(const UnitTemplate& u) {
  if (u.kind == UnitKind::Helicopter) return art::UnitKind::Helicopter;
  return u.family == "TankLow" ? art::UnitKind::TankLow : art::UnitKind::Tank;
}

// Model-space box around every part at rest.
void ModelBounds(const art::UnitModel& model, rt::Vec3& min, rt::Vec3& max) {
  // Starts inside out so that the first vertex sets both ends. With no vertex at all, min stays
  // above max and the box collapses to zero, for which CrowdRadius returns its fallback.
  min = rt::Vec3(1e9f);
  max = rt::Vec3(-1e9f);
  for (const art::UnitPart& p : model.parts) {
    // Vertices are relative to their part's pivot: one at y 0.2 in a part pivoted at y 0.5 counts
    // as 0.7.
    const rt::Vec3 at = model.PivotInModel(p.name);
    for (const art::Vertex& v : p.mesh.vertices) {
      min = glm::min(min, at + v.position);
      max = glm::max(max, at + v.position);
    }
  }
  if (min.x > max.x) min = max = rt::Vec3(0.0f);
}

fx::ParticleEffect& AddEffect(rt::Runtime& runtime, rt::Transform& parent, const char* name, rt::Vec3 localPos,
                              rt::Vec3 localEuler) {
  rt::GameObject& o = runtime.CreateObject(name, &parent);
  o.transform().SetLocalPosition(localPos);
  o.transform().SetLocalRotation(rt::Euler(localEuler));
  return o.AddComponent<fx::ParticleEffect>();
}

// One per catalogue unit, shared by every object built from it and not changed after registration.
// It holds a copy of the template, so builders do not depend on the catalogue staying loaded.
struct SharedUnitData {
  UnitTemplate unit;
  anim::ControllerPtr controller;
  art::UnitModel model;  // parts and anchors; meshes also sit in the mesh library
  rt::Vec3 boundsMin{0.0f};
  rt::Vec3 boundsMax{0.0f};
  float boardScale = 1.0f;
};

anim::ControllerPtr ControllerFor(const UnitTemplate& u) {
  anim::UnitClips clips;
  clips.attackLength = u.attackClipLength;
  clips.attackHitTime = u.attackHitTime;
  switch (u.kind) {
    case UnitKind::Tank: return anim::UnitControllers::Tank(clips);
    case UnitKind::Helicopter: return anim::UnitControllers::Helicopter(clips);
    case UnitKind::Mage: return anim::UnitControllers::Mage(clips);
  }
  return nullptr;
}

Entity& AddKind(rt::GameObject& root, const UnitTemplate& u) {
  switch (u.kind) {
    case UnitKind::Helicopter: return root.AddComponent<Helicopter>();
    case UnitKind::Mage: {
      Mage& m = root.AddComponent<Mage>();
      m.idleAnimationCount = u.idleAnimationCount;
      m.projectileTemplate = u.projectileTemplate;
      return m;
    }
    case UnitKind::Tank: break;
  }
  return root.AddComponent<Tank>();
}

void BuildUnit(rt::GameObject& root, const SharedUnitData& d, const UnitTemplateOptions& opt) {
  rt::Runtime& runtime = root.runtime();
  const UnitTemplate& u = d.unit;

  // The agent and the animator come before the unit so that, on every
  // activation, they are back in place before the unit resets itself.
  nav::NavAgent& agent = root.AddComponent<nav::NavAgent>();
  const float crowdRadius = CrowdRadius(d.boundsMax - d.boundsMin, opt.agentRadius);
  agentops::Configure(&agent, opt.agentSpeed, crowdRadius, opt.agentAcceleration, opt.agentAngularSpeed);
  phys::BoxCollider& box = root.AddComponent<phys::BoxCollider>();
  // A touch target no smaller than a finger on the board view, however slim the model.
  box.size = glm::max(d.boundsMax - d.boundsMin, rt::Vec3(1.4f, 1.0f, 1.4f));
  // The centre comes from the true bounds, so the minimum size widens the box evenly: a model 0.8
  // wide gains 0.3 on each side.
  box.center = (d.boundsMax + d.boundsMin) * 0.5f;
  anim::Animator& animator = root.AddComponent<anim::Animator>(d.controller);

  Entity& e = AddKind(root, u);
  e.infoName = u.infoName;
  e.infoDescription = u.infoDescription;
  e.entityName = u.entityName;
  e.family = u.family;
  e.level = u.level;
  e.health = u.health;
  e.damage = u.damage;
  e.nextLevelEntityName = u.nextLevelEntityName;
  e.crowdRadius = crowdRadius;

  const float size = u.look.size;
  fx::ParticleEffect& step =
      AddEffect(runtime, root.transform(), "StepVFX", rt::Vec3(0.0f, 0.1f, -0.45f * size), rt::Vec3(-60.0f, 180.0f, 0.0f));
  opt.effects.dustTrail.ApplyTo(step, size / 1.5f);
  e.stepVFX = &step;

  // Model parts, parent before child, each with its own renderable.
  std::map<std::string, rt::Transform*> parts;
  for (const art::UnitPart& p : d.model.parts) {
    // The lookup relies on the parent having been built already; a name the map does not hold
    // gives null, and the part then hangs from the root.
    rt::Transform* parent = p.parent.empty() ? &root.transform() : parts[p.parent];
    rt::GameObject& o = runtime.CreateObject(p.name, parent ? parent : &root.transform());
    o.transform().SetLocalPosition(p.pivot);
    parts[p.name] = &o.transform();
    // The part objects exist without visuals too, since the muzzles, the guns and the body are
    // looked up among them below.
    if (opt.visuals) {
      view::Renderable& r = o.AddComponent<view::Renderable>(UnitMeshName(u.entityName, p.name));
      r.poseSource = &animator;
      r.castShadow = true;
    }
  }

  // Shot and gun effects at the muzzles, firing along the model's forward.
  std::vector<rt::Ref<fx::ParticleEffect>> shots;
  for (const art::UnitAnchor& a : d.model.anchors) {
    if (a.name != "muzzle") continue;
    // The effect becomes a child of the part that carries the anchor, so it moves with that part;
    // an anchor naming an unknown part falls back to the root.
    auto it = parts.find(a.part);
    rt::Transform* at = it != parts.end() ? it->second : &root.transform();
    fx::ParticleEffect& shot = AddEffect(runtime, *at, "Shot", a.position, rt::Vec3(0.0f));
    if (u.kind == UnitKind::Helicopter) {
      opt.effects.gunBurst.ApplyTo(shot);
    } else {
      opt.effects.tankShot.ApplyTo(shot);
      shot.gameObject().AddComponent<BulletTank>().hitParticleName = kTankHitVFX;
    }
    shots.emplace_back(&shot);
  }
  if (shots.empty() && u.kind != UnitKind::Mage) {
    // A model without muzzle anchors still shows its shots from its front.
    fx::ParticleEffect& shot =
        AddEffect(runtime, root.transform(), "Shot", rt::Vec3(0.0f, 0.5f * size, 0.5f * size), rt::Vec3(0.0f));
    if (u.kind == UnitKind::Helicopter) {
      opt.effects.gunBurst.ApplyTo(shot);
    } else {
      opt.effects.tankShot.ApplyTo(shot);
      shot.gameObject().AddComponent<BulletTank>().hitParticleName = kTankHitVFX;
    }
    shots.emplace_back(&shot);
  }
  auto& boardLook = root.AddComponent<UnitBoardLook>();
  boardLook.boardScale = d.boardScale;
  if (auto it = parts.find("body"); it != parts.end()) boardLook.model = rt::Ref<rt::Transform>(*it->second);
  boardLook.colliderCentre = box.center;
  // The bare model extent, not box.size with its minimum.
  boardLook.colliderSize = d.boundsMax - d.boundsMin;

  if (auto* tank = dynamic_cast<Tank*>(&e)) tank->particleSystems = shots;
  if (auto* heli = dynamic_cast<Helicopter*>(&e)) {
    heli->particleSystems = shots;
    auto it = parts.find("guns");
    heli->guns = it != parts.end() ? it->second : nullptr;
  }
}

void BuildCloud(rt::GameObject& root, const ParticleRecipe& recipe, float seconds) {
  recipe.ApplyTo(root.AddComponent<fx::ParticleEffect>());
  root.AddComponent<ObjectTimeDisabler>().time = seconds;
}

void BuildHit(rt::GameObject& root, const ParticleRecipe& recipe, float seconds) {
  recipe.ApplyTo(root.AddComponent<fx::ParticleEffect>());
  root.AddComponent<ObjectTimeDisabler>().time = seconds;
}

}  // namespace

// A quarter of width plus length is half their average, rounded to sixteenths and then clamped. An
// extent of 1.1 by 1.5 gives 0.65, times 16 is 10.4, rounded to 10, so 0.625; 0.3 by 0.3 ends at
// the floor of 0.25. A zero or NaN extent returns the fallback as it is, unrounded and unclamped.
float CrowdRadius(rt::Vec3 extent, float fallback) {
  const float r = (extent.x + extent.z) * 0.25f;
  if (!(r > 0.0f)) return fallback;
  return std::clamp(std::round(r * 16.0f) / 16.0f, 0.25f, kMaxUnitCrowdRadius);
}

// Used by both registration and BuildUnit, which need the same key: TankLVL1 and body give
// TankLVL1/body.
std::string UnitMeshName(const std::string& entityName, const std::string& part) { return entityName + "/" + part; }

void RegisterUnitTemplates(rt::Runtime& runtime, const UnitCatalog& catalog, const UnitTemplateOptions& options) {
  for (const UnitTemplate& u : catalog.units()) {
    auto data = std::make_shared<SharedUnitData>();
    data->unit = u;
    data->controller = ControllerFor(u);
    data->model = art::BuildUnitModel(ArtLook(u));
    // Has to run before the meshes are cleared below, or every unit would measure zero.
    ModelBounds(data->model, data->boundsMin, data->boundsMax);
    data->boardScale = BoardFitScale(data->model, u.level, options.board);
    if (options.visuals) {
      view::MeshLibrary& meshes = view::MeshLibrary::Shared();
      art::UnitLook farLook = ArtLook(u);
      farLook.detail = art::Detail::Far;
      art::UnitModel far = art::BuildUnitModel(farLook);
      for (size_t i = 0; i < data->model.parts.size(); ++i) {
        const art::UnitPart& p = data->model.parts[i];
        art::Mesh mesh = p.mesh;
        mesh.name = UnitMeshName(u.entityName, p.name);
        // This handle ties the far mesh to the full one. A part whose far twin is absent or named
        // differently keeps the full mesh alone.
        const int full = meshes.Add(std::move(mesh));
        // The same parts in the same order, so part i of one is part i of the other.
        if (i < far.parts.size() && far.parts[i].name == p.name) {
          far.parts[i].mesh.name = UnitMeshName(u.entityName, p.name + "@far");
          meshes.SetFar(full, meshes.Add(std::move(far.parts[i].mesh)));
        }
      }
    }
    // The meshes are in the library now; the recipe keeps only what it places.
    for (art::UnitPart& p : data->model.parts) p.mesh = art::Mesh{};
    // Captured by value: the shared data lives as long as the builder does, and the builder has
    // its own copy of the options after this call returns.
    runtime.RegisterTemplate(u.entityName, [data, options](rt::GameObject& root) { BuildUnit(root, *data, options); });
  }
  const float cloud = options.cloudSeconds;
  const float hit = options.hitSeconds;
  runtime.RegisterTemplate(kCloudVFX, [cloud, recipe = options.effects.mergeCloud](rt::GameObject& root) {
    BuildCloud(root, recipe, cloud);
  });
  runtime.RegisterTemplate(kTankHitVFX, [hit, recipe = options.effects.hit](rt::GameObject& root) {
    BuildHit(root, recipe, hit);
  });
}

// Repeats by hand the names RegisterUnitTemplates registers, in the same order, so a template
// added there needs its name added here.
std::vector<std::string> UnitTemplateNames(const UnitCatalog& catalog) {
  std::vector<std::string> names;
  for (const UnitTemplate& u : catalog.units()) names.push_back(u.entityName);
  names.emplace_back(kCloudVFX);
  names.emplace_back(kTankHitVFX);
  return names;
}

// Kind, family and level choose the default look, then the catalogue's size, colours and details
// overwrite it. What is not set here, such as the detail level, stays at the default;
// RegisterUnitTemplates changes that one for the far model.
art::UnitLook ArtLook(const UnitTemplate& u) {
  art::UnitLook look = art::DefaultUnitLook(ArtKind(u), u.level);
  look.size = u.look.size;
  look.primary = u.look.primaryColor;
  look.secondary = u.look.secondaryColor;
  look.accent = u.look.accentColor;
  look.details = u.look.details;
  return look;
}

}  // namespace game
