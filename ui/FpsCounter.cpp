/*
 * Starts an endless sequence that wakes every updateTime seconds and writes the rate of the latest
 * single frame, or a pause notice while timeScale is anything but 1.
 */
#include "ui/FpsCounter.h"

#include <cmath>
#include <string>

#include "platform/runtime/Runtime.h"
#include "platform/ui/Text.h"

namespace game {

void FpsCounter::Start() {
  fpsCounter = gameObject().GetComponent<uikit::Text>();
  runtime().time().targetFrameRate = 60;
  StartSequence(FpsCounterUpdater());
}

rt::Sequence FpsCounter::FpsCounterUpdater() {
  for (;;) {
    // Waiting comes first so that each continue below still yields before the next pass.
    co_await rt::WaitSeconds{updateTime};
    if (!fpsCounter) continue;
    const rt::Time& time = runtime().time();
    if (time.timeScale != 1.0f) {
      fpsCounter->text = "Pause";
      continue;
    }
    const float frame = time.deltaTime;
    if (frame <= 0.0f) continue;
    // nearbyint rounds halves to the even neighbour in the default rounding mode.
    const long fps = std::lrint(std::nearbyint(1.0 / static_cast<double>(frame)));
    fpsCounter->text = "FPS :" + std::to_string(fps);
  }
}

}  // namespace game
