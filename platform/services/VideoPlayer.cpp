/*
 * Turns accumulated unscaled time into a frame number: 1.5 s at 30 a second gives 45, capped at
 * frameCount.
 */
#include "platform/services/VideoPlayer.h"

#include "platform/runtime/Runtime.h"

namespace services {

void VideoPlayer::Update() {
  if (!isPlaying) return;
  time_ += runtime().time().unscaledDeltaTime;
  const auto f = static_cast<int64_t>(time_ * frameRate);
  const auto last = static_cast<int64_t>(frameCount);
  frame_ = f < last ? f : last;
}

}  // namespace services
