#pragma once
// The controllers of the unit templates. Every unit has the triggers "Idle",
// "Move", "Attack", "Die", "MergeIdle" and "MergeShow"; helicopters and mages
// also the float "IdleState". The clips call the unit's operations by name:
//   Attack:    AttackVFX at the hit, AttackAnimationEnd at the clip's end
//              (tanks: OnlyAttackVFX at each extra shot, effects without a hit)
//   Die:       DeathDisableEntity at the clip's end
//   Mage idle: ChangeIdleState at the end of every pass
// A request for the state the unit already shows is consumed without
// restarting it, so a trigger left over from a fight cannot pull a unit out of
// its board pose later; an attack always plays to its end, so the time between
// two hits is the attack clip's length.
#include <string_view>
#include <vector>

#include "platform/anim/ControllerDef.h"

namespace anim {

namespace unit {
inline constexpr std::string_view kIdle = "Idle";
inline constexpr std::string_view kMove = "Move";
inline constexpr std::string_view kAttack = "Attack";
inline constexpr std::string_view kDie = "Die";
inline constexpr std::string_view kMergeIdle = "MergeIdle";
inline constexpr std::string_view kMergeShow = "MergeShow";
inline constexpr std::string_view kIdleState = "IdleState";  // float
// Helicopter board pose while held by the pointer, entered while "IdleState" > 0.5.
inline constexpr std::string_view kMergeHeld = "MergeHeld";

inline constexpr std::string_view kAttackVFX = "AttackVFX";
inline constexpr std::string_view kAttackAnimationEnd = "AttackAnimationEnd";
inline constexpr std::string_view kDeathDisableEntity = "DeathDisableEntity";
inline constexpr std::string_view kOnlyAttackVFX = "OnlyAttackVFX";
inline constexpr std::string_view kChangeIdleState = "ChangeIdleState";
}  // namespace unit

struct UnitClips {
  float attackLength = 1.0f;   // seconds; also the time between two attacks
  float attackHitTime = 0.4f;  // seconds into the attack clip
  std::vector<float> extraShotTimes;  // tanks: seconds into the attack clip
  float deathLength = 1.5f;
  float showLength = 0.6f;  // arrival on the board after a merge
  float idleLength = 2.0f;  // one pass of the idle clip (a mage's moment to change variant)
};

class UnitControllers {
 public:
  static ControllerPtr Tank(const UnitClips& clips);
  static ControllerPtr Helicopter(const UnitClips& clips);
  static ControllerPtr Mage(const UnitClips& clips);
};

}  // namespace anim
