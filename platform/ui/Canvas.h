#pragma once
// An overlay canvas: the root of an interface hierarchy, drawn over the scene.
//
// It scales the reference layout (1080 x 1920 canvas units, portrait) to the
// screen by the smaller of the two scale factors, so the whole reference
// layout is always visible and never distorted. The canvas rectangle then
// covers the whole screen: on a wider or taller screen it grows past the
// reference size along that axis, the reference area sits in its centre, and
// elements anchored to an edge stay on the real edge. Its object's Transform
// carries the scale (localScale = factor) and the screen centre (localPosition),
// so world space below the canvas is screen pixels.
//
// Needs a RectTransform on the same object (added in Awake when missing).
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/Fwd.h"
#include "platform/ui/Fwd.h"
#include "platform/ui/Types.h"

namespace uikit {

class Canvas : public rt::Component {
 public:
  static constexpr Vec2 kReferenceSize{1080.0f, 1920.0f};
  // What a canvas starts with when no other canvas of its runtime has a screen
  // size yet: the reference size itself (headless runs keep it).
  static constexpr Vec2 kDefaultScreenSize{1080.0f, 1920.0f};

  // Canvases with a higher order draw later and take presses first.
  int sortingOrder = 0;

  void SetScreenSize(Vec2 pixels);
  Vec2 screenSize() const { return screen_; }
  float scaleFactor() const { return scale_; }
  // The canvas rectangle's size in canvas units (at least the reference size).
  Vec2 size() const { return screen_ / scale_; }

  // Canvas units are measured from the canvas centre (the local space of the
  // canvas's direct children).
  Vec2 ScreenToCanvas(Vec2 screen) const { return ScreenToCanvas(screen, screen_, scale_); }
  // The same on a canvas of that screen size and scale (as one stood in a frame gone by).
  static Vec2 ScreenToCanvas(Vec2 screen, Vec2 screenSize, float scale) { return (screen - screenSize * 0.5f) / scale; }
  Vec2 CanvasToScreen(Vec2 canvas) const;

  RectTransform& rectTransform() const;

  // Canvases of `runtime` that are active and enabled, in draw order
  // (sorting order, then the order they became active).
  static void Active(const rt::Runtime& runtime, std::vector<Canvas*>& out);
  // The window calls this every frame (nothing happens while the size stays):
  // every canvas of the runtime follows. A canvas made later starts with the
  // size of a canvas already active in its runtime.
  static void SetScreenSizeAll(const rt::Runtime& runtime, Vec2 pixels);

  ~Canvas() override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void Apply();

  Vec2 screen_ = kDefaultScreenSize;
  Vec2 reference_ = kReferenceSize;
  float scale_ = 1.0f;
};

}  // namespace uikit
