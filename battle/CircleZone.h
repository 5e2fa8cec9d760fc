#pragma once
// The arena boundary: a ring at the world origin whose horizontal scale is the
// arena radius. During a battle it shrinks toward half the summed sizes of the
// enemy squads still in play, pausing during fights and stopping at the result.
#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Transform.h"

namespace game {

class CircleZone : public rt::Component {
 public:
  rt::Ref<rt::Transform> zone;  // configuration: the ring, local scale (radius, 25, radius)
  float minSize = 20.0f;
  float speed = 0.0f;

  static constexpr float kHeight = 25.0f;

  void SetSettings(bool active, float size, float speed);

 protected:
  void FixedUpdate() override;
};

}  // namespace game
