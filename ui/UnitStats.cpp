/*
 * Copies a unit's template values out for the interface and passes spare requests to the pool, if
 * there is one.
 */
#include "ui/UnitStats.h"

#include "board/UnitCatalog.h"
#include "core/ObjectPooling.h"

namespace game {

bool ReadUnitStats(const UnitCatalog* units, const std::string& entityName, UnitStats& out) {
  if (!units) return false;
  const UnitTemplate* u = units->Find(entityName);
  if (!u) return false;
  // Written only after the unit is found; a failed lookup leaves out untouched.
  out.damage = u->damage;
  out.health = u->health;
  out.infoName = u->infoName;
  out.infoDescription = u->infoDescription;
  return true;
}

void KeepSpareForCard(rt::Runtime& runtime, const std::string& entityName) {
  if (ObjectPooling* pool = ObjectPooling::Find(runtime)) pool->KeepSpare(entityName);
}

}  // namespace game
