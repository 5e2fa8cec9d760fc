#pragma once
// Small motions of interface elements that the game's rules leave to the
// look: a pop-in, a pulse that follows an animator, a bob, a spin, the new
// card's flight into the collection and a light shake of the view.
#include "platform/runtime/Component.h"
#include "platform/runtime/Math.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Sequence.h"

namespace anim {
class Animator;
}
#include <vector>

namespace uikit {
class Image;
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

// A short swell of the element's scale on each Play (the coin pill when coins
// arrive).
class Pulse : public rt::Component {
 public:
  float amplitude = 0.18f;
  float seconds = 0.32f;

  void Play();

 protected:
  void Update() override;

 private:
  float age_ = -1.0f;  // below 0: resting
};

// Holds a pop-up's content out of sight for `delay` seconds on Play, then
// pops it in with an overshoot while its veil darkens (the new card's pop-up,
// so that the merge is seen first). The targets are at scale 0 while held, so
// nothing on them can be pressed before they show; the veil keeps catching
// presses all along.
class Reveal : public rt::Component {
 public:
  std::vector<rt::Ref<rt::Transform>> targets;
  rt::Ref<uikit::Image> veil;
  float veilAlpha = 0.72f;
  float popSeconds = 0.28f;

  // A delay of 0 shows everything at once, at rest.
  void Play(float delay);
  bool isRevealing() const { return age_ >= 0.0f; }

 protected:
  void Update() override;

 private:
  void Place(float scale, float veil);

  float wait_ = 0.0f;
  float age_ = -1.0f;  // below 0: shown at rest
};

// Shakes the main camera for a moment. The offset is put on after the camera
// rig has placed the camera for the frame and taken off again when the next
// frame starts, so the pointer's rays and everything the game reads from the
// camera never see it.
class ViewShake : public rt::Component {
 public:
  float amplitude = 0.22f;  // world units, sideways
  float seconds = 0.28f;
  float frequency = 22.0f;  // swings per second

  void Shake();
  bool isShaking() const { return left_ > 0.0f; }

 protected:
  void OnDestroy() override;

 private:
  void Apply(rt::Runtime& runtime);
  void Undo();

  int applyHook_ = 0;
  int undoHook_ = 0;
  float left_ = 0.0f;
  rt::Vec3 offset_{0.0f};
  rt::Ref<rt::Transform> moved_;
};

}  // namespace game
