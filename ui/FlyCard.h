#pragma once
// The copy of a new card that flies into the collection after its pop-up
// closes. Its flight animation ends with DisableObject.
#include "platform/runtime/Component.h"

namespace game {

class FlyCard : public rt::Component {
 public:
  void DisableObject();
};

}  // namespace game
