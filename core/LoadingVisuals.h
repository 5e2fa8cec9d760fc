#pragma once
// What the loading screen shows besides its percentage: a bar that fills
// steadily from the first frame to the hand-over, and a veil that darkens the
// loading screen in its last moments and, kept across the change of scene,
// lifts off the board, so that the game fades in rather than cutting in.
#include "core/Fwd.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"
#include "platform/ui/Fwd.h"

namespace game {

// The loading screen's stages, read from its public state. Time-driven where
// the percentage waits (the fade, the end of the intro, the last second), so
// that the bar never stalls or jumps. `seconds` since the screen started,
// `holdSeconds` since it showed "100%".
float LoadingShare(const LoadingScreen& screen, float seconds, float holdSeconds);

class LoadingBar : public rt::Component {
 public:
  rt::Ref<LoadingScreen> screen;
  rt::Ref<uikit::RectTransform> fill;  // anchored at the bar's left; its width is the share
  float width = 0.0f;                  // of the full bar, canvas units

  float shown() const { return shown_; }

 protected:
  void Update() override;

 private:
  float shown_ = 0.0f;
  float seconds_ = 0.0f;
  float hold_ = 0.0f;
};

class LoadingVeil : public rt::Component {
 public:
  static constexpr float kFadeSeconds = 0.5f;
  rt::Ref<LoadingScreen> screen;  // empty once the game scene has taken over
  rt::Ref<uikit::Image> image;

 protected:
  void Update() override;

 private:
  float hold_ = 0.0f;
  float alpha_ = 0.0f;
  bool handedOver_ = false;
};

}  // namespace game
