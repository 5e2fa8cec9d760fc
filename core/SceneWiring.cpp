/*
 * Connects the board's hooks to the scene's services by storing a function for each call the board
 * makes. The functions find their service when they run, not when they are set.
 */
#include "core/SceneWiring.h"

#include "board/BoardHooks.h"
#include "core/GameController.h"
#include "core/GameScene.h"
#include "core/SaveLoadManager.h"
#include "core/ScenePointer.h"
#include "platform/runtime/Runtime.h"

namespace game {

// The scene must have its game controller by now, as the runtime is taken from it unchecked. The
// pointer hook keeps that runtime's address and must not run after it is gone.
void WireScene(const GameScene& scene) {
  rt::Runtime* runtime = &scene.gameController->runtime();
  BoardHooks& b = Hooks();
  b.saveData = [] { SaveLoadManager::Instante()->SaveData(); };
  b.spawnFlyCoin = [](Entity& e) { GameController::Instante()->SpawnFlyCoin(e); };
  b.savedEntities = [] {
    std::vector<std::pair<std::string, int>> out;
    for (const auto& e : SaveLoadManager::Instante()->saveData.allEntity) out.emplace_back(e.entityName, e.indexInMerge);
    return out;
  };
  b.pointerScreenPosition = [runtime] { return ScenePointer::Of(*runtime).position(); };
}

}  // namespace game
