#pragma once
// Small motions of interface elements that the game's rules leave to the
// look: a pop-in, a pulse that follows an animator, a bob, a spin, the new
// card's flight into the collection and a light shake of the view.
#include "platform/anim/Fwd.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Math.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Sequence.h"
#include "platform/ui/Fwd.h"

#include <cstdint>
#include <vector>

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

// Lights the element's picture up on showing and lets it shimmer: its alpha
// swings between `low` and full (the wheel's winning sector).
class Glimmer : public rt::Component {
 public:
  float low = 0.7f;
  float period = 0.8f;

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  float age_ = 0.0f;
};

// Draws a number that another label holds: the same text, except that on
// Roll it first counts from one value up to the other (the wheel's win
// counting into the balance). The held label keeps the true value at every
// moment and is not drawn itself.
class RollingNumber : public rt::Component {
 public:
  rt::Ref<uikit::Text> source;
  rt::Ref<uikit::Text> display;
  rt::Ref<Pulse> pulse;  // swells as the count starts and again as it lands
  float seconds = 0.9f;

  void Roll(int64_t from, int64_t to);
  bool isRolling() const { return age_ >= 0.0f; }

 protected:
  void Update() override;

 private:
  float age_ = -1.0f;
  int64_t from_ = 0;
  int64_t to_ = 0;
};

// The picture of a flying coin: it rides an arc over the coin's straight
// flight (which stays the coin's own, FlyCoin's) and trails a few fading
// copies of itself.
class CoinArc : public rt::Component {
 public:
  static constexpr int kTrail = 3;
  rt::Ref<uikit::RectTransform> picture;
  rt::Ref<uikit::Image> trail[kTrail];
  float bow = 0.28f;  // the arc's height over its chord, as a share of the chord

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  static constexpr int kHistory = 7;
  bool started_ = false;
  rt::Vec2 start_{0.0f};
  rt::Vec2 history_[kHistory] = {};
  int seen_ = 0;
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
