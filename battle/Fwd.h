#pragma once
// Forward declarations of this folder's types, for headers that only name them.

namespace game {
class CircleZone;
class EntityZone;
class EntityZoneTargetIndicator;
class PlayerZone;
}  // namespace game
