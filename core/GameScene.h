#pragma once
// The game scene, assembled in one place from the content files: every service
// object, the board and its 16 slots, the player's squad, the arena circle,
// the locations, the camera rig, the interface and the pool's entries. The
// window, the headless tools and the tests all build this same scene.
#include <memory>
#include <string>

#include "battle/Fwd.h"
#include "board/Fwd.h"
#include "board/ParticleRecipes.h"
#include "board/UnitCatalog.h"
#include "core/Content.h"
#include "core/Fwd.h"
#include "platform/runtime/Fwd.h"
#include "platform/runtime/SceneLoader.h"
#include "ui/Fwd.h"

namespace game {

struct GameContent {
  UnitCatalog units;
  LevelTable levels;
  SceneTuning tuning;
  EffectRecipes effects;
};
// Reads and validates units.json, levels.json, scene.json and effects.json; throws
// ContentError naming the file, the entry and the problem.
std::shared_ptr<const GameContent> LoadGameContent(const std::string& contentDir);

struct GameSceneOptions {
  int screenWidth = 1080;
  int screenHeight = 1920;
  bool visuals = true;  // meshes and sprites for the renderer
};

// What tests and tools reach into after the scene is built.
struct GameScene {
  rt::GameObject* root = nullptr;
  GameController* gameController = nullptr;
  LevelController* levelController = nullptr;
  SaveLoadManager* saveLoadManager = nullptr;
  MergeGrid* mergeGrid = nullptr;
  UIController* ui = nullptr;
  CameraController* cameraController = nullptr;
  AudioManager* audioManager = nullptr;
  ObjectPooling* pool = nullptr;
  PlayerZone* playerZone = nullptr;
  CircleZone* circleZone = nullptr;
  std::shared_ptr<BuiltInterface> interface;  // the controls, for tools and tests that press them
};

inline constexpr const char* kGameSceneName = "Game";
inline constexpr const char* kLoadingSceneName = "Loading";

// The game scene's build as steps for background loading. `out` is filled
// when the scene activates.
rt::SceneBuild MakeGameSceneBuild(rt::Runtime& runtime, std::shared_ptr<const GameContent> content,
                                  GameSceneOptions options, std::shared_ptr<GameScene> out);
// Builds and activates the game scene at once (headless tools, tests).
GameScene BuildGameScene(rt::Runtime& runtime, std::shared_ptr<const GameContent> content,
                         GameSceneOptions options = {});
// The loading scene: the intro, the progress text and the start-up component.
void BuildLoadingScene(rt::Runtime& runtime, GameSceneOptions options);
// Registers both scenes with the scene loader.
void RegisterScenes(std::shared_ptr<const GameContent> content, GameSceneOptions options,
                    std::shared_ptr<GameScene> out);

}  // namespace game
