#pragma once
// The game's window: an SDL2 window with an OpenGL 3.3 core context, and the
// pump that turns SDL's events into the callbacks below.
//
//   std::string error;
//   auto window = render::Window::Create({}, error);
//   if (!window) { print error; exit }
//   window->callbacks.pointer = [&](const render::PointerEvent& e) { ... };
//   while (window->PumpEvents()) { frame; renderer draws; window->SwapBuffers(); }
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include <glm/vec2.hpp>

#include "platform/render/Input.h"

struct SDL_Window;
union SDL_Event;

namespace render {

// Mesa can run the GL driver's own work (vertex shading, clipping and, on a
// software renderer, binning) on a thread of its own, so that the game's
// thread only queues commands and goes on with the next frame. Auto asks for
// it unless the environment already says (mesa_glthread); On and Off say so
// whatever the environment holds. Other drivers ignore the request.
enum class DriverThread { Auto, Off, On };
bool ParseDriverThread(std::string_view text, DriverThread& out);

struct WindowOptions {
  int width = 540;  // window size in screen units; the drawable may be larger (high DPI)
  int height = 960;
  std::string title = "Rotor & Tread";
  bool resizable = true;
  bool vsync = true;
  bool hidden = false;
  // Without a display, fall back to SDL's offscreen driver (screenshots, tests)
  // instead of failing. A caller that wants a real window leaves this off and
  // gets an error naming the missing display.
  bool allowOffscreen = false;
  DriverThread driverThread = DriverThread::Auto;
};

struct WindowCallbacks {
  std::function<void(const PointerEvent&)> pointer;
  std::function<void(const KeyEvent&)> key;
  std::function<void(const std::string& utf8)> text;  // only while text input is on
  std::function<void(const GamepadAxisEvent&)> gamepadAxis;
  std::function<void(const GamepadButtonEvent&)> gamepadButton;
  std::function<void(WindowChange)> window;
  std::function<void(int width, int height)> resized;  // new drawable size in pixels
  std::function<void()> quit;
};

class Window {
 public:
  // Returns nullptr and a one-line reason in `error` when no window or
  // context can be made (no display, no OpenGL 3.3).
  static std::unique_ptr<Window> Create(const WindowOptions& options, std::string& error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  WindowCallbacks callbacks;

  // Delivers every pending event to the callbacks. False once the window was
  // asked to close (after the quit callback ran).
  bool PumpEvents();
  void SwapBuffers();
  void MakeCurrent();

  glm::ivec2 drawableSize() const;  // pixels
  glm::ivec2 windowSize() const;    // screen units
  bool offscreen() const { return offscreen_; }

  void SetTitle(const std::string& title);
  // In a browser page: sizes the canvas to the page's viewport (a portrait
  // column on a landscape screen) at the device's pixel ratio. Nothing elsewhere.
  void FitToPage();
  // Text input for input fields (shows an on-screen keyboard where there is one).
  void SetTextInput(bool on);
  // Seconds from a steady clock, for frame timing.
  static double Now();
  // Sleeps out the rest of a frame that began at `frameStart` (a Now() value)
  // so the loop runs at most `fps` frames a second: for when vsync is off or
  // not honoured (offscreen, some drivers). No wait for fps <= 0.
  static void PaceFrame(double frameStart, int fps);

 private:
  Window() = default;
  void Handle(const SDL_Event& e);
  // Handle's steps, by kind of event.
  void HandleMouse(const SDL_Event& e);
  void HandleFinger(const SDL_Event& e);
  void HandleGamepad(const SDL_Event& e);
  void HandleWindowEvent(const SDL_Event& e);
  glm::vec2 ToPixels(float windowX, float windowY) const;
  void ReleaseHeldPointers();

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool offscreen_ = false;
  bool quit_ = false;
  bool mouseDown_ = false;
  glm::vec2 mousePosition_{0.0f};
  struct Finger {
    int id;
    glm::vec2 position;
  };
  std::unordered_map<long long, Finger> fingers_;
  std::unordered_map<int, void*> pads_;  // joystick instance id -> SDL_GameController
};

}  // namespace render
