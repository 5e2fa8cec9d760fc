#pragma once
// The loading scene: fades the intro in, loads the game scene in the background
// and hands over once loading is done and the intro is within its last 25 frames.
#include <memory>
#include <string>

#include "platform/runtime/Component.h"
#include "platform/runtime/SceneLoader.h"
#include "platform/services/Fwd.h"
#include "platform/ui/Fwd.h"

namespace game {

class LoadingScreen : public rt::Component {
 public:
  rt::Ref<uikit::Text> progressText;
  std::string loadScene = "Game";
  rt::Ref<services::VideoPlayer> _player;

  // The running load, for the frame loop and tests.
  const std::shared_ptr<rt::AsyncSceneLoad>& operation() const { return operation_; }

  // "{0}%" with the progress times 100, fraction dropped.
  static std::string ProgressLabel(float progress);

 protected:
  void Start() override;

 private:
  rt::Sequence LoadGameAsync();
  std::shared_ptr<rt::AsyncSceneLoad> operation_;
};

// Initialises the social SDK at start-up and survives the change of scene.
class SocialSdkManager : public rt::Component {
 public:
  // A game that ends hidden leaves no sound held for the next one (a game's
  // end runs no callbacks, hence here).
  ~SocialSdkManager() override;
  void InitCallback();
  void OnHideGame(bool isGameShown);

 protected:
  void Awake() override;
};

}  // namespace game
