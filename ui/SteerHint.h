#pragma once
// The first battle's lesson. From the start of a battle at the game's very
// first level, a hand swipes over the resting stick with the line "Drag to
// move your squad", until the squad has been steered for about a second in
// all; then the line says to go after the red squads, until the first fight
// starts or a few seconds have passed. Both hide while the squad fights. In
// every battle the steering line also stands with the idle hint hand
// (UIController.tutorialHand), which the lesson's own hand gives way to.
// Look only: nothing of the game reads it.
#include "platform/runtime/Component.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Object.h"
#include "platform/ui/Fwd.h"

namespace game {

class SteerHint : public rt::Component {
 public:
  static constexpr float kLessonSeconds = 1.0f;
  static constexpr float kHuntSeconds = 8.0f;
  static constexpr const char* kSteerLine = "Drag to move your squad";
  static constexpr const char* kHuntLine = "Hunt down the red squads!";

  rt::Ref<rt::GameObject> hand;      // the lesson's own hand over the stick
  rt::Ref<uikit::Text> label;        // the line, on its pill
  rt::Ref<rt::GameObject> idleHand;  // UIController.tutorialHand

  enum class Phase { Steer, Hunt, Done };
  Phase phase() const { return phase_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void Show(bool hand, const char* line);

  Phase phase_ = Phase::Done;
  float seconds_ = 0.0f;  // steered (Steer) or waited (Hunt) so far
  const char* shownLine_ = nullptr;
};

}  // namespace game
