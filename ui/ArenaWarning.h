#pragma once
// Warns while the player's squad stands outside the shrinking arena: the
// screen's edge glows red, a red band pulses on the arena's rim and a line
// says to turn back, so the player heads back toward the enemy squads (which leave the
// battle when they stay outside). Look only: no rule of the game reads it, and
// the pulse follows the game clock, not the game's random numbers.
#include "platform/runtime/Component.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Object.h"
#include "platform/ui/Fwd.h"
#include "platform/view/Fwd.h"

namespace game {

class ArenaWarning : public rt::Component {
 public:
  static constexpr float kPulsesPerSecond = 1.6f;

  rt::Ref<uikit::Image> edge;         // the full-screen edge glow, tinted red
  rt::Ref<rt::GameObject> caption;    // the line "Back inside the ring!"

  bool warning() const { return warning_; }

 protected:
  void Update() override;
  void OnDisable() override;

 private:
  void Show(bool on, float pulse);

  bool warning_ = false;
  rt::Ref<view::Renderable> band_;  // the arena's warning band, found under its ring
};

}  // namespace game
