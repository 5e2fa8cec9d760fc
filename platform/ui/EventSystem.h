#pragma once
// Pointer and keyboard input of the interface, one per runtime.
//
// The window (or a headless test) injects input; each call delivers at once,
// so input injected before a frame is handled before that frame's pointer
// hooks and every-frame calls. Pointers are told apart by id (the mouse or
// first finger 0, further fingers 1, 2, ...); up to kMaxPointers are held at
// a time, and a press beyond that is ignored.
//
// A press that lands on an element taking presses belongs to the interface:
// ConsumedPointer(id) stays true through its drag and release (until the next
// press of that pointer), and the scene's own pointer handling skips it.
#include <array>
#include <string_view>
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/Fwd.h"
#include "platform/runtime/Object.h"
#include "platform/ui/Fwd.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/Types.h"

namespace uikit {

class EventSystem : public rt::Component {
 public:
  static constexpr int kMaxPointers = 10;

  // The active event system of `runtime`, or nullptr.
  static EventSystem* Find(const rt::Runtime& runtime);
  // That one, or a new object "EventSystem" holding one.
  static EventSystem& Ensure(rt::Runtime& runtime);

  // Screen pixels a held pointer must travel before its drag begins.
  float dragThreshold = 5.0f;

  void PointerDown(int id, Vec2 screen);
  void PointerMove(int id, Vec2 screen);
  void PointerUp(int id, Vec2 screen);
  // Typed text (UTF-8) and editing keys, for the focused input field.
  void TextInput(std::string_view utf8);
  void KeyDown(Key key);

  // Whether an element taking presses lies under the point.
  bool IsPointerOverUI(Vec2 screen) const;
  // The same at the last position any pointer was seen at; false before any.
  // Asked twice a frame (the input phase and the frame's calls): the answer
  // is kept while the pointer stays and nothing the cast reads has changed;
  // while only the pointer or placements moved, the elements the last cast
  // tested are tested again, in its order, instead of the whole interface.
  bool IsPointerOverUI() const;
  bool ConsumedPointer(int id = 0) const;
  bool IsPressed(int id = 0) const;
  // Topmost element taking presses under the point (nullptr: none), and all
  // of them, topmost first.
  rt::GameObject* Raycast(Vec2 screen) const;

  Selectable* selected() const;
  void SetSelected(Selectable* selectable);
  // True while an input field takes typed text (the window turns text input on).
  bool isEditingText() const;

  // A press and a release at the same point.
  void Click(Vec2 screen, int id = 0) {
    PointerDown(id, screen);
    PointerUp(id, screen);
  }

  ~EventSystem() override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  struct Pointer {
    int id = -1;  // -1: slot never used
    bool down = false;
    bool consumed = false;
    bool dragging = false;
    Vec2 position{0.0f};
    Vec2 pressPosition{0.0f};
    uint64_t lastUse = 0;
    rt::Ref<rt::GameObject> downTarget, clickTarget, dragTarget;
  };
  Pointer* Slot(int id, bool claim);
  const Pointer* Slot(int id) const;
  PointerEvent MakeEvent(const Pointer& p, Vec2 delta, rt::GameObject* hit) const;
  void Move(Pointer& p, Vec2 screen);

  std::array<Pointer, kMaxPointers> pointers_{};
  uint64_t useCounter_ = 0;
  Vec2 lastPosition_{0.0f};
  bool seenPointer_ = false;
  rt::Ref<Selectable> selected_;
  // Scratch list of the canvases for the casts, kept so that a cast (every
  // frame, for hover) allocates nothing once it has grown.
  mutable std::vector<Canvas*> canvases_;

  // The last hover answer and what it was cast on: the pointer, the counts of
  // interface, hierarchy and layout changes after the cast, the canvases in
  // their order with their sorting order and placement, and the placement of
  // each element the cast tested the pointer against (moving elements that
  // take no presses, a battle's health bars, change no answer).
  struct CastCanvas {
    const Canvas* canvas;
    int sortingOrder;
    uint32_t version;
    friend bool operator==(const CastCanvas&, const CastCanvas&) = default;
  };
  struct HoverCast {
    bool valid = false;
    bool over = false;
    Vec2 position{0.0f};
    uint64_t interface = 0, hierarchy = 0, layout = 0;
  };
  // Whether the elements that take presses, and their order, are those of the last cast.
  bool SameElementsAsLastCast() const;
  bool PlacedAsLastCast() const;
  // The last cast's answer at the pointer's position now, from the elements
  // it tested; false when only a whole cast can tell.
  bool Retest(bool& over) const;
  void KeepVersions() const;
  rt::GameObject* Cast(Vec2 screen, std::vector<const rt::Transform*>* tested) const;
  mutable HoverCast hover_;
  mutable std::vector<CastCanvas> hoverCanvases_, canvasesNow_;
  mutable std::vector<const rt::Transform*> hoverTested_;
  mutable std::vector<uint32_t> hoverVersions_;
};

}  // namespace uikit
