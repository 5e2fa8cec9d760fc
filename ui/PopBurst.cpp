/*
 * A burst runs on one clock: Play sets age_ to 0, Update advances it, and Place turns the elapsed
 * share of `seconds` into the size, position and colour of the flash and sparks. Place works
 * everything out afresh from that share, so no state builds up between frames and a restart needs
 * no clean-up. A negative age_ means rest, and Update then returns at once. BuildPopBurst creates
 * the pictures and hands them to the component.
 */
#include "ui/PopBurst.h"

#include <cmath>
#include <string>

#include "platform/runtime/DetMath.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Element.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "ui/internal/Widgets.h"

namespace game {

void PopBurst::Awake() { Place(1.0f); }

void PopBurst::Play(rt::Vec2 screenPoint, uikit::Color tint, float size) {
  if (uikit::RectTransform* r = uikit::RectOf(gameObject())) r->SetPosition(rt::Vec3(screenPoint, 0.0f));
  tint_ = tint;
  size_ = size;
  age_ = 0.0f;
  Place(0.0f);
}

void PopBurst::Update() {
  if (age_ < 0.0f) return;
  // Unscaled time keeps the burst at full speed while the game is slowed or paused.
  age_ += runtime().time().unscaledDeltaTime;
  // A duration of 0 or less ends the burst on its first update instead of dividing by zero.
  const float t = seconds > 0.0f ? age_ / seconds : 1.0f;
  Place(t);
  // Place has to run first: its call with t at 1 or more is what switches the pictures off.
  if (t >= 1.0f) age_ = -1.0f;
}

void PopBurst::Place(float t) {
  const bool on = t < 1.0f;
  // The flash swells and fades in the first third; the sparks fly out fast,
  // slow down and shrink away.
  if (flash) {
    // f reaches 1 at t = 1 / 2.2, about 0.45, which is 0.27 s into the default 0.6 s.
    const float f = std::fmin(t * 2.2f, 1.0f);
    flash->SetEnabled(on && f < 1.0f);
    if (uikit::RectTransform* r = flash->rectTransform()) r->SetSizeDelta(rt::Vec2(flashSize * size_ * (0.35f + 0.65f * f)));
    flash->color = uikit::Color(1.0f, 1.0f, 1.0f, 0.95f * (1.0f - f));
  }
  // Cubic ease-out: at t = 0.5 the sparks have covered 1 - 0.125 = 0.875 of their reach.
  const float out = 1.0f - (1.0f - t) * (1.0f - t) * (1.0f - t);
  const size_t n = sparks.size();
  for (size_t i = 0; i < n; ++i) {
    uikit::Image* s = sparks[i].get();
    if (!s) continue;
    s->SetEnabled(on);
    // Every other spark a little shorter: a ring that reads as thrown, not stamped.
    const float reach = radius * size_ * (i % 2 ? 0.78f : 1.0f) * out;
    // The half step turns the ring: 8 sparks stand at 22.5, 67.5, 112.5 degrees and so on.
    const float a = 2.0f * rt::kPi * (static_cast<float>(i) + 0.5f) / static_cast<float>(n);
    if (uikit::RectTransform* r = s->rectTransform()) {
      r->SetAnchoredPosition(rt::Vec2(rt::det::Cos(a), rt::det::Sin(a)) * reach);
      r->SetSizeDelta(rt::Vec2(72.0f * size_ * (1.0f - 0.6f * t)));
    }
    const uikit::Color c = i % 3 == 0 ? uikit::Color(1.0f, 1.0f, 1.0f, 1.0f) : tint_;
    s->color = uikit::Color(c.r, c.g, c.b, 1.0f - t * t);
  }
}

PopBurst& BuildPopBurst(uikit::RectTransform& parent, const char* name, int sparkCount) {
  uikit::RectTransform& root = ui::Element(parent, name, rt::Vec2(0.0f), rt::Vec2(10.0f));
  auto& burst = root.gameObject().AddComponent<PopBurst>();
  uikit::RectTransform& flash = ui::Element(root, std::string(name) + "Flash", rt::Vec2(0.0f), rt::Vec2(300.0f));
  burst.flash = &ui::Picture(flash, look::kParticle, look::kWhite, false);
  for (int i = 0; i < sparkCount; ++i) {
    uikit::RectTransform& s = ui::Element(root, std::string(name) + "Spark" + std::to_string(i + 1), rt::Vec2(0.0f),
                                          rt::Vec2(46.0f));
    burst.sparks.emplace_back(&ui::Picture(s, look::kParticle, look::kYellow, false));
  }
  return burst;
}

}  // namespace game
