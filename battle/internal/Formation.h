#pragma once
// The walk over a squad's formation, shared by the squads that place, lead and
// spread their units: the n-th tank takes the n-th tank anchor, the n-th
// helicopter the n-th helicopter anchor, in the squad's order.
#include <cstddef>

#include "battle/EntityZone.h"
#include "board/Entity.h"

namespace game {

template <class Visit>
void EntityZone::ForEachAnchored(Visit&& visit) const {
  size_t tanks = 0;
  size_t helicopters = 0;
  for (const rt::Ref<Entity>& ref : allEntity) {
    Entity* e = ref.get();
    if (!e) continue;
    const bool helicopter = e->entityType == EntityType::Helicopter;
    visit(*e, AnchorFor(helicopter, helicopter ? helicopters++ : tanks++));
  }
}

}  // namespace game
