#pragma once
// Small motions of interface elements that the game's rules leave to the
// look: a pop-in, a pulse that follows an animator, a bob, a spin and the
// new card's flight into the collection.
#include "platform/runtime/Component.h"
#include "platform/runtime/Math.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Sequence.h"

namespace anim {
class Animator;
}
namespace uikit {
class RectTransform;
}

namespace game {

// Grows the element's scale towards 1 (a pooled coin starts at 0).
class ScaleIn : public rt::Component {
 public:
  float perSecond = 6.0f;

 protected:
  void Update() override;
};

// Scales the element with the animator's blink pose (the fight button).
class AnimatorPulse : public rt::Component {
 public:
  rt::Ref<anim::Animator> animator;
  float amplitude = 0.08f;

 protected:
  void Update() override;
};

// Moves the element to and fro along `offset` from where it was laid out
// (the pointing hands).
class Bob : public rt::Component {
 public:
  rt::Vec2 offset{0.0f, 30.0f};
  float period = 0.9f;

 protected:
  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  rt::Vec2 home_{0.0f};
  float phase_ = 0.0f;
};

// Turns the element about z (the celebration rays).
class Spin : public rt::Component {
 public:
  float degreesPerSecond = 40.0f;

 protected:
  void Update() override;
};

// On each showing: flies the element from where it stands to `target`,
// shrinking, then calls FlyCard.DisableObject on the same object.
class CardFlight : public rt::Component {
 public:
  rt::Ref<uikit::RectTransform> target;
  float seconds = 0.7f;
  float endScale = 0.2f;

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  rt::Sequence Fly();
  rt::Vec2 home_{0.0f};
};

}  // namespace game
