#include "battle/EntityZone.h"

#include <algorithm>
#include <limits>

#include "battle/BattleServices.h"
#include "battle/EntityZoneTargetIndicator.h"
#include "battle/internal/Formation.h"
#include "platform/nav/NavAgent.h"
#include "board/Entity.h"
#include "core/Feel.h"
#include "core/Saturate.h"
#include "platform/physics/KinematicBody.h"
#include "platform/runtime/Runtime.h"

namespace game {
namespace {


void CollectChildren(const rt::Transform& group, std::vector<rt::Ref<rt::Transform>>& out) {
  out.clear();
  out.reserve(group.childCount());
  for (rt::Transform* child : group.children()) out.emplace_back(child);
}

}  // namespace

float EntityZone::ZoneScale(int unitCount, float damageSum, float emptyZoneSize, float maxZoneSize) {
  const float half = maxZoneSize / 2.0f;
  const float strength = std::clamp(damageSum / 250.0f, 0.0f, 1.0f);
  const float scale = 0.8f * (emptyZoneSize + half * static_cast<float>(unitCount) * 0.0625f + half * strength);
  return std::clamp(scale, 0.0f, maxZoneSize);
}

void EntityZone::Awake() {
  maxZoneSize = 12.5f;
  tr = &transform();
  rb = gameObject().GetComponent<phys::KinematicBody>();
  dragonAnchors.clear();
  archersAnchors.clear();
  if (!circle) return;
  const rt::Transform& ring = circle->transform();
  if (ring.childCount() > 0) CollectChildren(*ring.GetChild(0), dragonAnchors);
  if (ring.childCount() > 1) CollectChildren(*ring.GetChild(1), archersAnchors);
}

rt::Sequence EntityZone::SpawnTargetIndicator() {
  co_await rt::EndOfFrame{};
  targetIndicator = BattleView::Of(runtime()).AddTargetIndicator(*this, false);
}

void EntityZone::OnEnable() { StartSequence(SpawnTargetIndicator()); }

void EntityZone::OnDisable() {
  // The indicator goes back to the pool; the reference stays.
  if (EntityZoneTargetIndicator* ind = targetIndicator.get()) ind->gameObject().SetActive(false);
}

void EntityZone::SetEntity(std::vector<rt::Ref<Entity>> entity) {
  allEntity = std::move(entity);
  UpdateZoneSize();
  SetEntitySpeed();
}

rt::Transform* EntityZone::AnchorFor(bool helicopter, size_t index) const {
  const auto& anchors = helicopter ? archersAnchors : dragonAnchors;
  if (anchors.empty()) return nullptr;
  // The formations hold as many anchors as a squad can have units of a family;
  // should a squad ever have more, the extra units share anchors from the
  // front again rather than leaving the squad.
  return anchors[index % anchors.size()].get();
}

float EntityZone::Size() const { return tr ? tr->localScale().x : transform().localScale().x; }

void EntityZone::FixedUpdate() {
  if (allEntity.empty() || BattleFlow::Of(runtime()).GameResult() || isFighting) return;
  ForEachAnchored([&](Entity& e, rt::Transform* anchor) {
    nav::NavAgent* a = e.agent.get();
    // A disabled agent (a dead unit's) neither walks nor warps: a dying unit
    // stays where it fell.
    if (!anchor || !a || !a->enabled()) return;
    const rt::Vec3 goal = anchor->position();
    if (a->isOnNavMesh())
      a->SetDestination(goal);
    else
      a->Warp(goal);
    // Measured after a warp, so a warped unit runs at mainSpeed.
    a->SetSpeed(glm::distance(goal, e.transform().position()) / 1.1f + mainSpeed);
  });
}

void EntityZone::UpdateZoneSize() {
  float damageSum = 0.0f;
  for (const rt::Ref<Entity>& ref : allEntity)
    if (const Entity* e = ref.get()) damageSum += static_cast<float>(e->damage);
  const float scale = ZoneScale(static_cast<int>(allEntity.size()), damageSum, emptyZoneSize, maxZoneSize);
  transform().SetLocalScale(rt::Vec3(scale));
}

namespace {

// The end of one side's fight: both outcomes give the units back their
// formation settings.
void EndFight(EntityZone& zone) {
  zone.isFighting = false;
  for (const rt::Ref<Entity>& ref : zone.allEntity) {
    Entity* e = ref.get();
    if (!e) continue;
    e->enemyTarget.reset();
    nav::NavAgent* a = e->agent.get();
    if (!a) continue;
    // Each unit gets its own radius back, not the last unit's (nor 0 when the
    // squad never fought): one radius for all let big hulls overlap.
    a->SetRadius(e->crowdRadius);
    a->SetStoppingDistance(kIdleStoppingDistance);
    if (a->isOnNavMesh() && a->enabled()) a->SetStopped(false);
  }
  Vibrate(zone.runtime(), kFightBuzz);
}

}  // namespace

void EntityZone::WinFight() { EndFight(*this); }

void EntityZone::LoseFight() { EndFight(*this); }

void EntityZone::ClearEntity(bool killEntity) {
  if (killEntity) {
    for (const rt::Ref<Entity>& ref : allEntity)
      if (Entity* e = ref.get()) e->Death(false);
  }
  allEntity = std::vector<rt::Ref<Entity>>();
}

// Both sequences of a pair are hosted by the enemy squad and resume in the
// order they were started, the enemy squad's own first. So in a step in which
// both sides have lost their last unit, the enemy's sequence looks first, finds
// no living player unit and decides the fight for the enemy; the player's
// sequence then finds its fight already ended.
rt::Sequence EntityZone::StartFight(rt::Ref<EntityZone> enemyZone) {
  Vibrate(runtime(), kFightBuzz);
  enemyTargetZone = enemyZone;
  isFighting = true;
  if (auto* own = gameObject().GetComponent<nav::NavAgent>()) own->SetEnabled(false);
  for (const rt::Ref<Entity>& ref : allEntity) {
    Entity* e = ref.get();
    if (!e || !e->agent) continue;
    nav::NavAgent& a = *e->agent;
    // A single field, kept for what it records: the last unit's radius. The
    // units keep their own radii in the fight, so that they close in on their
    // targets without driving through their own squad.
    currentAgentRadius = a.radius();
    a.SetStoppingDistance(e->entityType == EntityType::Helicopter ? kHelicopterFightStoppingDistance
                                                                   : kTankFightStoppingDistance);
  }
  for (;;) {
    if (!isFighting) co_return;  // ended elsewhere
    EntityZone* enemy = enemyZone.get();
    if (!enemy) co_return;
    bool enemyAlive = false;
    for (const rt::Ref<Entity>& ref : enemy->allEntity) {
      const Entity* other = ref.get();
      if (other && !other->isDeath) {
        enemyAlive = true;
        break;
      }
    }
    if (enemyAlive) {
      for (const rt::Ref<Entity>& ref : allEntity) {
        Entity* e = ref.get();
        if (!e || e->enemyTarget) continue;
        const rt::Vec3 p = e->transform().position();
        Entity* nearest = nullptr;
        float best = std::numeric_limits<float>::max();
        // Strictly smaller only: of two at the same distance the earlier one stays.
        for (const rt::Ref<Entity>& otherRef : enemy->allEntity) {
          Entity* other = otherRef.get();
          if (!other || other->isDeath) continue;
          const float d = glm::distance(p, other->transform().position());
          if (d < best) {
            best = d;
            nearest = other;
          }
        }
        if (nearest) e->SetTargetEnemy(nearest);
      }
      co_await rt::NextFixedStep{};
      continue;
    }
    enemy->LoseFight();
    WinFight();
    co_return;
  }
}

// The squad's totals stop at the largest int rather than wrapping round to a
// negative label when its units' figures are huge.
int EntityZone::GetEntityHealth() const {
  int sum = 0;
  for (const rt::Ref<Entity>& ref : allEntity)
    if (const Entity* e = ref.get(); e && !e->isDeath) sum = SaturatingAdd(sum, e->currentHealth);
  return sum;
}

int EntityZone::GetEntityDamage() const {
  int sum = 0;
  for (const rt::Ref<Entity>& ref : allEntity)
    if (const Entity* e = ref.get(); e && !e->isDeath) sum = SaturatingAdd(sum, e->currentDamage);
  return sum;
}

void EntityZone::Update() {
  EntityZoneTargetIndicator* ind = targetIndicator.get();
  if (!ind) return;
  if (circle && circle->activeInHierarchy() && ind->gameObject().activeInHierarchy()) {
    ind->SetIndicatorPosition();
  } else if (rt::GameObject* marker = ind->TargetIndicator.get(); marker && marker->activeSelf()) {
    marker->SetActive(false);
  }
}

}  // namespace game
