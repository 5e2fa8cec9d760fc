#pragma once
// The first battle's steering lesson. From the start of a battle at the game's
// very first level, a hand swipes over the resting stick under the line
// "Drag to move your squad", until the squad has been steered for about a
// second in all; it hides while the squad fights. In every battle the line
// also stands with the idle hint hand (UIController.tutorialHand), which the
// lesson's own hand gives way to. Look only: nothing of the game reads it.
#include "platform/runtime/Component.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Object.h"

namespace game {

class SteerHint : public rt::Component {
 public:
  static constexpr float kLessonSeconds = 1.0f;

  rt::Ref<rt::GameObject> hand;      // the lesson's own hand over the stick
  rt::Ref<rt::GameObject> caption;   // the line's pill
  rt::Ref<rt::GameObject> idleHand;  // UIController.tutorialHand

  // True from the first battle's start until the squad has been steered long enough.
  bool teaching() const { return teaching_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void Show(bool hand, bool caption);

  bool teaching_ = false;
  float steered_ = 0.0f;
};

}  // namespace game
