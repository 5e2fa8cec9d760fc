#pragma once
// The component of a squad in battle: its units, their formation around the
// squad, the squad's size from its strength, and the fight against another
// squad until one side has no living unit. The player's squad and the enemy
// squads derive from it.
#include <cstdint>
#include <vector>

#include "battle/Fwd.h"
#include "board/Fwd.h"
#include "platform/physics/Fwd.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Math.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Sequence.h"

namespace game {

class EntityZone : public rt::Component {
 public:
  // Configuration: the ring. Its first child holds the tank anchors, its second
  // the helicopter anchors; turning it turns the formation.
  rt::Ref<rt::GameObject> circle;
  float emptyZoneSize = 7.5f;
  bool isFighting = false;
  std::vector<rt::Ref<Entity>> allEntity;
  float maxZoneSize = 12.5f;
  rt::Ref<rt::Transform> tr;
  rt::Ref<phys::KinematicBody> rb;
  float mainSpeed = 0.0f;
  std::vector<rt::Ref<rt::Transform>> dragonAnchors;
  std::vector<rt::Ref<rt::Transform>> archersAnchors;
  float currentAgentRadius = 0.0f;
  rt::Ref<EntityZone> enemyTargetZone;
  rt::Ref<EntityZoneTargetIndicator> targetIndicator;

  // Virtual operations, in slot order: creation, SpawnTargetIndicator,
  // activation, deactivation, SetEntity, SetEntitySpeed, the fixed step,
  // UpdateZoneSize, WinFight, LoseFight.
  void Awake() override;
  virtual rt::Sequence SpawnTargetIndicator();
  void OnEnable() override;
  void OnDisable() override;
  virtual void SetEntity(std::vector<rt::Ref<Entity>> entity);
  virtual void SetEntitySpeed() {}
  void FixedUpdate() override;
  virtual void UpdateZoneSize();
  virtual void WinFight();
  virtual void LoseFight();

  void ClearEntity(bool killEntity);
  // The fight sequence of this squad against `enemyZone`; the caller starts it.
  rt::Sequence StartFight(rt::Ref<EntityZone> enemyZone);
  int GetEntityHealth() const;
  int GetEntityDamage() const;

  // The zone scale for `unitCount` units whose base damage sums to `damageSum`.
  static float ZoneScale(int unitCount, float damageSum, float emptyZoneSize = 7.5f, float maxZoneSize = 12.5f);

 protected:
  void Update() override;

  // The anchor of the `index`-th unit of a family (counted in array order).
  rt::Transform* AnchorFor(bool helicopter, size_t index) const;
  // visit(Entity&, rt::Transform* anchor) for each living unit with its anchor
  // (nullptr while the squad has no formation); defined in battle/internal/Formation.h.
  template <class Visit>
  void ForEachAnchored(Visit&& visit) const;
  // Cache hints for what the walk reads of a unit that would take the
  // `tanks`-th tank or `helicopters`-th helicopter anchor.
  void PrefetchUnit(const rt::Ref<Entity>& unit, size_t tanks, size_t helicopters) const;
  // The size (local x scale) of this squad.
  float Size() const;
};

}  // namespace game
