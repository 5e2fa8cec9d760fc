#pragma once
// Forward declarations of this folder's types, for headers that only name them.

namespace game {
class AudioManager;
class CameraController;
class GameController;
struct GameScene;
class LevelController;
class LoadingScreen;
class ObjectPooling;
class PrefsBackend;
class SaveLoadManager;
struct SceneTuning;
}  // namespace game
