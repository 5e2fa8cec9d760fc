#pragma once
// The layout of an interface element within its parent element.
//
// The element's rectangle follows its parent's rectangle through the anchors
// (fractions of the parent's size); `sizeDelta` is what the size adds to the
// anchors' span and `anchoredPosition` places the pivot relative to the anchor
// reference point. Rotation (about z) and scale are the object's Transform
// local rotation and local scale.
//
// The Transform's local position is derived from these values: every setter
// writes it at once, and every read refreshes the element and its ancestors,
// so a parent that changed size moves its children the next time anything
// asks. A local position written straight into the Transform (a reparent that
// keeps the world position, a tween on the Transform) is taken over into
// `anchoredPosition` the next time the element is read.
//
// World space of the interface is screen space: the canvas maps its units to
// pixels (see Canvas).
#include <array>

#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"
#include "platform/ui/Types.h"

namespace uikit {

class RectTransform : public rt::Component {
 public:
  RectTransform();
  Vec2 pivot() const { return pivot_; }
  Vec2 anchoredPosition() const;
  Vec2 sizeDelta() const { return sizeDelta_; }
  void SetAnchors(Vec2 min, Vec2 max);
  void SetPivot(Vec2 v);
  void SetAnchoredPosition(Vec2 v);
  void SetSizeDelta(Vec2 v);
  // Sets sizeDelta so that the rectangle gets exactly `size` with the current anchors.
  void SetSize(Vec2 size);
  // Fills the parent: anchors 0..1, no size delta, centred.
  void Stretch();

  // The element's rectangle in its own local space (origin at the pivot).
  Rect rect() const;
  // The parent element's rectangle in the parent's local space; for an element
  // without a parent element a zero-sized rectangle at the origin.
  Rect parentRect() const;
  RectTransform* parentRectTransform() const;

  // Position of the pivot in screen space (pixels, z as the Transform holds it).
  Vec3 position() const;
  void SetPosition(Vec3 screen);
  void SetPosition(Vec2 screen) { SetPosition(Vec3(screen, position().z)); }
  // Corners in screen space: bottom-left, top-left, top-right, bottom-right.
  std::array<Vec3, 4> GetWorldCorners() const;
  // Centre of the rectangle in screen space (where a finger would press).
  Vec2 screenCenter() const;
  // Local point (relative to the pivot) of a screen point, through rotation and
  // scale; false when the element is collapsed (a zero scale) and has none.
  bool ScreenToLocalPoint(Vec2 screen, Vec2& local) const;
  bool ContainsScreenPoint(Vec2 screen) const;

  // Brings this element's Transform up to date with the layout (and its
  // ancestors' first). The draw list and the event system call it; game code
  // never needs to.
  void Refresh() const;

  // Counts every change of any element's anchors, pivot or size.
  static uint64_t layoutChanges();

 private:
  // Writes the derived local position after taking over any outside write.
  void Sync() const;
  void WriteLocal() const { WriteLocal(anchorReference()); }
  void WriteLocal(Vec2 reference) const;
  Vec2 anchorReference() const;
  // A layout value changed: every element's rectangle may have.
  static void LayoutChanged();

  Vec2 anchorMin_{0.5f};
  Vec2 anchorMax_{0.5f};
  Vec2 pivot_{0.5f};
  Vec2 sizeDelta_{100.0f};
  mutable Vec2 anchoredPosition_{0.0f};
  // The last local position written, to tell outside writes from ours.
  mutable Vec3 written_{0.0f};
  mutable bool hasWritten_ = false;
  // The layout and hierarchy counts when written_ was: while they and the
  // local position stay, a Sync has nothing to do (interface elements are
  // read far more often than they move).
  mutable uint64_t writtenLayout_ = 0;
  mutable uint64_t writtenHierarchy_ = 0;
  // rect() as last computed, valid while no layout value of any element and
  // no parent changed since (reads far outnumber changes: every placement
  // read walks up the chain).
  mutable Rect rect_{};
  mutable uint64_t rectLayout_ = 0;
  mutable uint64_t rectHierarchy_ = 0;
  mutable bool rectCached_ = false;
};

// The RectTransform of an object, or nullptr.
RectTransform* RectOf(const rt::GameObject& object);

}  // namespace uikit
