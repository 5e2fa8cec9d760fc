#pragma once
// The window's input in the game's terms: the mouse and the first finger are
// the game's pointer (interface first, then the scene), further fingers reach
// the interface only; WASD and the arrows, the left stick and the d-pad feed
// the "Movement" axes; typed text goes to the focused input field; Escape (or
// the pad's B) closes the open panel or pauses, the pad's A presses the main
// button on show; losing focus or minimising pauses through the social SDK
// layer, as the platform would.
#include <array>
#include <memory>
#include <string>

#include "app/Fwd.h"
#include "platform/render/Fwd.h"
#include "platform/render/Input.h"
#include "platform/runtime/Fwd.h"
#include "platform/runtime/Math.h"
#include "platform/runtime/Object.h"
#include "platform/ui/Fwd.h"

namespace app {

class WindowInput {
 public:
  // Installs itself in `window`'s callbacks; both must outlive it.
  WindowInput(render::Window& window, GameHost& host);
  ~WindowInput();

  // Once a frame, after the window's events: axes from held keys, text input on or off.
  void Update();

  // The same handlers the window calls, for tests that feed input without one.
  void Pointer(const render::PointerEvent& e);
  void Key(const render::KeyEvent& e);
  void Text(const std::string& utf8);
  void GamepadAxis(const render::GamepadAxisEvent& e);
  void GamepadButton(const render::GamepadButtonEvent& e);
  void WindowChanged(render::WindowChange change);

  bool paused() const { return paused_; }
  // F3 shows the frame time and the renderer's counts in the title bar.
  bool showStats() const { return showStats_; }
  void SetPaused(bool paused);

  // What Escape does: closes the topmost open panel; true when one was open.
  bool ClosePanel();
  // What the pad's A does: presses the main button on show; true when there was one.
  bool PressMainButton();

 private:
  bool Press(uikit::Button* button);
  void ShowPauseOverlay(bool show);
  void NotifyShown();

  render::Window* window_;
  GameHost& host_;
  int primary_ = -1;  // window pointer id that is the game's pointer, -1 while none is down
  std::array<bool, 8> held_{};  // left, right, down, up: keys and d-pad
  rt::Vec2 stick_{0.0f};
  bool paused_ = false;
  bool hidden_ = false;  // focus lost or minimised
  bool textInput_ = false;
  bool showStats_ = false;
  rt::Ref<rt::GameObject> overlay_;
};

}  // namespace app
