#pragma once
// The walk over a squad's formation, shared by the squads that place, lead and
// spread their units: the n-th tank takes the n-th tank anchor, the n-th
// helicopter the n-th helicopter anchor, in the squad's order.
#include <cstddef>

#include "battle/EntityZone.h"
#include "board/Entity.h"

namespace game {

inline void EntityZone::PrefetchUnit(const rt::Ref<Entity>& unit, size_t tanks, size_t helicopters) const {
  const Entity* e = unit.get();
  if (!e) return;
  e->agent.Prefetch();
  const char* placement = reinterpret_cast<const char*>(&e->transform());
  __builtin_prefetch(placement);
  __builtin_prefetch(placement + 64);
  const bool helicopter = e->entityType == EntityType::Helicopter;
  const auto& anchors = helicopter ? archersAnchors : dragonAnchors;
  if (!anchors.empty()) anchors[(helicopter ? helicopters : tanks) % anchors.size()].Prefetch();
}

template <class Visit>
void EntityZone::ForEachAnchored(Visit&& visit) const {
  size_t tanks = 0;
  size_t helicopters = 0;
  const size_t n = allEntity.size();
  // Units, their agents, placements and anchors lie all over the heap, and in
  // a big battle this walk waits on memory for most of its time. The cache is
  // asked ahead: two units on for the unit itself, one unit on (its own bytes
  // have arrived by then) for what it points to.
  if (n > 0) allEntity[0].Prefetch();
  if (n > 1) allEntity[1].Prefetch();
  for (size_t i = 0; i < n; ++i) {
    if (i + 2 < n) allEntity[i + 2].Prefetch();
    Entity* e = allEntity[i].get();
    if (i + 1 < n) PrefetchUnit(allEntity[i + 1], tanks + (e && e->entityType != EntityType::Helicopter),
                                helicopters + (e && e->entityType == EntityType::Helicopter));
    if (!e) continue;
    const bool helicopter = e->entityType == EntityType::Helicopter;
    visit(*e, AnchorFor(helicopter, helicopter ? helicopters++ : tanks++));
  }
}

}  // namespace game
