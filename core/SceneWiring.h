#pragma once
namespace game {
struct GameScene;
// Connects the board's and the battle's calls into the services of `scene`.
void WireScene(const GameScene& scene);
}  // namespace game
