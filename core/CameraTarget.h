#pragma once

namespace game {

// The four views of the game.
enum class CameraTarget { MergeGrid = 0, PlayerZone = 1, Battle = 2, EntityMiddle = 3 };

}  // namespace game
