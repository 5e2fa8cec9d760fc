#pragma once
// Tells the board whether the pointer is over the interface, so that a touch
// on a button never also picks up a unit behind it.
#include "core/Singleton.h"

namespace game {

class UIHoverListener : public Singleton<UIHoverListener> {
 public:
  bool isUIOverride = false;

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void Refresh();
  // The press of the mouse or first finger went to the scene (a unit being
  // dragged): until the next press the interface does not claim that pointer,
  // or a drop over a button would never reach the board.
  bool lastPressWentToScene_ = false;
  int inputHook_ = 0;
};

}  // namespace game
