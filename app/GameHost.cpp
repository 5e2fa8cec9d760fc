/*
 * Assembles a playable game around one runtime and lets callers drive it by frames and pointer
 * events. The constructor settles the data directory first, then content, settings and services,
 * and builds or loads the scene last. The stepping and pointer methods forward to the runtime and
 * its ScenePointer, so input and time act on the same game. OpenHost is the entry point that turns
 * a constructor's exception into a printed message and a null pointer.
 */
#include "app/GameHost.h"

#include <iostream>
#include <stdexcept>

#include "app/BakedNavMeshes.h"

#include "core/Prefs.h"
#include "core/SaveLoadManager.h"
#include "core/ScenePointer.h"
#include "core/StoredPrefs.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneLoader.h"
#include "platform/services/Analytics.h"
#include "platform/services/DataDirectory.h"
#include "platform/services/InputAxes.h"
#include "platform/services/Vibration.h"
#include "platform/store/DataDir.h"
#include "platform/store/DataDirLock.h"

namespace app {

// Throws when the data directory can't be prepared or is in use. In memory-only mode dataDir_
// stays empty, which also tells CheckBoardAndSave that there is no save to read.
GameHost::GameHost(const HostOptions& options)
    : dataDir_(options.memoryOnly ? std::string()
               : options.dataDir.empty() ? services::DefaultDataDirectory() : options.dataDir),
      runtime_(std::make_unique<rt::Runtime>(options.seed)),
      scene_(std::make_shared<game::GameScene>()) {
  rt::log::SetQuiet(options.quiet);
  if (!options.memoryOnly) {
    // Refused before anything is read: a game that could not keep its
    // progress, or that shares its directory with another game, must not start.
    if (auto made = store::EnsureDataDir(dataDir_); !made.ok) throw std::runtime_error(made.error);
    store::DataDirLock::Status status{};
    std::string error;
    lock_ = store::DataDirLock::Take(dataDir_, status, error);
    // Only a directory held by another game stops the start. If the lock can't be taken for
    // another reason, the game warns and goes on without it.
    if (status == store::DataDirLock::Status::Busy) throw std::runtime_error(error);
    if (!lock_) rt::log::Warn(error + "; playing without the lock");
  }
  // Must precede the load below, which asks ContentDirectory for the path.
  if (!options.contentDir.empty()) game::SetContentDirectory(options.contentDir);
  RegisterBakedNavMeshes();
  content_ = game::LoadGameContent(game::ContentDirectory());
  const auto& content = content_;
  if (options.memoryOnly) {
    prefs_ = std::make_unique<game::MemoryPrefs>();
  } else {
    prefs_ = std::make_unique<game::StoredPrefs>(dataDir_);
    services::Analytics::Of(*runtime_).SetOutputFile(store::DataFilePath(dataDir_, "analytics.jsonl"));
  }
  // The runtime is given a reference to the store, not ownership, so prefs_ has to stay alive as
  // long as the runtime does.
  game::Prefs::Of(*runtime_).Use(*prefs_);
  // The setting is looked up whenever the gate is asked, so a change applies without setting the
  // gate again. With nothing stored, the default 0 keeps the gate closed.
  services::Vibration::Of(*runtime_).SetGate(
      [runtime = runtime_.get()] { return game::Prefs::Of(*runtime).GetInt(game::prefkey::kVibration, 0) != 0; });
  game::SaveLoadManager::SetDataDirectory(*runtime_, dataDir_);

  game::GameSceneOptions sceneOptions;
  sceneOptions.screenWidth = options.width;
  sceneOptions.screenHeight = options.height;
  sceneOptions.visuals = options.visuals;
  // On this path the constructor doesn't build the scene itself: the shared scene_ object goes to
  // RegisterScenes and the loading scene is started. Otherwise the scene is complete on return.
  if (options.loadingScene) {
    game::RegisterScenes(content, sceneOptions, scene_);
    rt::SceneLoader::Load(*runtime_, game::kLoadingSceneName);
  } else {
    *scene_ = game::BuildGameScene(*runtime_, content, sceneOptions);
  }
}

GameHost::~GameHost() {
  runtime_.reset();  // before the settings store it reads
}

void GameHost::Step(int frames) { runtime_->RunFrames(frames); }
void GameHost::StepSeconds(float seconds) { runtime_->RunSeconds(seconds); }
void GameHost::Frame(float realSeconds) { runtime_->Frame(realSeconds); }

void GameHost::PointerDown(float x, float y) { game::ScenePointer::Of(*runtime_).Down(rt::Vec2(x, y)); }
void GameHost::PointerMove(float x, float y) { game::ScenePointer::Of(*runtime_).Move(rt::Vec2(x, y)); }
void GameHost::PointerUp(float x, float y) { game::ScenePointer::Of(*runtime_).Up(rt::Vec2(x, y)); }

// A frame runs between press and release so that the game sees them as separate events, and
// another lets it react to the release. A tap thus advances the game by two frames.
void GameHost::Tap(float x, float y) {
  PointerDown(x, y);
  Step(1);
  PointerUp(x, y);
  Step(1);
}

// Callers must test for null; the reason has already been printed by then.
std::unique_ptr<GameHost> OpenHost(const HostOptions& options) {
  try {
    return std::make_unique<GameHost>(options);
  } catch (const std::exception& e) {
    std::cerr << "rotortread: " << e.what() << '\n';
    return nullptr;
  }
}

}  // namespace app
