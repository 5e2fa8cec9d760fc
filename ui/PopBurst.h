#pragma once
// A flash and a ring of sparks thrown out from a screen point: the payoff of
// a merge, a purchase or the wheel's win. Drawn by the interface, on top of
// the scene; its sparks are laid out once when it is built, so a burst costs
// nothing but moving them, and it draws nothing from the game's random
// numbers (a burst must not change what happens next).
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/Math.h"
#include "platform/runtime/Object.h"
#include "platform/ui/Fwd.h"
#include "platform/ui/Types.h"

namespace game {

class PopBurst : public rt::Component {
 public:
  rt::Ref<uikit::Image> flash;
  std::vector<rt::Ref<uikit::Image>> sparks;
  float seconds = 0.6f;
  float radius = 270.0f;     // canvas units the sparks travel
  float flashSize = 420.0f;  // canvas units across at its widest

  // Starts a burst at `screenPoint` (pixels, bottom-left origin) in `tint`;
  // `size` scales the whole burst. A burst still running starts over there.
  void Play(rt::Vec2 screenPoint, uikit::Color tint, float size = 1.0f);
  bool isPlaying() const { return age_ >= 0.0f; }

 protected:
  void Awake() override;
  void Update() override;

 private:
  void Place(float t);

  float age_ = -1.0f;
  float size_ = 1.0f;
  uikit::Color tint_{1.0f};
};

// Builds a burst with `sparkCount` sparks under `parent`, hidden until played.
PopBurst& BuildPopBurst(uikit::RectTransform& parent, const char* name, int sparkCount);

}  // namespace game
