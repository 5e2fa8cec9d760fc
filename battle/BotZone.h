#pragma once
// An enemy squad in battle: wanders inside the arena on its own navigation
// agent, keeps clear of other squads and of a fight in progress, starts a
// fight with the player's squad when close enough, and hosts the fight's two
// sequences. A squad outside the arena for 5 seconds is removed.
#include <vector>

#include "battle/EntityZone.h"
#include "platform/nav/Fwd.h"

namespace game {

class BotZone : public EntityZone {
 public:
  rt::Vec3 movePosition{0.0f};
  float stayTime = 5.0f;
  float time = 0.0f;             // wait left at the destination
  float timeOutsideZone = 0.0f;  // seconds outside the arena without a break
  rt::Ref<nav::NavAgent> agent;
  float statsMultiplier = 1.0f;

  static constexpr float kRemovalSeconds = 5.0f;
  static constexpr float kArrivalDistance = 0.5f;

  // Overrides, in the base's slot order.
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void SetEntity(std::vector<rt::Ref<Entity>> entity) override;
  void SetEntitySpeed() override { mainSpeed = 4.0f; }
  void FixedUpdate() override;
  void WinFight() override;
  void LoseFight() override;

  void SetEntityActive();
  void MoveToRandomPosition();
  void MoveAwayFromPlayer();
  void MoveAwayFromBot(const rt::Transform& botTr);

  // Trigger contacts: "Zone" sends the squad somewhere new, "Bot" makes it
  // keep clear of that squad.
  void OnContactBegin(rt::GameObject& other) override;
  void OnContactStay(rt::GameObject& other) override;

  // The evasion point away from `other` (of size `otherSize`): a world point
  // measured from the arena centre, on the far side of it.
  static rt::Vec3 EvasionPoint(rt::Vec3 self, float selfSize, rt::Vec3 other, float otherSize);
  static float FightDistance(float sB, float sP) { return sB / 2.5f + sP / 2.5f; }
  static float EvadeDistance(float sB, float sP) { return sB / 1.5f + sP / 1.5f; }

 private:
  float ArenaRadius() const;
  void MoveAwayFrom(rt::Vec3 otherPosition, float otherSize);
};

}  // namespace game
