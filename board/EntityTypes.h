#pragma once
// A unit's type and behaviour states. The units themselves, with their names,
// are the catalogue's (board/UnitCatalog.h, content/units.json).
#include <cstdint>
#include <optional>
#include <string_view>

namespace game {

enum class EntityType : int32_t { Tank = 0, Helicopter = 1 };

enum class AnimationState : int32_t { Idle = 0, Move = 1, Attack = 2, MergeIdle = 3, Death = 4 };

// The enumerator's name exactly.
std::string_view ToString(EntityType type);
std::string_view ToString(AnimationState state);

// Exact, case-sensitive; empty for a text that names no enumerator.
std::optional<EntityType> EntityTypeFromString(std::string_view text);
std::optional<AnimationState> AnimationStateFromString(std::string_view text);

}  // namespace game
