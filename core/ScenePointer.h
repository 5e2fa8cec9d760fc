#pragma once
// The pointer (mouse or first finger) for the whole game: the interface gets it
// first; a press that the interface does not take goes to the object whose
// collider is under the pointer, which then hears the press, every frame while
// held, and the release.
#include "platform/runtime/Fwd.h"
#include "platform/runtime/Math.h"
#include "platform/runtime/Object.h"

namespace game {

class ScenePointer {
 public:
  // One per runtime, made on first use; it lives as long as the runtime.
  static ScenePointer& Of(rt::Runtime& runtime);

  // Input, in screen pixels from the bottom-left corner. The scene's handlers
  // run in the frame's pointer phase.
  void Down(rt::Vec2 screen);
  void Move(rt::Vec2 screen);
  void Up(rt::Vec2 screen);

  rt::Vec2 position() const { return position_; }
  bool isPressed() const { return pressed_; }
  rt::GameObject* target() const { return target_.get(); }

 private:
  explicit ScenePointer(rt::Runtime& runtime);
  void Deliver();

  rt::Runtime* runtime_;
  rt::Vec2 position_{0.0f};
  bool pressed_ = false;
  bool pendingDown_ = false;
  bool pendingUp_ = false;
  bool downConsumed_ = false;
  rt::Ref<rt::GameObject> target_;
};

}  // namespace game
