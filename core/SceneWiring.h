#pragma once
namespace game {
struct GameScene;
// Connects the board's calls into the services of `scene`.
void WireScene(const GameScene& scene);
}  // namespace game
