#pragma once
// The board's size, which the save, the content checks and the formations all
// count with. Slots are numbered 1 to kBoardSlotCount.
namespace game {

inline constexpr int kBoardSlotCount = 16;

}  // namespace game
