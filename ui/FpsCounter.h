#pragma once
// The frame-rate readout of the debug panel.
#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Sequence.h"
#include "platform/ui/Fwd.h"

namespace game {

class FpsCounter : public rt::Component {
 public:
  float updateTime = 0.5f;  // configuration: seconds between readouts
  rt::Ref<uikit::Text> fpsCounter;

 protected:
  void Start() override;

 private:
  rt::Sequence FpsCounterUpdater();
};

}  // namespace game
