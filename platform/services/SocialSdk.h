#pragma once
// The social-network SDK layer. The local implementation initialises on the
// next frame after Init() and reports the window hiding or showing the game
// (focus loss, minimising) through the hide callback.
#include <functional>

namespace services {

class SocialSdk {
 public:
  using InitCallback = std::function<void()>;
  using HideCallback = std::function<void(bool isGameShown)>;

  static SocialSdk& Shared();

  bool IsInitialized() const { return initialized_; }
  void Init(InitCallback onInit, HideCallback onHide);
  void ActivateApp() { ++activations_; }
  int activations() const { return activations_; }

  // Called once per frame by the host loop: completes a pending initialisation.
  void Tick();
  // The window lost or regained focus, or was minimised or restored.
  void NotifyGameShown(bool isGameShown);
  void Reset();

 private:
  bool initialized_ = false;
  bool pending_ = false;
  int activations_ = 0;
  InitCallback onInit_;
  HideCallback onHide_;
};

}  // namespace services
