#pragma once
// A unit's template values as the interface shows them, read from an inactive
// instance that the pool hands out for the name.
#include <cstdint>
#include <string>

namespace game {

struct UnitStats {
  int32_t damage = 0;
  int32_t health = 0;
  std::string infoName;
  std::string infoDescription;
};

// False when the pool holds no such name (the pool logs "No object: ").
bool ReadUnitStats(const std::string& entityName, UnitStats& out);

}  // namespace game
