#pragma once
// The x1 / x2 button of the battle panel. At x2 the runtime plays two frames
// for each frame of real time while the battle is undecided; fixed steps stay
// 0.02 s, so the same seed plays the same battle at either speed. The choice
// is a stored setting, kept between battles and launches.
#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"
#include "platform/ui/Fwd.h"

namespace game {

inline constexpr const char* kBattleSpeedKey = "battle_speed";

class BattleSpeedButton : public rt::Component {
 public:
  rt::Ref<uikit::Text> label;

  // The stored choice: 1 or 2 (anything else reads as 1).
  int StoredSpeed();
  // The button's click: switches between x1 and x2 and stores the choice.
  void Toggle();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void Apply();
  int speed_ = 1;
};

}  // namespace game
