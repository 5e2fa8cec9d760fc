#pragma once
namespace game {
struct GameScene;
// Connects the board's calls into the game services of `scene` (saving,
// coins, the saved board, the pointer); the interface wires its own.
void WireScene(const GameScene& scene);
}  // namespace game
