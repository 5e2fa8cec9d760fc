#include "ui/UnitStats.h"

#include "board/Entity.h"
#include "core/ObjectPooling.h"

namespace game {

bool ReadUnitStats(const std::string& entityName, UnitStats& out) {
  ObjectPooling* pool = ObjectPooling::Instante();
  if (!pool) return false;
  rt::GameObject* o = pool->GetObject(entityName, false);
  const Entity* e = o ? o->GetComponent<Entity>() : nullptr;
  if (!e) return false;
  out.damage = e->damage;
  out.health = e->health;
  out.infoName = e->infoName;
  out.infoDescription = e->infoDescription;
  return true;
}

}  // namespace game
