/*
 * Runs the start-up as one sequence: fade the intro in, load the game scene with activation held
 * back, wait for both the load and the intro, then let the new scene take over. The load starts
 * only after the fade, so operation() is null until then, which the bar reads as the fade stage.
 * Beside it, the social SDK component stops time and sound while the game is hidden.
 */
#include "core/LoadingScreen.h"

#include "platform/audio/Backend.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/services/SocialSdk.h"
#include "platform/services/VideoPlayer.h"
#include "platform/ui/Text.h"

namespace game {

std::string LoadingScreen::ProgressLabel(float progress) {
  return std::to_string(static_cast<int>(progress * 100.0f)) + "%";
}

void LoadingScreen::Start() { StartSequence(LoadGameAsync()); }

rt::Sequence LoadingScreen::LoadGameAsync() {
  _player->targetCameraAlpha = 0.0f;
  co_await rt::WaitSeconds{0.1f};
  while (_player->targetCameraAlpha < 1.0f) {
    // Half a unit a second, so about two seconds; with the wait above this is the 2.1 seconds
    // LoadingVisuals reckons with.
    _player->targetCameraAlpha += runtime().time().deltaTime * 0.5f;
    co_await rt::NextFixedStep{};
  }
  _player->targetCameraAlpha = 1.0f;
  operation_ = rt::SceneLoader::LoadAsync(runtime(), loadScene);
  if (!operation_) {
    rt::log::Error("Scene '" + loadScene + "' is not known");
    co_return;
  }
  operation_->allowSceneActivation = false;
  // Both conditions have to clear. With 100 frames the wait ends at frame 76; with 20 the limit is
  // -5 and frame 0 already passes.
  while (operation_->progress() < 0.9f ||
         static_cast<double>(_player->frame()) <= static_cast<double>(_player->frameCount) - 25.0) {
    if (progressText) progressText->text = ProgressLabel(operation_->progress());
    co_await rt::EndOfFrame{};
  }
  if (progressText) progressText->text = "100%";
  // The bar's last stage and the veil's closing are timed to this second, kHoldSeconds in
  // LoadingVisuals.
  co_await rt::WaitSeconds{1.0f};
  operation_->allowSceneActivation = true;
}

void SocialSdkManager::Awake() {
  services::SocialSdk& sdk = services::SocialSdk::Shared();
  if (sdk.IsInitialized()) {
    sdk.ActivateApp();
  } else {
    // The SDK outlives scenes and runtimes: reach this component through a reference that knows.
    rt::Ref<SocialSdkManager> self(this);
    sdk.Init([self] { if (self) self->InitCallback(); },
             [self](bool shown) { if (self) self->OnHideGame(shown); });
  }
  runtime().KeepAcrossLoads(gameObject());
}

void SocialSdkManager::InitCallback() {
  services::SocialSdk& sdk = services::SocialSdk::Shared();
  if (sdk.IsInitialized())
    sdk.ActivateApp();
  else
    rt::log::Warn("The social SDK failed to initialise");
}

void SocialSdkManager::OnHideGame(bool isGameShown) {
  runtime().time().timeScale = isGameShown ? 1.0f : 0.0f;
  // Music, ambience and whatever else sounds stop with the game and go on
  // from where they were.
  audio::PauseAll(!isGameShown);
}

SocialSdkManager::~SocialSdkManager() { audio::PauseAll(false); }

}  // namespace game
