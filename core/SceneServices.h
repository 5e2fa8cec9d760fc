#pragma once

#include "core/Fwd.h"
#include "platform/runtime/Fwd.h"
// The scene's side of what the board and the battle ask of the rest of the
// game: one object that implements their interfaces (board/BoardServices.h,
// battle/BattleServices.h) over the scene's services, set on the runtime.

namespace game {
// Sets the scene's implementation on `runtime`, replacing an earlier scene's.
// Call once the services, the squads and the interface of `scene` are built.
void ProvideSceneServices(rt::Runtime& runtime, const GameScene& scene);
}  // namespace game
