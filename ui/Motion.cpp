/*
 * Moves interface elements, and for ViewShake the camera, a little each frame. Several components
 * keep an age or phase that Update advances and turns into a position, scale, text or alpha. In
 * Pulse, RollingNumber and Reveal a negative age means idle: Play or Roll arms the motion and
 * Update ends it. ScaleIn and CardFlight step by scaled time, while the others with a timer use
 * unscaled time and go on during a pause. ViewShake works from runtime hooks instead of Update.
 */
#include "ui/Motion.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/geometric.hpp>

#include "platform/anim/Animator.h"
#include "platform/runtime/DetMath.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/view/Camera.h"
#include "ui/FlyCard.h"
#include "ui/UIController.h"

namespace game {

// Only x is read, and the result goes to all three axes. The cut at 1 keeps a long frame from
// overshooting: 0.9 plus a step of 0.2 gives 1.
void ScaleIn::Update() {
  const float s = transform().localScale().x;
  if (s >= 1.0f) return;
  const float next = std::fmin(1.0f, s + perSecond * runtime().time().deltaTime);
  transform().SetLocalScale(rt::Vec3(next));
}

void AnimatorPulse::Update() {
  const float blink = animator ? animator->pose().blink : 0.0f;
  transform().SetLocalScale(rt::Vec3(1.0f + amplitude * blink, 1.0f + amplitude * blink, 1.0f));
}

// Taken once, so Bob's own movement never shifts the resting point; the element must have its
// position before this runs.
void Bob::Awake() {
  if (uikit::RectTransform* r = uikit::RectOf(gameObject())) home_ = r->anchoredPosition();
}

void Bob::OnEnable() { phase_ = 0.0f; }

void Bob::Update() {
  uikit::RectTransform* r = uikit::RectOf(gameObject());
  if (!r || period <= 0.0f) return;
  phase_ = std::fmod(phase_ + runtime().time().unscaledDeltaTime / period, 1.0f);
  // 0 at phase 0, 1 at phase 0.5 and back to 0, so the motion starts and ends at home without a
  // jump.
  const float t = 0.5f - 0.5f * rt::det::Cos(phase_ * 2.0f * rt::kPi);
  r->SetAnchoredPosition(home_ + offset * t);
}

void Spin::Update() {
  const rt::Vec3 e = rt::EulerAngles(transform().localRotation());
  transform().SetLocalRotation(rt::Euler(rt::Vec3(0.0f, 0.0f, e.z + degreesPerSecond * runtime().time().unscaledDeltaTime)));
}

void CardFlight::Awake() {
  if (uikit::RectTransform* r = uikit::RectOf(gameObject())) home_ = r->anchoredPosition();
}

// Puts back what an earlier flight changed, before Fly measures its starting point.
void CardFlight::OnEnable() {
  if (uikit::RectTransform* r = uikit::RectOf(gameObject())) r->SetAnchoredPosition(home_);
  transform().SetLocalScale(rt::Vec3(1.0f));
  StartSequence(Fly());
}

rt::Sequence CardFlight::Fly() {
  uikit::RectTransform* r = uikit::RectOf(gameObject());
  const rt::Vec2 from = r ? rt::Vec2(r->position()) : rt::Vec2(0.0f);
  float t = 0.0f;
  // A short hold so the player sees the card before it leaves.
  co_await rt::WaitSeconds{0.25f};
  while (r && target && t < 1.0f) {
    t = std::fmin(1.0f, t + runtime().time().deltaTime / seconds);
    const float ease = t * t * (3.0f - 2.0f * t);
    const rt::Vec2 to(target->position());
    // An arc over the straight line reads as a throw.
    const rt::Vec2 mid = (from + to) * 0.5f + rt::Vec2(0.0f, 0.25f * std::fabs(to.x - from.x) + 120.0f);
    // Blending three times gives a quadratic curve. For a target 400 to the side, mid is raised
    // 0.25 * 400 + 120 = 220, and halfway the card is 110 above the straight line.
    const rt::Vec2 a = from + (mid - from) * ease, b = mid + (to - mid) * ease;
    r->SetPosition(a + (b - a) * ease);
    const float s = 1.0f + (endScale - 1.0f) * ease;
    transform().SetLocalScale(rt::Vec3(s, s, 1.0f));
    co_await rt::NextFrame{};
  }
  if (FlyCard* card = gameObject().GetComponent<FlyCard>()) card->DisableObject();
}

namespace {
// Overshoots by about a fifth and settles on 1.
float PopCurve(float t) {
  // 0 gives 1 - 4 + 3 = 0, 0.5 gives 1 - 0.5 + 0.75 = 1.25, the peak, and 1 gives 1.
  t = std::fmin(std::fmax(t, 0.0f), 1.0f);
  constexpr float c1 = 3.0f, c3 = c1 + 1.0f;
  const float u = t - 1.0f;
  return 1.0f + c3 * u * u * u + c1 * u * u;
}
}  // namespace

void Pulse::Play() { age_ = 0.0f; }

void Pulse::Update() {
  if (age_ < 0.0f) return;
  age_ += runtime().time().unscaledDeltaTime;
  const float t = seconds > 0.0f ? age_ / seconds : 1.0f;
  // Goes idle but still writes a scale of 1 below, so no leftover swell remains.
  if (t >= 1.0f) age_ = -1.0f;
  const float s = t >= 1.0f ? 1.0f : 1.0f + amplitude * rt::det::Sin(t * rt::kPi);
  transform().SetLocalScale(rt::Vec3(s, s, 1.0f));
}

void Glimmer::OnEnable() { age_ = 0.0f; }

void Glimmer::Update() {
  age_ += runtime().time().unscaledDeltaTime;
  uikit::Image* image = gameObject().GetComponent<uikit::Image>();
  if (!image || period <= 0.0f) return;
  // Full at the start, then a slow swing.
  const float swing = 0.5f + 0.5f * rt::det::Cos(2.0f * rt::kPi * age_ / period);
  image->color.a = low + (1.0f - low) * swing;
}

void RollingNumber::Roll(int64_t from, int64_t to) {
  from_ = from;
  to_ = to;
  age_ = from == to ? -1.0f : 0.0f;
  if (age_ >= 0.0f && pulse) pulse->Play();
}

void RollingNumber::Update() {
  if (!display) return;
  if (age_ >= 0.0f) {
    age_ += runtime().time().unscaledDeltaTime;
    const float t = seconds > 0.0f ? std::fmin(age_ / seconds, 1.0f) : 1.0f;
    const float ease = 1.0f - (1.0f - t) * (1.0f - t);  // fast at first, settling on the total
    const double shown = static_cast<double>(from_) + static_cast<double>(to_ - from_) * static_cast<double>(ease);
    display->text = std::to_string(static_cast<int64_t>(std::llround(shown)));
    if (t < 1.0f) return;
    age_ = -1.0f;
    if (pulse) pulse->Play();
  }
  // Reached when idle and on the roll's last frame. Until then the early return keeps the source
  // from overwriting the count; at the end the source's text wins, even if it differs from to_.
  if (source && display->text != source->text) display->text = source->text;
}

void CoinArc::OnEnable() {
  started_ = false;
  // Old history stays in the array; a count of 0 keeps it from being drawn.
  seen_ = 0;
  for (const auto& t : trail)
    if (t) t->SetEnabled(false);
  if (picture) picture->SetAnchoredPosition(rt::Vec2(0.0f));
}

void CoinArc::Update() {
  const UIController* ui = UIController::Find(runtime());
  uikit::RectTransform* own = uikit::RectOf(gameObject());
  if (!own || !picture || !ui || !ui->balanceCoin) return;
  // Grown from nothing (a pooled coin starts at scale 0): nothing to place yet.
  if (transform().localScale().x < 0.01f) return;
  const rt::Vec2 here(own->position()), goal(ui->balanceCoin->position());
  if (!started_) {
    start_ = here;
    started_ = true;
  }
  const rt::Vec2 chord = goal - start_;
  const float length = glm::length(chord);
  rt::Vec2 at = here;
  if (length > 1.0f) {
    // Progress comes from the distance covered, not from time, so the bow follows whatever moves
    // the coin: 0 at the start, full at half way, 0 at the goal.
    const float done = std::clamp(1.0f - glm::length(goal - here) / length, 0.0f, 1.0f);
    // Bowed upwards, away from the stick: a toss towards the pill.
    rt::Vec2 side(-chord.y, chord.x);
    side /= length;
    if (side.y < 0.0f) side = -side;
    at += side * (bow * length * rt::det::Sin(done * rt::kPi));
  }
  picture->SetPosition(at);
  for (int i = kHistory - 1; i > 0; --i) history_[i] = history_[i - 1];
  history_[0] = at;
  seen_ = std::min(seen_ + 1, kHistory);
  for (int i = 0; i < kTrail; ++i) {
    uikit::Image* ghost = trail[i].get();
    if (!ghost) continue;
    const int back = 2 * (i + 1);  // two frames apart
    // The first ghost looks back 2 frames and needs 3 recorded ones; below that the slot holds no
    // position of this flight.
    const bool shown = seen_ > back && glm::length(history_[back] - at) > 4.0f;
    ghost->SetEnabled(shown);
    if (!shown) continue;
    if (uikit::RectTransform* r = ghost->rectTransform()) r->SetPosition(history_[back]);
    ghost->color.a = 0.55f - 0.15f * static_cast<float>(i);
  }
}

void Reveal::Play(float delay) {
  wait_ = delay;
  // Without a delay the targets appear at full size at once, with no pop.
  age_ = delay > 0.0f ? 0.0f : -1.0f;
  if (delay > 0.0f)
    Place(0.0f, 0.0f);
  else
    Place(1.0f, 1.0f);
}

void Reveal::Place(float scale, float veilShare) {
  for (const auto& t : targets)
    if (t) t->SetLocalScale(rt::Vec3(scale, scale, 1.0f));
  if (veil) veil->color.a = veilAlpha * veilShare;
}

void Reveal::Update() {
  if (age_ < 0.0f) return;
  // Unscaled: the pop-up may open while the game is paused.
  const float dt = runtime().time().unscaledDeltaTime;
  if (wait_ > 0.0f) {
    wait_ -= dt;
    return;
  }
  age_ += dt;
  const float t = popSeconds > 0.0f ? std::fmin(age_ / popSeconds, 1.0f) : 1.0f;
  // The veil follows plain t, because the curve's overshoot would push its alpha past veilAlpha.
  Place(t >= 1.0f ? 1.0f : PopCurve(t), t);
  if (t >= 1.0f) age_ = -1.0f;
}

void ViewShake::Shake() {
  // Hooked on the first shake: by then the camera rig has its own hook, and
  // this one runs after it.
  if (!applyHook_) {
    applyHook_ = runtime().AddHook(rt::Phase::LateFrame, [this](rt::Runtime& rt) { Apply(rt); });
    undoHook_ = runtime().AddHook(rt::Phase::Input, [this](rt::Runtime&) { Undo(); });
  }
  left_ = seconds;
}

void ViewShake::Apply(rt::Runtime& rt) {
  // Takes off the last offset first, so offsets never add up from frame to frame.
  Undo();
  if (left_ <= 0.0f) return;
  view::Camera* cam = view::Camera::Main(rt);
  if (!cam) return;
  left_ = std::fmax(0.0f, left_ - rt.time().unscaledDeltaTime);
  const float fade = seconds > 0.0f ? left_ / seconds : 0.0f;
  const float swing = rt::det::Sin((seconds - left_) * frequency * 2.0f * rt::kPi);
  rt::Transform& t = cam->transform();
  offset_ = t.right() * (amplitude * fade * swing);
  t.SetPosition(t.position() + offset_);
  moved_ = rt::Ref<rt::Transform>(&t);
}

void ViewShake::Undo() {
  // Subtracts the offset instead of restoring a saved position, which keeps any move made by
  // others in between.
  if (rt::Transform* t = moved_.get()) t->SetPosition(t->position() - offset_);
  moved_.reset();
  offset_ = rt::Vec3(0.0f);
}

void ViewShake::OnDestroy() {
  // The hooks capture this, so they must be gone before the object is.
  Undo();
  if (applyHook_) runtime().RemoveHook(applyHook_);
  if (undoHook_) runtime().RemoveHook(undoHook_);
  applyHook_ = undoHook_ = 0;
}

}  // namespace game
