#pragma once
// A short notice over everything when the progress could not be written: the
// game plays on with it in memory and tries again at the next save, but the
// player should know that quitting now would lose it.
#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"

namespace game {

class SaveNotice : public rt::Component {
 public:
  static constexpr float kShownSeconds = 4.0f;  // real time, so a paused game still shows it
  rt::Ref<rt::GameObject> panel;                // shown while the notice is up

  bool shown() const;

 protected:
  void Start() override;
  void Update() override;

 private:
  int seenFailures_ = 0;
  float left_ = 0.0f;
};

}  // namespace game
