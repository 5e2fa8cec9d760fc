#include "ui/UIHoverListener.h"

#include "platform/runtime/Runtime.h"
#include "platform/ui/EventSystem.h"

namespace game {

void UIHoverListener::Awake() {
  Singleton<UIHoverListener>::Awake();
  // The scene's pointer handlers run before the every-frame calls; refreshing
  // in the input phase as well keeps them from reading last frame's answer.
  inputHook_ = runtime().AddHook(rt::Phase::Input, [this](rt::Runtime&) {
    if (isActiveAndEnabled()) Refresh();
  });
}

void UIHoverListener::Update() { Refresh(); }

void UIHoverListener::OnDestroy() {
  if (inputHook_ != 0) runtime().RemoveHook(inputHook_);
  inputHook_ = 0;
}

void UIHoverListener::Refresh() {
  const uikit::EventSystem* events = uikit::EventSystem::Find(runtime());
  if (!events) {
    isUIOverride = false;
    return;
  }
  if (events->IsPressed(0)) lastPressWentToScene_ = !events->ConsumedPointer(0);
  const bool sceneOwnsPointer = lastPressWentToScene_ && !events->ConsumedPointer(0);
  isUIOverride = events->IsPointerOverUI() && !sceneOwnsPointer;
}

}  // namespace game
