#pragma once
// The sliding handle of an on/off switch: off at the handle's position at
// creation, on at its negation, with the on or off picture once it arrives.
#include <string>

#include "platform/runtime/Component.h"
#include "platform/runtime/Math.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Sequence.h"
#include "platform/ui/Fwd.h"

namespace game {

class SwitchToggle : public rt::Component {
 public:
  // Configuration.
  rt::Ref<uikit::RectTransform> handleRectTransform;
  std::string activeSprite;
  std::string unactiveSprite;

  // Taken at creation.
  rt::Ref<uikit::Toggle> toggle;
  rt::Ref<uikit::Image> handlerImg;
  rt::Vec2 handlePosition{0.0f};

  // Handle steps per frame, interface units.
  static constexpr float kStep = 10.0f;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  void OnSwitch(bool on);
  rt::Sequence HandleSmooth(bool on);
  void PlaceAtOnce();

  int listenerId_ = 0;
  // The movement under way: a new value replaces it, so the handle always
  // ends where the last value puts it.
  rt::SequenceId moving_;
};

}  // namespace game
