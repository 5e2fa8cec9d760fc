#pragma once
// A unit's template values as the interface shows them, read from the unit
// catalogue.
#include <cstdint>
#include <string>

#include "board/Fwd.h"
#include "platform/runtime/Fwd.h"

namespace game {

struct UnitStats {
  int32_t damage = 0;
  int32_t health = 0;
  std::string infoName;
  std::string infoDescription;
};

// False when the catalogue is missing or holds no unit of that name.
bool ReadUnitStats(const UnitCatalog* units, const std::string& entityName, UnitStats& out);

// Where a card shows a unit's values, the pool keeps a spare instance of it
// (ObjectPooling::KeepSpare): the values used to be read from one, and the
// order in which the pool builds its objects decides later play, so the
// recorded games hold only while the spare is still made at the same moments.
void KeepSpareForCard(rt::Runtime& runtime, const std::string& entityName);

}  // namespace game
