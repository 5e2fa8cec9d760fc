#pragma once
// Forward declarations of this folder's types, for headers that only name them.

namespace app {
struct BattleReport;
class GameHost;
class GameView;
class WindowInput;
}  // namespace app
