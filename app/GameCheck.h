#pragma once
// What must hold in a running game between battles, and a digest of the
// game's state: the built-in player's self-checks (autoplay --check) and the
// determinism tests use both.
#include <cstdint>
#include <string>

#include "app/Fwd.h"
#include "platform/store/SaveRecord.h"

namespace app {

// The live progress as the save would record it: level counters, balance and
// the board's units in slot order.
store::SaveData LiveRecord(const GameHost& host);

// Order-sensitive digest of the live record and, when given, of a battle's
// outcome and length in fixed steps.
uint64_t StateHash(const store::SaveData& live, const BattleReport* battle = nullptr);

// Checks of the board and the save: balance not below 0 (outside debug use),
// at most 16 units, each on one slot, active, alive and resting there, a
// player's unit at its base health and damage, and SaveData.dat reading back
// equal to the live state (no save file while the first-launch tutorial
// runs). Empty when all hold, else the first failure.
std::string CheckBoardAndSave(const GameHost& host);

// Checks of one battle's consequences, given the live record just before it:
// the level moved on after a win (wrapping into a new loop after the last
// level), stayed after a loss; the balance rose by the collected coins times
// the wheel's multiplier; the battle's start and end were reported with the
// counters of the level played. Empty when all hold.
std::string CheckBattle(const GameHost& host, const store::SaveData& before, const BattleReport& battle,
                        size_t analyticsBefore);

}  // namespace app
