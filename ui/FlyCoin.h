#pragma once
// A coin that flies from a defeated enemy to the balance icon. Its value was
// credited when it was spawned; arriving only ends the show.
#include <cstdint>

#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"
#include "platform/ui/Fwd.h"

namespace game {

class FlyCoin : public rt::Component {
 public:
  float speed = 40.0f;  // configuration: canvas units per fixed step
  float currentSpeed = 0.0f;
  rt::Ref<uikit::RectTransform> rectTransform;
  rt::Ref<uikit::RectTransform> target;
  int32_t moneyCount = 0;

  // Closer than this to the icon, the coin has arrived.
  static constexpr float kArrivalDistance = 25.0f;
  // A coin is seen in flight for at least this long, also one that starts
  // next to the icon: a short hop is flown more slowly.
  static constexpr float kMinFlightSeconds = 0.42f;

 protected:
  void OnEnable() override;
  void Start() override;
  void FixedUpdate() override;

 private:
  bool flying_ = false;  // the flight's length is known and its pace set
};

}  // namespace game
