#pragma once
// Pointer handlers that interface components implement. The event system
// finds the topmost element under the pointer that takes presses, then walks
// up from it to the first object with an active and enabled component
// implementing each handler; every such component of that object is called:
//   press     -> IPointerDownHandler (and the first interactable Selectable is selected)
//   move      -> IDragHandler of the press (begin once past the drag threshold, then every move)
//   release   -> IPointerUpHandler of the press, wherever the pointer is now;
//                IDragHandler::OnEndDrag if a drag began;
//                IPointerClickHandler when released over the same click handler it pressed.
//
// The names avoid the scene pointer handlers of rt::Component (OnPointerDown,
// OnPointerUp), which are for colliders under the pointer.
#include "platform/runtime/Fwd.h"
#include "platform/ui/Types.h"

namespace uikit {

struct PointerEvent {
  int pointerId = 0;
  Vec2 position{0.0f};       // screen pixels
  Vec2 pressPosition{0.0f};  // where the press began
  Vec2 delta{0.0f};          // movement since the previous event of this pointer
  rt::GameObject* hit = nullptr;  // topmost element taking presses under the pointer, if any
};

class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerPress(const PointerEvent& e) = 0;
};

class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerRelease(const PointerEvent& e) = 0;
};

class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(const PointerEvent& e) = 0;
};

class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnBeginDrag(const PointerEvent&) {}
  virtual void OnDrag(const PointerEvent& e) = 0;
  virtual void OnEndDrag(const PointerEvent&) {}
};

}  // namespace uikit
