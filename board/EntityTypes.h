#pragma once
// Unit names, families and behaviour states. The numeric values are stored in
// the level table, so their order never changes.
#include <cstdint>
#include <optional>
#include <string_view>

namespace game {

enum class EntityNames : int32_t {
  TankLVL1 = 0, TankLVL2, TankLVL3, TankLVL4, TankLVL5,
  TankLVL6, TankLVL7, TankLVL8, TankLVL9, TankLVL10,
  HelicopterLVL1 = 10, HelicopterLVL2, HelicopterLVL3, HelicopterLVL4, HelicopterLVL5,
  HelicopterLVL6, HelicopterLVL7, HelicopterLVL8, HelicopterLVL9, HelicopterLVL10,
  TankLowLVL1 = 20, TankLowLVL2, TankLowLVL3, TankLowLVL4, TankLowLVL5,
  TankLowLVL6, TankLowLVL7, TankLowLVL8, TankLowLVL9, TankLowLVL10,
};
inline constexpr int kEntityNameCount = 30;

enum class EntityType : int32_t { Tank = 0, Helicopter = 1 };

enum class AnimationState : int32_t { Idle = 0, Move = 1, Attack = 2, MergeIdle = 3, Death = 4 };

// The enumerator's name exactly, as it travels in the pool, the save and the settings.
std::string_view ToString(EntityNames name);
std::string_view ToString(EntityType type);
std::string_view ToString(AnimationState state);

// Exact, case-sensitive; empty for a text that names no enumerator.
std::optional<EntityNames> EntityNameFromString(std::string_view text);
std::optional<EntityType> EntityTypeFromString(std::string_view text);
std::optional<AnimationState> AnimationStateFromString(std::string_view text);

// "TankLVL2".."TankLVL10" and "HelicopterLVL2".."HelicopterLVL10": the names
// the new-card counters count (level 1 is bought, never "new").
bool IsTankCounterName(std::string_view text);
bool IsHelicopterCounterName(std::string_view text);

}  // namespace game
