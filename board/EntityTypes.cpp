/*
 * Turns both enums into names and back through one table per enum, where a name's index is the
 * enumerator's numeric value. A new enumerator therefore needs its name at the matching index, or
 * both directions disagree with the enum.
 */
#include "board/EntityTypes.h"

#include <array>

namespace game {
namespace {

constexpr std::array<std::string_view, 2> kTypes = {"Tank", "Helicopter"};
constexpr std::array<std::string_view, 5> kStates = {"Idle", "Move", "Attack", "MergeIdle", "Death"};

template <class E, size_t N>
std::optional<E> Find(const std::array<std::string_view, N>& table, std::string_view text) {
  for (size_t i = 0; i < N; ++i)
    if (table[i] == text) return static_cast<E>(i);
  return std::nullopt;
}

template <size_t N>
std::string_view At(const std::array<std::string_view, N>& table, int32_t i) {
  // A number outside the table, as a bad cast can produce, yields an empty view instead of a read
  // past the end.
  return (i >= 0 && static_cast<size_t>(i) < N) ? table[static_cast<size_t>(i)] : std::string_view{};
}

}  // namespace

std::string_view ToString(EntityType type) { return At(kTypes, static_cast<int32_t>(type)); }
std::string_view ToString(AnimationState state) { return At(kStates, static_cast<int32_t>(state)); }

std::optional<EntityType> EntityTypeFromString(std::string_view text) { return Find<EntityType>(kTypes, text); }
std::optional<AnimationState> AnimationStateFromString(std::string_view text) {
  return Find<AnimationState>(kStates, text);
}

}  // namespace game
