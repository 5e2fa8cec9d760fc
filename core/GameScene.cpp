// Sections: Builder, one step per part of the scene (templates, root,
// locations, board, camera rig, squads, audio, interface, services,
// activation, pool warm-up) - loading the content - BuildGameScene.
#include "core/GameScene.h"

#include <cmath>

#include "art/BoardModels.h"
#include "art/Clips.h"
#include "battle/BattleBuild.h"
#include "battle/CircleZone.h"
#include "battle/PlayerZone.h"
#include "board/MergeGrid.h"
#include "board/MergeSlot.h"
#include "board/UnitTemplates.h"
#include "core/AudioManager.h"
#include "core/CameraController.h"
#include "core/GameController.h"
#include "core/GameSounds.h"
#include "core/LevelController.h"
#include "core/LoadingScreen.h"
#include "core/Locations.h"
#include "core/ObjectPooling.h"
#include "core/SaveLoadManager.h"
#include "core/SceneVisuals.h"
#include "core/SceneServices.h"
#include "platform/anim/Animator.h"
#include "platform/anim/SceneControllers.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Collider.h"
#include "platform/runtime/DetMath.h"
#include "platform/runtime/Runtime.h"
#include "platform/view/Camera.h"
#include "platform/view/CameraRig.h"
#include "platform/view/MeshLibrary.h"
#include "platform/view/Renderable.h"
#include "platform/view/VirtualCamera.h"
#include "ui/InterfaceBuild.h"
#include "ui/UIController.h"

namespace game {
namespace {

// A name the library does not know gives an empty clip instead of an error, so a missing sound
// leaves the scene silent there but still builds.
audio::AudioClip Clip(const art::ClipLibrary& clips, std::string_view name) {
  auto data = clips.Get(name);
  return data ? audio::AudioClip(data) : audio::AudioClip();
}

const art::ClipLibrary& Clips() { return SharedClips(); }

// Everything the steps share while the scene is put together.
struct Builder {
  // The builder keeps its own share of the content and a copy of the options, because the steps
  // may run long after the caller that made them has returned.
  Builder(rt::Runtime& r, std::shared_ptr<const GameContent> c, GameSceneOptions o)
      : runtime(r), content(std::move(c)), options(o) {}

  // Held by reference: the runtime has to outlive the builder and each build step that captures
  // it.
  rt::Runtime& runtime;
  std::shared_ptr<const GameContent> content;
  GameSceneOptions options;
  // These pointers are null until the step that fills them has run, and later steps use them
  // without checking. A new step therefore has to go after those whose results it reads.
  rt::GameObject* root = nullptr;
  rt::GameObject* services = nullptr;
  rt::GameObject* pool = nullptr;
  GameScene scene;
  std::vector<BuiltLocation> locations;
  rt::GameObject* board = nullptr;
  view::Camera* camera = nullptr;
  rt::Transform* battleAnchor = nullptr;
  rt::Transform* entityMiddleAnchor = nullptr;
  // The index is the camera's role in each step: 0 the board, 1 the player's squad, 2 the battle,
  // 3 the middle of the units.
  view::VirtualCamera* vcams[4] = {};
  anim::Animator* rigAnim = nullptr;
  // By index: 0 music, 1 sound effects, 2 ambience. Services hands them to the audio manager in
  // this order.
  audio::AudioSource* sources[3] = {};

  const SceneTuning& tuning() const { return content->tuning; }
  // The catalogue, sharing the content's lifetime: the scene's parts outlive this build.
  std::shared_ptr<const UnitCatalog> Units() const { return {content, &content->units}; }

  // Registers by name what the pool later makes instances of, so this has to run before the scene
  // wakes. Without visuals the unit and battle templates are still registered, and just the battle
  // meshes are left out.
  void Templates() {
    UnitTemplateOptions unitOptions;
    unitOptions.agentRadius = tuning().unitAgentRadius;
    unitOptions.agentAcceleration = tuning().unitAgentAcceleration;
    unitOptions.agentAngularSpeed = tuning().unitAgentAngularSpeed;
    unitOptions.cloudSeconds = tuning().cloudSeconds;
    unitOptions.hitSeconds = tuning().hitSeconds;
    unitOptions.visuals = options.visuals;
    unitOptions.effects = content->effects;
    {
      // The board camera's pitch, from its framing.
      const CameraFraming& cam = tuning().mergeGridCamera;
      // The pitch is the angle of the view line below the horizontal. The y difference is negated
      // so that looking down is positive: a camera 10 above its target and 10 away along the
      // ground gives Atan2(10, 10), which is 45 degrees.
      const rt::Vec3 d = cam.lookAt - cam.position;
      unitOptions.board.pitchDegrees = glm::degrees(rt::det::Atan2(-d.y, std::sqrt(d.x * d.x + d.z * d.z)));
      unitOptions.board.tileSize = art::BoardLayout{}.tileSize;
    }
    RegisterUnitTemplates(runtime, content->units, unitOptions);
    RegisterBattleTemplates(runtime, tuning());
    if (options.visuals) RegisterBattleMeshes();
  }

  void Root() {
    // Built inactive so that nothing wakes before the whole scene is configured.
    root = &runtime.CreateObject("GameScene");
    root->SetActive(false);
    // Services and Pool hang under the root like the rest of the scene, so the single SetActive in
    // Activate wakes everything together.
    services = &runtime.CreateObject("Services", &root->transform());
    pool = &runtime.CreateObject("Pool", &root->transform());
  }

  // The results are looked up later by the location's index in the content's table, so they have
  // to stay in that table's order.
  void Locations() {
    rt::GameObject& holder = runtime.CreateObject("Locations", &root->transform());
    locations = BuildLocations(runtime, content->levels, tuning(), &holder.transform(), options.visuals);
  }

  void Board() {
    board = &runtime.CreateObject("MergeGrid", &root->transform());
    if (options.visuals) {
      art::Mesh tile = art::BuildSlotTile();
      tile.name = "board/slot";
      // The mesh library is shared, so an earlier build may already have put the tile there.
      // Adding it just when the name is absent keeps a second scene from registering it twice.
      if (view::MeshLibrary::Shared().IndexOf(tile.name) == view::MeshLibrary::kNone)
        view::MeshLibrary::Shared().Add(std::move(tile));
    }
    // Slots count from 1, not 0, and the number serves both as the object's name and as the
    // argument of SlotPosition.
    for (int n = 1; n <= MergeGrid::kSlotCount; ++n) {
      rt::GameObject& slot = runtime.CreateObject(std::to_string(n), &board->transform());
      slot.SetTag("MergeGrid");
      slot.transform().SetPosition(tuning().SlotPosition(n));
      auto& collider = slot.AddComponent<phys::BoxCollider>();
      // The box is nine tenths of the spacing wide, which leaves a gap between neighbours: with a
      // spacing of 2 each box is 1.8 wide. A ray through a gap reaches the ground collider below
      // and so finds no slot.
      collider.size = rt::Vec3(tuning().slotSpacing * 0.9f, 0.2f, tuning().slotSpacing * 0.9f);
      auto& r = slot.AddComponent<view::Renderable>("board/slot");
      r.layer = view::RenderLayer::Board;
      // The renderable is added in a headless build too and just hidden, so the slot has the same
      // components either way.
      r.visible = options.visuals;
      auto& s = slot.AddComponent<MergeSlot>();
      s.defaultSlot = "slot_default";
      s.dottedSlot = "slot_dotted";
    }
    // The ground around the board catches the drag ray, so a unit carried past
    // the board's edge keeps following the finger instead of stopping there.
    // It lies just under the slots' colliders and carries no slot tag: a drop
    // on it finds no slot and sends the unit home. It is part of the board and
    // goes away with it in battle.
    rt::GameObject& ground = runtime.CreateObject("DragGround", &board->transform());
    const rt::Vec3 c = tuning().boardCenter;
    // The box is 0.2 thick and centred 0.35 below the slot height, so its top face lies 0.25 below
    // it and a ray from above meets a slot's box first.
    ground.transform().SetPosition(rt::Vec3(c.x, tuning().slotHeight - 0.35f, c.z));
    ground.AddComponent<phys::BoxCollider>().size = rt::Vec3(240.0f, 0.2f, 240.0f);
  }

  // Makes the one real camera and the four virtual ones it can be driven by. Which view shows is a
  // matter of the virtual cameras' priorities, and blendTime sets how long a change between them
  // takes.
  void CameraRig() {
    rt::GameObject& cam = runtime.CreateObject("Main Camera", &root->transform());
    cam.SetTag("MainCamera");
    camera = &cam.AddComponent<view::Camera>();
    camera->fieldOfView = tuning().cameraFov;
    camera->SetScreenSize(options.screenWidth, options.screenHeight);
    auto& rig = cam.AddComponent<view::CameraRig>();
    rig.blendTime = tuning().blendSeconds;
    rigAnim = &cam.AddComponent<anim::Animator>();
    rigAnim->SetController(anim::CameraRigController());

    battleAnchor = &runtime.CreateObject("BattleAnchor", &root->transform()).transform();
    entityMiddleAnchor = &runtime.CreateObject("EntityMiddleAnchor", &root->transform()).transform();
    // The order of the names fixes the indices of vcams. Squads and Services address the cameras
    // by number, so a change of order here has to be repeated there.
    const char* names[4] = {"MergeGridCamera", "PlayerZoneCamera", "BattleCamera", "EntityMiddleCamera"};
    for (int i = 0; i < 4; ++i) {
      rt::GameObject& o = runtime.CreateObject(names[i], &root->transform());
      vcams[i] = &o.AddComponent<view::VirtualCamera>();
      vcams[i]->fieldOfView = tuning().cameraFov;
      // All four start idle and the board camera alone is raised below, so the game opens on the
      // board.
      vcams[i]->SetPriority(CameraController::kIdlePriority);
    }
    const CameraFraming& mg = tuning().mergeGridCamera;
    vcams[0]->transform().SetPosition(mg.position);
    // The board never moves, so its camera looks at a fixed point and follows nothing. It also
    // replaces the common field of view with that of its own framing.
    vcams[0]->lookAtPoint = mg.lookAt;
    vcams[0]->fieldOfView = mg.fov;
    vcams[0]->SetPriority(CameraController::kActivePriority);
    // Only the offset can be set here. The squad this camera follows does not exist yet, and
    // Squads fills in the target.
    vcams[1]->SetFollowOffset(tuning().playerZoneMinCameraOffset);
    // The battle and middle cameras follow bare anchors rather than units. The game controller
    // receives the same two anchors in Services, so moving an anchor is enough to move the view.
    vcams[2]->follow = rt::Ref<rt::Transform>(*battleAnchor);
    vcams[2]->lookAt = rt::Ref<rt::Transform>(*battleAnchor);
    vcams[2]->SetFollowOffset(tuning().battleOffset);
    vcams[3]->follow = rt::Ref<rt::Transform>(*entityMiddleAnchor);
    vcams[3]->lookAt = rt::Ref<rt::Transform>(*entityMiddleAnchor);
    vcams[3]->SetFollowOffset(tuning().entityMiddleOffset);
  }

  // Runs after CameraRig because it completes the second virtual camera, giving it the squad's
  // transform to follow and look at.
  void Squads() {
    scene.playerZone = &BuildPlayerZone(runtime, tuning(), &root->transform());
    vcams[1]->follow = rt::Ref<rt::Transform>(scene.playerZone->transform());
    vcams[1]->lookAt = rt::Ref<rt::Transform>(scene.playerZone->transform());
    scene.circleZone = &BuildCircleZone(runtime, &root->transform());
  }

  void Audio() {
    const char* names[3] = {"MusicSource", "SoundSource", "AmbienceSource"};
    for (int i = 0; i < 3; ++i)
      sources[i] = &runtime.CreateObject(names[i], &root->transform()).AddComponent<audio::AudioSource>();
    // Music alone is set to loop here. The sound source plays one-shot effects, which PlaySfx
    // starts on it.
    sources[0]->SetLoop(true);
  }

  // Has to come before Services, which reads the interface's list of pooled templates. The built
  // interface is held by a shared pointer, so copies of the scene record refer to the same
  // controls.
  void Interface() {
    InterfaceOptions io;
    io.parent = &root->transform();
    io.screenSize = rt::Vec2(static_cast<float>(options.screenWidth), static_cast<float>(options.screenHeight));
    io.units = Units();
    scene.interface = std::make_shared<BuiltInterface>(BuildInterface(runtime, tuning(), io));
    scene.ui = scene.interface->ui;
  }

  // Adds the service components and then connects them to what the earlier steps built. The root
  // is still inactive, so fields can be filled after AddComponent and are complete when the
  // components start.
  void Services() {
    const SceneTuning& t = tuning();
    // Component order is creation order, and so the order of first-frame calls:
    // the save is read first, the game controller takes the balance before the
    // level controller refreshes the top panel.
    scene.saveLoadManager = &services->AddComponent<SaveLoadManager>();
    scene.pool = &services->AddComponent<ObjectPooling>();
    scene.gameController = &services->AddComponent<GameController>();
    scene.levelController = &services->AddComponent<LevelController>();
    scene.mergeGrid = &services->AddComponent<MergeGrid>();
    services->AddComponent<BoardFit>();
    scene.cameraController = &services->AddComponent<CameraController>();
    scene.audioManager = &services->AddComponent<AudioManager>();

    ObjectPooling& p = *scene.pool;
    p.objectParent = rt::Ref<rt::Transform>(pool->transform());
    // Every unit of the catalogue gets an entry, because LevelController asks the pool for units
    // by the names in the level table, and those names are checked against this same catalogue on
    // loading.
    for (const std::string& name : UnitTemplateNames(content->units)) p.objectToPool.push_back({name, name, {}});
    for (const char* name : {kBotZoneTemplate, kPlayerIndicatorTemplate, kEnemyIndicatorTemplate})
      p.objectToPool.push_back({name, name, {}});
    for (const std::string& name : scene.interface->pooledTemplates) p.objectToPool.push_back({name, name, {}});

    GameController& gc = *scene.gameController;
    gc.DebugMode = t.DebugMode;
    gc.units = Units();
    gc.mergeGrid = rt::Ref<MergeGrid>(scene.mergeGrid);
    gc.playerZone = rt::Ref<PlayerZone>(scene.playerZone);
    gc.circleZone = rt::Ref<CircleZone>(scene.circleZone);
    gc.battleAnchor = rt::Ref<rt::Transform>(*battleAnchor);
    gc.entityMiddleAnchor = rt::Ref<rt::Transform>(*entityMiddleAnchor);

    LevelController& lc = *scene.levelController;
    const art::ClipLibrary& clips = Clips();
    // Turns each level definition into the controller's runtime form. The location named by a
    // level must be in the location table, since its index is used directly for both the built
    // location and its music.
    for (const LevelDef& def : content->levels.levels) {
      const int li = content->levels.LocationIndex(def.location);
      LevelData level;
      level.location = rt::Ref<rt::GameObject>(locations[static_cast<size_t>(li)].root);
      level.platformAnim = rt::Ref<anim::Animator>(locations[static_cast<size_t>(li)].platformAnim);
      level.locationMusic = Clip(clips, content->levels.locations[static_cast<size_t>(li)].music);
      level.statsMultiplier = def.statsMultiplier;
      // One entry per enemy squad: LoadLevel later takes one squad object from the pool for each,
      // so a level with three entries meets the player with up to three squads.
      for (const auto& squad : def.squads) {
        BotZoneData bot;
        bot.allEntity = squad;
        level.allBots.push_back(std::move(bot));
      }
      // The order of the table is kept, because a saved level number n means allLevels[n - 1].
      lc.allLevels.push_back(std::move(level));
    }

    scene.mergeGrid->allGrid = rt::Ref<rt::GameObject>(board);

    CameraController& cc = *scene.cameraController;
    cc.changeOffsetSpeed = t.changeOffsetSpeed;
    cc.mergeGridVirtualCamera = rt::Ref<view::VirtualCamera>(vcams[0]);
    cc.playerZoneVirtualCamera = rt::Ref<view::VirtualCamera>(vcams[1]);
    cc.battleVirtualCamera = rt::Ref<view::VirtualCamera>(vcams[2]);
    cc.entityMiddleVirtualCamera = rt::Ref<view::VirtualCamera>(vcams[3]);
    cc.cameraRigAnim = rt::Ref<anim::Animator>(rigAnim);
    // The minimum is the same offset the squad camera was given in CameraRig, so the controller
    // starts from the view already set.
    cc.playerZoneMinCameraOffset = t.playerZoneMinCameraOffset;
    cc.playerZoneMaxCameraOffset = t.playerZoneMaxCameraOffset;

    AudioManager& am = *scene.audioManager;
    am.musicSource = rt::Ref<audio::AudioSource>(sources[0]);
    am.soundSource = rt::Ref<audio::AudioSource>(sources[1]);
    am.ambienceSource = rt::Ref<audio::AudioSource>(sources[2]);
    // A clip that is not found still takes its place in the list as an empty one, so positions
    // stay in step with kAmbienceClips.
    for (std::string_view name : art::kAmbienceClips) am.ambienceSounds.push_back(Clip(clips, name));

    // Comes last in the step, when the service pointers of the scene record are all filled. The
    // record's root is still null here and is set in Activate.
    ProvideSceneServices(runtime, scene);
  }

  // Wakes the scene first and warms the pool last, since warming asks the live pool for objects.
  // Nothing may be left to configure by the time this runs.
  void Activate() {
    scene.root = root;
    root->SetActive(true);
    AddSceneVisuals(runtime, scene, options.visuals);
    WarmPool();
  }

  // The pool makes one instance per entry at creation; the effects and coins a
  // battle shows many of at once are made here, so that a running battle does
  // not create them (and touch the heap) at its first busy moment.
  void WarmPool() {
    constexpr int kBusyEffects = 24;
    // All 24 are taken before any is put back. Returned one at a time, the same free object could
    // be handed out again on each turn and the pool would not grow.
    for (const char* name : {kTankHitVFX, kFlyCoinTemplate}) {
      std::vector<rt::GameObject*> taken;
      for (int i = 0; i < kBusyEffects; ++i)
        if (rt::GameObject* o = scene.pool->GetObject(name, true)) taken.push_back(o);
      // Objects are put away by being made inactive, not destroyed, as LevelController does with
      // its squads.
      for (rt::GameObject* o : taken) {
        o->transform().SetParent(&pool->transform(), false);
        o->SetActive(false);
      }
    }
    // Room for 64 coins at once, so that adding to the list during a battle does not allocate
    // until that number is passed.
    scene.ui->allCoinsInScreen.reserve(64);
  }
};

}  // namespace

std::shared_ptr<const GameContent> LoadGameContent(const std::string& contentDir) {
  auto content = std::make_shared<GameContent>();
  std::string error;
  // The catalogue reports failure through a return value and a message. It is turned into an
  // exception here, so callers have a single kind of failure to handle.
  if (!content->units.LoadFile(contentDir + "/units.json", error)) throw ContentError(error);
  const UnitCatalog& units = content->units;
  // Needs the units loaded first: the lambda lets the level table check each unit name against the
  // catalogue while it is read.
  content->levels =
      LoadLevelTable(contentDir + "/levels.json", [&units](std::string_view n) { return units.Find(n) != nullptr; });
  content->tuning = LoadSceneTuning(contentDir + "/scene.json");
  content->effects = LoadEffectRecipes(contentDir + "/effects.json");
  return content;
}

// Nothing is built here; the closures share one builder, which lives as long as the build or a
// copy of its steps. Each step is to run once, in order, followed by activate.
rt::SceneBuild MakeGameSceneBuild(rt::Runtime& runtime, std::shared_ptr<const GameContent> content,
                                  GameSceneOptions options, std::shared_ptr<GameScene> out) {
  auto b = std::make_shared<Builder>(runtime, std::move(content), options);
  rt::SceneBuild build;
  // The order carries the dependencies: Root before everything that hangs under it, CameraRig
  // before Squads, and Locations, Board, Audio and Interface before Services. The clip library is
  // touched first so that setting it up is a step of its own.
  build.steps = {[b] { (void)Clips(); },  [b] { b->Templates(); }, [b] { b->Root(); },
                 [b] { b->Locations(); }, [b] { b->Board(); },     [b] { b->CameraRig(); },
                 [b] { b->Squads(); },    [b] { b->Audio(); },     [b] { b->Interface(); },
                 [b] { b->Services(); }};
  // The record is handed over only after activation, so a caller that looks into `out` earlier
  // sees null pointers. A null `out` is allowed and means nobody wants the record.
  build.activate = [b, out] {
    b->Activate();
    if (out) *out = b->scene;
  };
  return build;
}

GameScene BuildGameScene(rt::Runtime& runtime, std::shared_ptr<const GameContent> content, GameSceneOptions options) {
  auto out = std::make_shared<GameScene>();
  rt::SceneBuild build = MakeGameSceneBuild(runtime, std::move(content), options, out);
  // Runs the background loader's steps back to back, so a scene built at once goes through the
  // same code in the same order.
  for (auto& step : build.steps) step();
  build.activate();
  return *out;
}

void RegisterScenes(std::shared_ptr<const GameContent> content, GameSceneOptions options,
                    std::shared_ptr<GameScene> out) {
  // The captures are copies of shared pointers, so each load of the scene builds from the same
  // content. Each activation also overwrites the one `out` record, replacing the pointers of the
  // scene before it.
  rt::SceneLoader::Register(kGameSceneName, [content, options, out](rt::Runtime& runtime) {
    return MakeGameSceneBuild(runtime, content, options, out);
  });
  rt::SceneLoader::Register(kLoadingSceneName, [options](rt::Runtime& runtime) {
    rt::SceneBuild build;
    // The loading scene has no steps, just an activation, so it has nothing to wait for before it
    // appears.
    build.activate = [&runtime, options] { BuildLoadingScene(runtime, options); };
    return build;
  });
}

}  // namespace game
