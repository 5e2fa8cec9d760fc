#pragma once
// Makes the fight button blink while the player cannot afford a unit: the
// battle is then the way to more coins.
#include "platform/anim/Fwd.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"

namespace game {

class StartFightButton : public rt::Component {
 public:
  rt::Ref<anim::Animator> anim;  // on the same element, taken at creation

 protected:
  void Awake() override;
  void FixedUpdate() override;
};

}  // namespace game
