/*
 * The handle follows the toggle between two mirrored positions. Awake records the off position,
 * subscribes to the toggle and places the handle; later changes go through OnSwitch, which starts
 * a slide, while OnEnable places it without one.
 */
#include "ui/SwitchToggle.h"

#include <glm/geometric.hpp>

#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Toggle.h"

namespace game {

void SwitchToggle::Awake() {
  toggle = gameObject().GetComponent<uikit::Toggle>();
  if (handleRectTransform) {
    handlerImg = handleRectTransform->gameObject().GetComponent<uikit::Image>();
    // Must be read before PlaceAtOnce moves the handle, since both end positions derive from it.
    handlePosition = handleRectTransform->anchoredPosition();
  }
  if (toggle) listenerId_ = toggle->onValueChanged.AddListener([this](bool on) { OnSwitch(on); });
  PlaceAtOnce();
}

void SwitchToggle::OnEnable() {
  if (toggle) PlaceAtOnce();
}

void SwitchToggle::OnDestroy() {
  // The listener captures `this`, so it must not outlive the component.
  if (toggle && listenerId_ != 0) toggle->onValueChanged.RemoveListener(listenerId_);
  listenerId_ = 0;
}

void SwitchToggle::PlaceAtOnce() {
  if (!toggle) return;
  const bool on = toggle->isOn();
  if (handleRectTransform) handleRectTransform->SetAnchoredPosition(on ? -handlePosition : handlePosition);
  if (handlerImg) handlerImg->sprite = on ? activeSprite : unactiveSprite;
}

void SwitchToggle::OnSwitch(bool on) {
  // Two slides running at once would pull the handle opposite ways.
  if (moving_) StopSequence(moving_);
  moving_ = {};
  // An inactive switch is placed when it is shown again (OnEnable).
  if (!isActiveAndEnabled()) return;
  moving_ = StartSequence(HandleSmooth(on));
}

rt::Sequence SwitchToggle::HandleSmooth(bool on) {
  const rt::Vec2 finalPos = on ? -handlePosition : handlePosition;
  while (handleRectTransform) {
    const rt::Vec2 pos = handleRectTransform->anchoredPosition();
    const rt::Vec2 delta = finalPos - pos;
    const float dist = glm::length(delta);
    // The last step lands exactly: 50 units take five steps of 10. Taking finalPos at short range
    // also avoids dividing by a zero distance.
    const rt::Vec2 next = dist <= kStep ? finalPos : pos + delta / dist * kStep;
    handleRectTransform->SetAnchoredPosition(next);
    const rt::Vec2 rest = finalPos - next;
    if (glm::dot(rest, rest) < 1e-10f) {
      if (handlerImg) handlerImg->sprite = on ? activeSprite : unactiveSprite;
      break;
    }
    co_await rt::EndOfFrame{};
  }
  moving_ = {};
}

}  // namespace game
