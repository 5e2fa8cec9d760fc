#pragma once
// The built-in player of autoplay: what a sensible player does on the board
// and in battle, through the game's input.
#include <string>

namespace rt {
class GameObject;
}

namespace app {

class GameHost;

struct BattleReport {
  int level = 0;
  bool won = false;
  float seconds = 0.0f;
  int coins = 0;
  int multiplier = 1;
};

class Player {
 public:
  explicit Player(GameHost& host) : host_(host) {}

  // On a first launch: buys the tank and merges the two tanks as the hands show.
  void PlayTutorialIfRunning();
  // Buys while a unit is affordable and a slot is free, then merges every pair.
  void PrepareBoard();
  // Starts the battle, steers it to its result, spins the wheel and returns to the board.
  BattleReport PlayOneBattle();

 private:
  bool Tap(rt::GameObject* element);
  bool BuyOne();
  bool MergeOnePair();
  void Drag(int fromSlot, int toSlot);
  void WaitBoardIdle();
  rt::GameObject* FindByName(const std::string& name);

  GameHost& host_;
  int buys_ = 0;
};

}  // namespace app
