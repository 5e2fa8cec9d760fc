#pragma once
// A headless runtime with one canvas and an event system, and shorthands to
// place elements in canvas units from the canvas centre.
#include <gtest/gtest.h>

#include <string>

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Element.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace uikit::testing {

class UiTest : public ::testing::Test {
 protected:
  UiTest() : canvas(CreateCanvas(runtime)), events(EventSystem::Ensure(runtime)) {}

  RectTransform& root() { return canvas.rectTransform(); }

  // A centred element of `size` at `center`, with an image that takes presses.
  RectTransform& Box(RectTransform& parent, std::string name, Vec2 center, Vec2 size) {
    RectTransform& r = CreateElement(parent, std::move(name));
    r.SetSizeDelta(size);
    r.SetAnchoredPosition(center);
    r.gameObject().AddComponent<Image>();
    return r;
  }
  RectTransform& Box(std::string name, Vec2 center, Vec2 size) { return Box(root(), std::move(name), center, size); }

  Button& MakeButton(RectTransform& parent, std::string name, Vec2 center, Vec2 size, int* clicks) {
    Button& b = Box(parent, std::move(name), center, size).gameObject().AddComponent<Button>();
    if (clicks) b.onClick.AddListener([clicks] { ++*clicks; });
    return b;
  }

  // Screen point of a canvas point.
  Vec2 At(Vec2 canvasPoint) const { return canvas.CanvasToScreen(canvasPoint); }

  rt::Runtime runtime;
  Canvas& canvas;
  EventSystem& events;
};

}  // namespace uikit::testing
