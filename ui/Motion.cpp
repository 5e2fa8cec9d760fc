#include "ui/Motion.h"

#include <cmath>

#include "platform/anim/Animator.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/RectTransform.h"
#include "ui/FlyCard.h"

namespace game {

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

void Bob::Awake() {
  if (uikit::RectTransform* r = uikit::RectOf(gameObject())) home_ = r->anchoredPosition();
}

void Bob::OnEnable() { phase_ = 0.0f; }

void Bob::Update() {
  uikit::RectTransform* r = uikit::RectOf(gameObject());
  if (!r || period <= 0.0f) return;
  phase_ = std::fmod(phase_ + runtime().time().unscaledDeltaTime / period, 1.0f);
  const float t = 0.5f - 0.5f * std::cos(phase_ * 2.0f * rt::kPi);
  r->SetAnchoredPosition(home_ + offset * t);
}

void Spin::Update() {
  const rt::Vec3 e = rt::EulerAngles(transform().localRotation());
  transform().SetLocalRotation(rt::Euler(rt::Vec3(0.0f, 0.0f, e.z + degreesPerSecond * runtime().time().unscaledDeltaTime)));
}

void CardFlight::Awake() {
  if (uikit::RectTransform* r = uikit::RectOf(gameObject())) home_ = r->anchoredPosition();
}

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
    const rt::Vec2 a = from + (mid - from) * ease, b = mid + (to - mid) * ease;
    r->SetPosition(a + (b - a) * ease);
    const float s = 1.0f + (endScale - 1.0f) * ease;
    transform().SetLocalScale(rt::Vec3(s, s, 1.0f));
    co_await rt::NextFrame{};
  }
  if (FlyCard* card = gameObject().GetComponent<FlyCard>()) card->DisableObject();
}

}  // namespace game
