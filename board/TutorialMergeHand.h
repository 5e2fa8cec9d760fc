#pragma once
// The hint hand of the tutorial's merge step: it glides on the screen from
// one unit to the other, again and again, following them if they move.
#include "board/Fwd.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"

namespace game {

class TutorialMergeHand : public rt::Component {
 public:
  float speed = 900.0f;  // configuration: screen pixels per second
  rt::Ref<Entity> firstEntity;
  rt::Ref<Entity> secondEntity;  // the hand stays still while this is empty

  void SetSecondTarget(Entity* ent);

 protected:
  void Start() override;
  void FixedUpdate() override;

 private:
  rt::Ref<rt::Transform> tr;
};

}  // namespace game
