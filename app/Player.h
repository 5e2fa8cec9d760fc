#pragma once
// The built-in player of autoplay and simulate: what a sensible player does
// on the board and in battle, through the game's own input. Buttons and the
// tutorial's hands are tapped at their place on the screen, units are dragged
// across the board with the pointer, and the squad is steered by holding and
// moving the pointer on the battle's stick.
#include <string>

#include "app/Fwd.h"
#include "platform/runtime/Fwd.h"
#include "platform/runtime/Math.h"
#include "platform/ui/Fwd.h"

namespace app {

struct BattleReport {
  int level = 0;
  bool decided = false;  // the battle reached a result within the time allowed
  bool won = false;
  float seconds = 0.0f;  // game time from the start to the result
  int collected = 0;     // coins paid by defeated enemy units
  int coins = 0;         // what the balance gained: the collected coins times the wheel
  int multiplier = 1;
};

class Player {
 public:
  explicit Player(GameHost& host) : host_(host) {}

  // On a first launch: taps where the hand points (the tank's buy button),
  // then drags the unit the merge hand starts from onto the one it glides to.
  // The fight hand is followed by the next battle's start. Returns false when
  // a step did not advance the tutorial.
  bool PlayTutorialIfRunning();
  // Buys while a unit is affordable and a slot is free, merging every pair.
  void PrepareBoard();
  // Starts the battle, steers it to its result, lets the wheel stop and goes
  // back to the board: on the next level after a win, unless `stayOnLevel`
  // (simulations replay one level). A battle without a result within
  // `maxSeconds` is left running and reported undecided.
  BattleReport PlayOneBattle(float maxSeconds = 600.0f, bool stayOnLevel = false);

  // What did not work through the screen: a control that was missing or did
  // not react to its tap (its operation was then called directly), a drag
  // that did not merge, a stick that did not take the pointer. 0 when the
  // interface and the board work.
  int misses() const { return misses_; }

  // Pieces of the above, for tests that drive a situation by hand.
  void Drag(int fromSlot, int toSlot);
  bool TapElement(const rt::GameObject* element);
  void Steer(rt::Vec2 direction);  // holds the stick pressed, deflected toward `direction`
  void ReleaseStick();

 private:
  bool TapButton(const uikit::Button* button, const char* name);
  bool BuyOne();
  bool MergeOnePair();
  void DragScreen(rt::Vec2 from, rt::Vec2 to);
  void WaitBoardIdle();
  void DismissCardInfo();
  void WaitCameraStill();
  bool StartBattle();
  void SteerWithAxis(rt::Vec2 direction);
  rt::GameObject* Shown(const std::string& name);

  GameHost& host_;
  int buys_ = 0;
  int misses_ = 0;
  bool stickHeld_ = false;
  bool stickRefused_ = false;
  rt::Vec2 stickBase_{0.0f};
};

}  // namespace app
