/*
 * Collects pointer input as it arrives and hands it to the scene once a frame. Down, Move and Up
 * pass the event to the interface at once, but leave just flags and a position for the scene.
 * Deliver, hooked to the pointer phase, turns those into a ray cast and into handler calls on the
 * object hit. That object stays the target until its release is delivered or a new press replaces
 * it.
 */
#include "core/ScenePointer.h"

#include <memory>

#include "platform/physics/PhysicsWorld.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/EventSystem.h"
#include "platform/view/Camera.h"

namespace game {
namespace {
template <void (rt::Component::*Handler)()>
void CallAll(rt::GameObject& o) {
  // Indices: a handler may add components or deactivate the object.
  for (size_t i = 0; i < o.components().size(); ++i) {
    rt::Component* c = o.components()[i].get();
    if (c->isActiveAndEnabled()) (c->*Handler)();
  }
}
}  // namespace

// The early return keeps this to one hook per runtime; a second hook on the same object would
// deliver the held calls twice a frame.
ScenePointer& ScenePointer::Of(rt::Runtime& runtime) {
  if (ScenePointer* existing = runtime.Find<ScenePointer>()) return *existing;
  // The runtime owns it and runs no hook once it is going, so the hook's reference holds.
  ScenePointer& made =
      runtime.FindOrMake<ScenePointer>([&] { return std::shared_ptr<ScenePointer>(new ScenePointer(runtime)); });
  runtime.AddHook(rt::Phase::Pointer, [&made](rt::Runtime&) { made.Deliver(); });
  return made;
}

ScenePointer::ScenePointer(rt::Runtime& runtime) : runtime_(&runtime) {}

void ScenePointer::Down(rt::Vec2 screen) {
  position_ = screen;
  pressed_ = true;
  pendingDown_ = true;
  pendingUp_ = false;
  uikit::EventSystem& ui = uikit::EventSystem::Ensure(*runtime_);
  ui.PointerDown(0, screen);
  downConsumed_ = ui.ConsumedPointer(0);
}

void ScenePointer::Move(rt::Vec2 screen) {
  position_ = screen;
  uikit::EventSystem::Ensure(*runtime_).PointerMove(0, screen);
}

void ScenePointer::Up(rt::Vec2 screen) {
  position_ = screen;
  // A release with no press before it still reaches the interface, but leaves nothing for the
  // scene.
  if (pressed_) pendingUp_ = true;
  pressed_ = false;
  uikit::EventSystem::Ensure(*runtime_).PointerUp(0, screen);
}

void ScenePointer::Deliver() {
  if (pendingDown_) {
    pendingDown_ = false;
    target_.reset();
    view::Camera* cam = view::Camera::Main(*runtime_);
    // When the interface took the press, or there is no main camera, the target stays empty and
    // the held and release steps below do nothing.
    if (!downConsumed_ && cam) {
      const view::Ray ray = cam->ScreenPointToRay(position_);
      if (auto hit = phys::PhysicsWorld::Of(*runtime_).Raycast(ray.origin, ray.direction)) {
        if (hit->gameObject) {
          target_ = rt::Ref<rt::GameObject>(hit->gameObject);
          CallAll<&rt::Component::OnPointerDown>(*hit->gameObject);
        }
      }
    }
  }
  if (rt::GameObject* t = target_.get()) {
    if (!pendingUp_ && t->activeInHierarchy()) CallAll<&rt::Component::OnPointerHeld>(*t);
  }
  // A press and release within one frame give OnPointerDown and then OnPointerUp, with no
  // OnPointerHeld between them.
  if (pendingUp_) {
    pendingUp_ = false;
    if (rt::GameObject* t = target_.get())
      if (t->activeInHierarchy()) CallAll<&rt::Component::OnPointerUp>(*t);
    target_.reset();
  }
}

}  // namespace game
