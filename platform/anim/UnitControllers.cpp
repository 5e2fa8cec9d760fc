/*
 * Builds the state machines of tanks, helicopters and mages. BuildCommon lays down the six shared
 * states with their events and transitions, and returns the definition together with the state
 * indices; each public function then adds what its kind alone needs. Requests to die or to take a
 * board pose are accepted from any state, while idle, move and attack are wired state by state.
 */
#include "platform/anim/UnitControllers.h"

#include <algorithm>
#include <string>

namespace anim {
namespace {

constexpr float kMoveBlend = 0.15f;
constexpr float kBoardBlend = 0.2f;

struct Curves {
  PoseCurve idle, move, attack, death, board, show;
};

constexpr Curves kTankCurves{PoseCurve::TankIdle,  PoseCurve::TankMove,  PoseCurve::TankAttack,
                             PoseCurve::TankDeath, PoseCurve::TankBoard, PoseCurve::TankShow};
constexpr Curves kHeliCurves{PoseCurve::HeliIdle,  PoseCurve::HeliMove,  PoseCurve::HeliAttack,
                             PoseCurve::HeliDeath, PoseCurve::HeliBoard, PoseCurve::HeliShow};

struct Built {
  std::shared_ptr<ControllerDef> def;
  int idle, move, attack, die, board, show;
};

StateDef State(std::string_view name, float length, bool loop, PoseCurve curve, float at = 0.5f) {
  StateDef s;
  s.name = std::string(name);
  // A clip length of zero or less becomes 0.01 s, so no state has an empty duration.
  s.length = length > 0.0f ? length : 0.01f;
  s.loop = loop;
  s.curve = curve;
  s.curveAt = at;
  return s;
}

// The states and transitions all unit kinds share.
Built BuildCommon(std::string name, const UnitClips& clips, const Curves& curves) {
  Built b;
  b.def = std::make_shared<ControllerDef>(std::move(name));
  ControllerDef& d = *b.def;
  // Raised first, so the clamp below has a valid range and hit / attackLength never divides by
  // zero. A hit at 0.6 in a 1.5 s clip gives the curve 0.4; a hit at 2.0 is held to 1.5 and gives
  // 1.
  const float attackLength = std::max(clips.attackLength, 0.01f);
  const float hit = std::clamp(clips.attackHitTime, 0.0f, attackLength);

  b.idle = d.AddState(State(unit::kIdle, clips.idleLength, true, curves.idle));
  b.move = d.AddState(State(unit::kMove, 0.5f, true, curves.move));
  b.attack = d.AddState(State(unit::kAttack, attackLength, false, curves.attack, hit / attackLength));
  b.die = d.AddState(State(unit::kDie, clips.deathLength, false, curves.death));
  b.board = d.AddState(State(unit::kMergeIdle, 2.0f, true, curves.board));
  b.show = d.AddState(State(unit::kMergeShow, clips.showLength, false, curves.show));
  d.SetDefaultState(b.idle);
  for (const char* t : {"Idle", "Move", "Attack", "Die", "MergeIdle", "MergeShow"}) d.AddTrigger(t);

  d.AddEvent(b.attack, hit, unit::kAttackVFX);
  d.AddEvent(b.attack, attackLength, unit::kAttackAnimationEnd);
  d.AddEvent(b.die, clips.deathLength, unit::kDeathDisableEntity);

  // Only any-state transitions lead out of the death state, so a dead unit does not react to Idle,
  // Move or Attack until MergeIdle or MergeShow brings it back.
  d.AddTriggerTransition(kAnyState, b.die, unit::kDie, ToSelf::Continue, 0.1f);
  d.AddTriggerTransition(kAnyState, b.board, unit::kMergeIdle, ToSelf::Continue, kBoardBlend);
  d.AddTriggerTransition(kAnyState, b.show, unit::kMergeShow, ToSelf::Restart);

  d.AddTriggerTransition(b.idle, b.idle, unit::kIdle, ToSelf::Continue);
  d.AddTriggerTransition(b.idle, b.move, unit::kMove, ToSelf::Never, kMoveBlend);
  d.AddTriggerTransition(b.idle, b.attack, unit::kAttack, ToSelf::Never, 0.05f);
  d.AddTriggerTransition(b.move, b.move, unit::kMove, ToSelf::Continue);
  d.AddTriggerTransition(b.move, b.idle, unit::kIdle, ToSelf::Never, kMoveBlend);
  d.AddTriggerTransition(b.move, b.attack, unit::kAttack, ToSelf::Never, 0.05f);
  // The attack is never cut short by "Idle" or "Move": it plays to its end.
  d.AddTriggerTransition(b.attack, b.attack, unit::kAttack, ToSelf::Continue);
  // Idle is where the next Move or Attack is taken from. Die, MergeIdle and MergeShow can still
  // cut in, as they start from any state.
  d.AddExitTransition(b.attack, b.idle, 0.1f);
  d.AddTriggerTransition(b.board, b.idle, unit::kIdle, ToSelf::Never, kBoardBlend);
  d.AddTriggerTransition(b.show, b.idle, unit::kIdle, ToSelf::Never, kBoardBlend);
  d.AddExitTransition(b.show, b.board);
  return b;
}

}  // namespace

ControllerPtr UnitControllers::Tank(const UnitClips& clips) {
  Built b = BuildCommon("Tank", clips, kTankCurves);
  // Read back from the state, where the minimum is already applied. A late shot lands on the
  // clip's end: 1.3 in a 1.0 s clip fires at 1.0.
  const float attackLength = b.def->state(b.attack).length;
  for (float t : clips.extraShotTimes)
    b.def->AddEvent(b.attack, std::clamp(t, 0.0f, attackLength), unit::kOnlyAttackVFX);
  return b.def;
}

ControllerPtr UnitControllers::Helicopter(const UnitClips& clips) {
  Built b = BuildCommon("Helicopter", clips, kHeliCurves);
  ControllerDef& d = *b.def;
  const int idleState = d.AddFloat(unit::kIdleState, 0.0f);
  const int held = d.AddState(State(unit::kMergeHeld, 1.6f, true, PoseCurve::HeliHeld));
  // The held pose is entered only from the board pose. Lift needs more than 0.5 and drop less, so
  // at exactly 0.5 the unit stays in the pose it has.
  TransitionDef lift;
  lift.from = b.board;
  lift.to = held;
  lift.floats = {{idleState, Compare::Greater, 0.5f}};
  lift.blend = 0.15f;
  d.AddTransition(lift);
  TransitionDef drop;
  drop.from = held;
  drop.to = b.board;
  drop.floats = {{idleState, Compare::Less, 0.5f}};
  drop.blend = 0.15f;
  d.AddTransition(drop);
  // The board pose's own Idle transition does not cover this state, so it needs one too.
  d.AddTriggerTransition(held, b.idle, unit::kIdle, ToSelf::Never, kBoardBlend);
  return b.def;
}

ControllerPtr UnitControllers::Mage(const UnitClips& clips) {
  Built b = BuildCommon("Mage", clips, kTankCurves);
  b.def->AddFloat(unit::kIdleState, 0.0f);  // blends the idle variants; read by the mage itself
  b.def->AddEvent(b.idle, b.def->state(b.idle).length, unit::kChangeIdleState);
  return b.def;
}

}  // namespace anim
