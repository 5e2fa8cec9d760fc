#pragma once
// Plays a video made of frames at a fixed rate, with a camera alpha the
// loading screen fades in. The frames themselves are drawn by whoever shows them.
#include <cstdint>

#include "platform/runtime/Component.h"

namespace services {

class VideoPlayer : public rt::Component {
 public:
  float targetCameraAlpha = 0.0f;  // 0 transparent to 1 opaque
  float frameRate = 30.0f;
  uint64_t frameCount = 90;
  bool isPlaying = true;

  int64_t frame() const { return frame_; }
  double playTime() const { return time_; }

 protected:
  // Advances in real time: a video keeps its pace whatever the game's time scale.
  void Update() override;

 private:
  double time_ = 0.0;
  int64_t frame_ = 0;
};

}  // namespace services
