#include "core/LoadingVisuals.h"

#include <algorithm>

#include "core/LoadingScreen.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneLoader.h"
#include "platform/services/VideoPlayer.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace game {
namespace {

// Shares of the bar: the intro's fade-in, then the load and the intro's end,
// then the last second on "100%".
// Each about in proportion to its time, so that the bar fills at an even pace.
constexpr float kFadeShare = 0.6f;
constexpr float kLoadShare = 0.1f;
constexpr float kHoldSeconds = 1.0f;
constexpr float kFadeSeconds = 2.1f;

bool Holding(const LoadingScreen& s) {
  const auto& op = s.operation();
  const services::VideoPlayer* v = s._player.get();
  return op && v && op->progress() >= 0.9f &&
         static_cast<double>(v->frame()) > static_cast<double>(v->frameCount) - 25.0;
}

// A frame's real time, capped: the game scene's first frame is a long one, and
// a fade should not be over before it is seen.
float FrameSeconds(const rt::Runtime& runtime) { return std::min(runtime.time().unscaledDeltaTime, 1.0f / 30.0f); }

}  // namespace

float LoadingShare(const LoadingScreen& s, float seconds, float holdSeconds) {
  const services::VideoPlayer* v = s._player.get();
  if (!v) return 0.0f;
  // The fade starts after a short wait and takes about two seconds; the clock
  // moves the bar from the first frame.
  if (!s.operation()) return kFadeShare * std::clamp(std::max(v->targetCameraAlpha, seconds / kFadeSeconds), 0.0f, 1.0f);
  if (!Holding(s)) {
    const float load = std::clamp(s.operation()->progress() / 0.9f, 0.0f, 1.0f);
    const double end = std::max(1.0, static_cast<double>(v->frameCount) - 25.0);
    const float video = static_cast<float>(std::clamp(static_cast<double>(v->frame()) / end, 0.0, 1.0));
    return kFadeShare + kLoadShare * std::min(load, video);
  }
  return kFadeShare + kLoadShare + (1.0f - kFadeShare - kLoadShare) * std::clamp(holdSeconds / kHoldSeconds, 0.0f, 1.0f);
}

void LoadingBar::Update() {
  const LoadingScreen* s = screen.get();
  if (!s) return;
  const float dt = FrameSeconds(runtime());
  seconds_ += dt;
  if (Holding(*s)) hold_ += dt;
  // Eased toward the stage's share at a capped speed: steady, never a jump.
  const float target = LoadingShare(*s, seconds_, hold_);
  shown_ = std::min(target, shown_ + dt * 0.8f);
  shown_ = std::max(shown_, target - 0.1f);
  if (uikit::RectTransform* f = fill.get()) {
    // The rounded ends stay whole: the fill starts as a round cap and stretches.
    const float h = f->rect().size.y;
    f->SetSizeDelta(uikit::Vec2(h + (width - h) * shown_, 0.0f));
    f->gameObject().SetActive(shown_ > 0.0f);
  }
}

void LoadingVeil::Update() {
  const float dt = FrameSeconds(runtime());
  const LoadingScreen* s = screen.get();
  if (s) {
    // Closes over the second half of the last second, so the hand-over happens under it.
    if (Holding(*s)) hold_ += dt;
    alpha_ = std::clamp((hold_ - (kHoldSeconds - kFadeSeconds)) / kFadeSeconds, 0.0f, 1.0f);
  } else {
    // The loading screen is gone: the board shows through as the veil lifts.
    if (!handedOver_) {
      handedOver_ = true;
      alpha_ = 1.0f;
    }
    alpha_ -= dt / kFadeSeconds;
  }
  if (uikit::Image* i = image.get()) i->color.a = std::max(alpha_, 0.0f);
  if (handedOver_ && alpha_ <= 0.0f) gameObject().SetActive(false);
}

}  // namespace game
