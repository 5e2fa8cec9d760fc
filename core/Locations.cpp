/*
 * Turns each row of the level table into an inactive object tree: ground, obstacles and the
 * animated board platform. Each obstacle's footprint is used twice, as a shape in the navigation
 * geometry and as a "Zone" trigger, so that path finding and squad contact agree. The geometry is
 * only collected while building; activating a location's root runs LocationNavigation::OnEnable,
 * which builds the navigation mesh from it. Meshes go into a shared library by name and are added
 * only when visuals are wanted, while navigation, triggers and the platform's animator exist
 * either way.
 */
#include "core/Locations.h"

#include <algorithm>

#include "art/BoardModels.h"
#include "art/LocationModels.h"
#include "board/UnitTemplates.h"
#include "core/SceneVisuals.h"
#include "platform/anim/Animator.h"
#include "platform/anim/SceneControllers.h"
#include "platform/nav/NavWorld.h"
#include "platform/physics/Collider.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/view/MeshLibrary.h"
#include "platform/view/Renderable.h"

namespace game {
namespace {

// Compares the text with each theme's name; a name that matches none, an empty one included, gives
// Meadow without a message.
art::LocationTheme ThemeOf(const std::string& theme) {
  for (int i = 0; i < art::kLocationThemeCount; ++i) {
    const auto t = static_cast<art::LocationTheme>(i);
    if (theme == art::LocationThemeName(t)) return t;
  }
  return art::LocationTheme::Meadow;
}

// Registers a mesh once under `name`; later locations reuse it.
void AddMesh(const std::string& name, art::Mesh mesh) {
  view::MeshLibrary& lib = view::MeshLibrary::Shared();
  // The first mesh under a name wins and a later one is dropped, even if it differs. The names are
  // built from the location's name, so two locations that share a name would also share their
  // meshes.
  if (lib.IndexOf(name) != view::MeshLibrary::kNone) return;
  mesh.name = name;
  lib.Add(std::move(mesh));
}

void AddRenderable(rt::GameObject& o, const std::string& mesh, view::RenderLayer layer, bool shadow = false) {
  auto& r = o.AddComponent<view::Renderable>(mesh);
  r.layer = layer;
  r.castShadow = shadow;
}

}  // namespace

void LocationNavigation::OnEnable() {
  // The world belongs to the runtime, not to the location, so the location enabled last is the one
  // whose mesh was built last.
  nav::NavWorld& world = nav::NavWorld::Of(runtime());
  if (!world.Build(geometry, settings)) rt::log::Error("Navigation mesh of '" + gameObject().name() + "' could not be built");
}

std::vector<BuiltLocation> BuildLocations(rt::Runtime& runtime, const LevelTable& table, const SceneTuning& tuning,
                                          rt::Transform* parent, bool visuals) {
  std::vector<BuiltLocation> out;
  for (size_t i = 0; i < table.locations.size(); ++i) {
    const LocationDef& def = table.locations[i];
    // Headless, the decoration (most of a location's triangles) is never drawn.
    const art::LocationModel model =
        art::BuildLocation(ThemeOf(def.theme), static_cast<uint32_t>(1000 + i * 17), visuals);
    rt::GameObject& root = runtime.CreateObject(def.name, parent);
    // Has to come before the component is added: on an active object OnEnable could run while the
    // geometry is still empty.
    root.SetActive(false);
    auto& navigation = root.AddComponent<LocationNavigation>();
    // The crowd sorts agents into cells of three times the largest radius:
    // sized for the agents this game has, neighbour searches stay local.
    navigation.settings.maxAgentRadius = std::max({tuning.botAgentRadius, tuning.unitAgentRadius, kMaxUnitCrowdRadius});
    const art::WalkableGeometry ground = art::GroundGeometry(model);
    // Packs the flat coordinates into points, three at a time and in order, so the triangle
    // indices copied below still fit. An incomplete last triple is left out: 7 numbers give 2
    // points.
    for (size_t v = 0; v + 2 < ground.vertices.size(); v += 3)
      navigation.geometry.vertices.emplace_back(ground.vertices[v], ground.vertices[v + 1], ground.vertices[v + 2]);
    navigation.geometry.indices = ground.triangles;

    const std::string key = "location/" + def.name;
    if (visuals) {
      AddMesh(key + "/ground", model.ground);
      // Cut into ground cells so that what is off screen is not drawn.
      const std::vector<art::Mesh> cells = SplitIntoCells(model.decor, 40.0f);
      AddRenderable(runtime.CreateObject("Ground", &root.transform()), key + "/ground", view::RenderLayer::World);
      rt::GameObject& decor = runtime.CreateObject("Decor", &root.transform());
      for (size_t c = 0; c < cells.size(); ++c) {
        const std::string mesh = key + "/decor" + std::to_string(c);
        AddMesh(mesh, cells[c]);
        AddRenderable(runtime.CreateObject("DecorCell", &decor.transform()), mesh, view::RenderLayer::World);
      }
    }
    // Navigation shapes and triggers are made with or without visuals, so a headless game meets
    // the same obstacles as a drawn one.
    for (size_t k = 0; k < model.obstacles.size(); ++k) {
      const art::Obstacle& ob = model.obstacles[k];
      const art::Footprint& f = ob.footprint;
      rt::GameObject& o = runtime.CreateObject(ob.name.empty() ? "Obstacle" : ob.name, &root.transform());
      // The object stays at the location's origin, and the footprint's centre goes into the
      // trigger and the navigation shape instead. Moving this object later would carry its mesh
      // and trigger along but leave the navigation shape behind.
      o.transform().SetLocalPosition(rt::Vec3(0.0f));
      // Squads turn away from what they touch here.
      o.SetTag("Zone");
      if (f.shape == art::Footprint::Shape::Box) {
        // The footprint's centre lies at its foot, so the box is raised by half its height: at
        // height 3 the middle is 1.5 up and the half extent is 1.5. The y of halfExtents is depth
        // along z.
        navigation.geometry.boxes.push_back(nav::NavBox{f.centre + rt::Vec3(0, f.height * 0.5f, 0),
                                                        rt::Vec3(f.halfExtents.x, f.height * 0.5f, f.halfExtents.y),
                                                        f.yawDegrees});
        rt::GameObject& trigger = runtime.CreateObject("ZoneTrigger", &o.transform());
        trigger.SetTag("Zone");
        trigger.transform().SetLocalPosition(f.centre + rt::Vec3(0, f.height * 0.5f, 0));
        trigger.transform().SetLocalRotation(rt::Euler({0, f.yawDegrees, 0}));
        auto& box = trigger.AddComponent<phys::BoxCollider>();
        // The collider takes full sizes where the navigation box takes halves: half extents of 2
        // and 1 with height 3 give 4 x 3 x 2.
        box.size = rt::Vec3(f.halfExtents.x * 2.0f, f.height, f.halfExtents.y * 2.0f);
        box.isTrigger = true;
      } else {
        navigation.geometry.cylinders.push_back(
            nav::NavCylinder{f.centre + rt::Vec3(0, f.height * 0.5f, 0), f.radius, f.height * 0.5f});
        rt::GameObject& trigger = runtime.CreateObject("ZoneTrigger", &o.transform());
        trigger.SetTag("Zone");
        trigger.transform().SetLocalPosition(f.centre + rt::Vec3(0, f.height * 0.5f, 0));
        auto& sphere = trigger.AddComponent<phys::SphereCollider>();
        // The sphere shares the cylinder's middle and radius, so the two are equally wide at half
        // height; above and below that the sphere narrows.
        sphere.radius = f.radius;
        sphere.isTrigger = true;
      }
      if (visuals) {
        const std::string mesh = key + "/obstacle" + std::to_string(k);
        AddMesh(mesh, ob.mesh);
        AddRenderable(o, mesh, view::RenderLayer::World, true);
      }
    }

    // The board's platform belongs to the location and is animated by it.
    rt::GameObject& platform = runtime.CreateObject("Platform", &root.transform());
    // Sunk so that its top sits just above the ground (which would hide it),
  // where the units stand on the navigation mesh; the slot tiles (0.04 thick)
  // lie above it.
  art::BoardLayout platformLayout;
  // With a platform 0.5 high the origin goes 0.48 below the board's centre, which leaves the top
  // 0.02 above it. This sets a world position, unlike the local ones of the obstacles.
  platform.transform().SetPosition(tuning.boardCenter - rt::Vec3(0.0f, platformLayout.height - 0.02f, 0.0f));
    auto& anim = platform.AddComponent<anim::Animator>();
    anim.SetController(anim::PlatformController());
    if (visuals) {
      platformLayout.pitch = tuning.slotSpacing;
      // One name serves all locations, so only the first platform mesh is registered and the rest
      // reuse it.
      AddMesh("board/platform", art::BuildBoardPlatform(platformLayout));
      auto& r = platform.AddComponent<view::Renderable>("board/platform");
      r.layer = view::RenderLayer::Board;
      r.poseSource = rt::Ref<anim::Animator>(anim);
    }
    // One entry per table row in the table's order, so an index into the table also fits this
    // list. The pointers do not own their objects.
    out.push_back(BuiltLocation{&root, &anim});
  }
  return out;
}

}  // namespace game
