// Sections: key and button maps - creation and the frame's pace - sizes and
// pixels - events (mouse, fingers, gamepads, the window itself).
#include "platform/render/Window.h"

#include <SDL2/SDL.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif
#include "platform/render/Gl.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace render {
namespace {
// One mask serves both Create and the destructor, so that what is started is also what is quit.
constexpr Uint32 kSubsystems = SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS;

// A variable that is set but empty counts as no display.
bool HasDisplayEnvironment() {
  const char* x = std::getenv("DISPLAY");
  const char* wl = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (wl && *wl);
}

bool IsHeadlessDriver(const char* name) {
  return name && (std::strcmp(name, "offscreen") == 0 || std::strcmp(name, "dummy") == 0);
}

// The three ranges map by offset, so Key must keep its letters, digits and function keys
// contiguous and in SDL's order: SDLK_c is two past SDLK_a and becomes Key::A + 2. These are
// keycodes, not scancodes, so letters follow the player's keyboard layout.
Key MapKey(SDL_Keycode k) {
  if (k >= SDLK_a && k <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (k - SDLK_a));
  if (k >= SDLK_0 && k <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Num0) + (k - SDLK_0));
  if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<Key>(static_cast<int>(Key::F1) + (k - SDLK_F1));
  switch (k) {
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_ESCAPE: return Key::Escape;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return Key::Enter;
    case SDLK_SPACE: return Key::Space;
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_TAB: return Key::Tab;
    case SDLK_DELETE: return Key::Delete;
    case SDLK_HOME: return Key::Home;
    case SDLK_END: return Key::End;
    case SDLK_AC_BACK: return Key::Escape;  // Android's back button closes panels too
    default: return Key::Unknown;
  }
}

GamepadButton MapButton(Uint8 b) {
  switch (b) {
    case SDL_CONTROLLER_BUTTON_A: return GamepadButton::A;
    case SDL_CONTROLLER_BUTTON_B: return GamepadButton::B;
    case SDL_CONTROLLER_BUTTON_X: return GamepadButton::X;
    case SDL_CONTROLLER_BUTTON_Y: return GamepadButton::Y;
    case SDL_CONTROLLER_BUTTON_BACK: return GamepadButton::Back;
    case SDL_CONTROLLER_BUTTON_GUIDE: return GamepadButton::Guide;
    case SDL_CONTROLLER_BUTTON_START: return GamepadButton::Start;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK: return GamepadButton::LeftStick;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return GamepadButton::RightStick;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return GamepadButton::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return GamepadButton::RightShoulder;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return GamepadButton::DPadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return GamepadButton::DPadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return GamepadButton::DPadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return GamepadButton::DPadRight;
    default: return GamepadButton::Other;
  }
}
}  // namespace

// The match is exact and case-sensitive; on failure `out` keeps its value, so a caller's default
// survives.
bool ParseDriverThread(std::string_view text, DriverThread& out) {
  if (text == "auto") out = DriverThread::Auto;
  else if (text == "off") out = DriverThread::Off;
  else if (text == "on") out = DriverThread::On;
  else return false;
  return true;
}

namespace {
// Mesa reads its options when a context is made, so this comes before SDL
// opens the video subsystem. Mesa announces every option that it takes from
// the environment on standard error; "silent" keeps that line away from the
// player for the option set here, and is taken back once the context exists
// (a release Mesa prints no other messages unless asked).
class DriverThreadRequest {
 public:
  explicit DriverThreadRequest(DriverThread mode) {
#ifndef __EMSCRIPTEN__
    // Auto gives way to a mesa_glthread already in the environment, and then nothing is touched.
    // On and Off overwrite it, and Auto with no such variable asks for "true".
    const bool ours = mode != DriverThread::Auto || !std::getenv("mesa_glthread");
    if (!ours) return;
    setenv("mesa_glthread", mode == DriverThread::Off ? "false" : "true", 1);
    // A MESA_DEBUG that the player has set is left alone; quietened_ records that the variable is
    // ours to remove.
    if (!std::getenv("MESA_DEBUG")) {
      setenv("MESA_DEBUG", "silent", 1);
      quietened_ = true;
    }
#else
    (void)mode;  // the browser's WebGL has no such choice
#endif
  }
  // Clearing the flag makes a second call do nothing, so the destructor can follow an explicit
  // call.
  void ContextMade() {
    if (quietened_) unsetenv("MESA_DEBUG");
    quietened_ = false;
  }
  // Covers the paths on which Create returns before it has tried to make a context.
  ~DriverThreadRequest() { ContextMade(); }

 private:
  bool quietened_ = false;
};
}  // namespace

std::unique_ptr<Window> Window::Create(const WindowOptions& options, std::string& error) {
  DriverThreadRequest driverThread(options.driverThread);
  // A hint for the video driver only counts before the subsystem starts. An explicit
  // SDL_VIDEODRIVER wins over this fallback.
  if (options.allowOffscreen && !HasDisplayEnvironment() && !std::getenv("SDL_VIDEODRIVER"))
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  // Touch and mouse stay apart: each reports as itself, never as the other.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  if (SDL_InitSubSystem(kSubsystems) != 0) {
    error = std::string("no display available (") + SDL_GetError() + ")";
    return nullptr;
  }
  // Made only once the subsystems run, because the destructor quits them. From here on each early
  // return destroys `w`, which releases whatever has been made so far.
  std::unique_ptr<Window> w(new Window());
  const char* driver = SDL_GetCurrentVideoDriver();
  w->offscreen_ = IsHeadlessDriver(driver);
  if (w->offscreen_ && !options.allowOffscreen) {
    // SDL falls back to its offscreen driver when there is no display: for a
    // window the player should see, that is a missing display.
    error = "no display available (only SDL's '" + std::string(driver) + "' video driver works here)";
    return nullptr;  // the destructor quits the subsystems again
  }

#ifdef __EMSCRIPTEN__
  // WebGL2 is OpenGL ES 3.0.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
#else
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
#endif
  // SDL reads these attributes when it creates the window and the context, so all of them have to
  // be set before SDL_CreateWindow.
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  // The renderer draws into its own multisampled target and copies the result.
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);

  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (options.hidden || w->offscreen_) flags |= SDL_WINDOW_HIDDEN;
  w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                options.width, options.height, flags);
  if (!w->window_) {
    error = std::string("cannot open a window (") + SDL_GetError() + ")";
    return nullptr;
  }
  w->context_ = SDL_GL_CreateContext(w->window_);
  // Called before the result is checked: Mesa has read its options by now, whether or not the
  // context was made.
  driverThread.ContextMade();
  if (!w->context_) {
    error = std::string("cannot create an OpenGL 3.3 context (") + SDL_GetError() + ")";
    return nullptr;
  }
  SDL_GL_MakeCurrent(w->window_, w->context_);
  // Version() holds the major number times ten plus the minor, so 33 is 3.3. The test is for
  // desktop GL only; OpenGL ES 3.0 would count as 30 and be refused.
  if (gl::IsDesktop() && gl::Version() < 33) {
    error = "OpenGL 3.3 is not available (found " + std::to_string(gl::Version() / 10) + "." +
            std::to_string(gl::Version() % 10) + ")";
    return nullptr;
  }
  // Adaptive vsync where the driver has it, plain vsync otherwise.
  if (options.vsync && SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
  // Set explicitly, since a driver's default interval need not be zero.
  if (!options.vsync) SDL_GL_SetSwapInterval(0);
  // SDL2 can start with text input already on; stopping it here means text events wait for
  // SetTextInput(true).
  SDL_StopTextInput();
  return w;
}

// Goes from the dependent to what it depends on: pads, context, window, then the subsystems. The
// null checks let it clean up a window that Create abandoned halfway.
Window::~Window() {
  for (auto& [id, pad] : pads_) SDL_GameControllerClose(static_cast<SDL_GameController*>(pad));
  if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(kSubsystems);
}

void Window::MakeCurrent() { SDL_GL_MakeCurrent(window_, context_); }
void Window::SwapBuffers() { SDL_GL_SwapWindow(window_); }
void Window::SetTitle(const std::string& title) { SDL_SetWindowTitle(window_, title.c_str()); }

// A 1920 x 1080 viewport gives 1080 * 9 / 16 = 607, so the canvas becomes 607 x 1080; a 400 x 800
// one keeps its full width. The test for a column above zero avoids a zero width when the viewport
// is only one unit high.
void Window::FitToPage() {
#ifdef __EMSCRIPTEN__
  const int vw = EM_ASM_INT({ return window.innerWidth | 0; });
  const int vh = EM_ASM_INT({ return window.innerHeight | 0; });
  if (vw <= 0 || vh <= 0) return;
  // The game is laid out in portrait: a wide screen shows a 9:16 column.
  const int w = std::min(vw, vh * 9 / 16 > 0 && vw > vh ? vh * 9 / 16 : vw);
  // SDL is asked for a resize only when the size differs, so repeated calls with an unchanged
  // viewport cost little.
  const glm::ivec2 now = windowSize();
  if (now.x != w || now.y != vh) SDL_SetWindowSize(window_, w, vh);
#endif
}

void Window::SetTextInput(bool on) {
  if (on)
    SDL_StartTextInput();
  else
    SDL_StopTextInput();
}

// The counter's starting point is arbitrary, so only differences between two values mean anything.
double Window::Now() {
  return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

// At 60 fps, a frame that has used 10 ms has about 6.67 ms left and sleeps 6: the cast drops the
// fraction so that rounding never lengthens the wait. With a millisecond or less left, or a frame
// already late, it returns at once.
void Window::PaceFrame(double frameStart, int fps) {
  if (fps <= 0) return;
  const double left = frameStart + 1.0 / fps - Now();
  if (left > 0.001) SDL_Delay(static_cast<Uint32>(left * 1000.0));
}

glm::ivec2 Window::drawableSize() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return {w, h};
}

glm::ivec2 Window::windowSize() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return {w, h};
}

// Scales window units to drawable pixels and turns the y axis over, so the result has its origin
// at the bottom left. With a 540 x 960 window and a 1080 x 1920 drawable, (100, 200) becomes (200,
// 1920 - 400) = (200, 1520). A window side of zero falls back to a scale of 1 instead of dividing
// by it.
glm::vec2 Window::ToPixels(float windowX, float windowY) const {
  const glm::ivec2 win = windowSize();
  const glm::ivec2 px = drawableSize();
  const float sx = win.x > 0 ? static_cast<float>(px.x) / win.x : 1.0f;
  const float sy = win.y > 0 ? static_cast<float>(px.y) / win.y : 1.0f;
  return {windowX * sx, static_cast<float>(px.y) - windowY * sy};
}

// The queue is emptied even after a quit event, and quit_ is never cleared, so once false the
// result stays false.
bool Window::PumpEvents() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) Handle(e);
  return !quit_;
}

// Sends an Up at the last known position for the mouse button and each finger still held, then
// forgets them. A real release that arrives later is ignored, because HandleMouse sees no change
// of state and HandleFinger no longer finds the finger, so no pointer gets two Ups.
void Window::ReleaseHeldPointers() {
  // A drag must not stay stuck when the window loses the pointer.
  if (mouseDown_) {
    mouseDown_ = false;
    if (callbacks.pointer) callbacks.pointer({0, PointerPhase::Up, mousePosition_, false});
  }
  for (auto& [fid, f] : fingers_)
    if (callbacks.pointer) callbacks.pointer({f.id, PointerPhase::Up, f.position, true});
  fingers_.clear();
}

void Window::Handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
      quit_ = true;
      if (callbacks.quit) callbacks.quit();
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION:
      HandleMouse(e);
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      HandleFinger(e);
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // Auto-repeat is passed on with its flag set, and keys without a mapping arrive as
      // Key::Unknown; the receiver decides what to skip.
      if (callbacks.key)
        callbacks.key({MapKey(e.key.keysym.sym), e.type == SDL_KEYDOWN, e.key.repeat != 0});
      break;
    case SDL_TEXTINPUT:
      if (callbacks.text) callbacks.text(e.text.text);
      break;
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
    case SDL_CONTROLLERAXISMOTION:
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      HandleGamepad(e);
      break;
    case SDL_WINDOWEVENT:
      HandleWindowEvent(e);
      break;
    default:
      break;
  }
}

// The mouse is pointer 0 and only its left button counts. Motion updates mousePosition_ all the
// time but is reported only during a drag, so there are no hover events.
void Window::HandleMouse(const SDL_Event& e) {
  if (e.type == SDL_MOUSEMOTION) {
    if (e.motion.which == SDL_TOUCH_MOUSEID) return;
    mousePosition_ = ToPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
    if (mouseDown_ && callbacks.pointer) callbacks.pointer({0, PointerPhase::Move, mousePosition_, false});
    return;
  }
  if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
  const bool down = e.type == SDL_MOUSEBUTTONDOWN;
  // Drops a press while already down and a release while already up, which keeps Down and Up
  // strictly alternating.
  if (down == mouseDown_) return;
  mouseDown_ = down;
  mousePosition_ = ToPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
  if (callbacks.pointer) callbacks.pointer({0, down ? PointerPhase::Down : PointerPhase::Up, mousePosition_, false});
}

// Fingers use pointer ids from 1 up, apart from the mouse's 0, and keep their id until lifted.
// With 1 and 2 down, lifting 1 frees it for the next finger while 2 stays 2.
void Window::HandleFinger(const SDL_Event& e) {
  // Finger positions are fractions, so they scale by the drawable size directly and skip ToPixels;
  // 1 - y gives the same bottom-left origin.
  const glm::ivec2 px = drawableSize();
  // Finger coordinates are 0..1 over the window, top-left origin.
  const glm::vec2 pos(e.tfinger.x * px.x, (1.0f - e.tfinger.y) * px.y);
  const long long key = static_cast<long long>(e.tfinger.fingerId);
  if (e.type == SDL_FINGERDOWN) {
    int id = 1;  // smallest free id, so a lone finger is always pointer 1
    while (std::any_of(fingers_.begin(), fingers_.end(), [id](const auto& kv) { return kv.second.id == id; })) ++id;
    fingers_[key] = Finger{id, pos};
    if (callbacks.pointer) callbacks.pointer({id, PointerPhase::Down, pos, true});
    return;
  }
  auto it = fingers_.find(key);
  // Reached when ReleaseHeldPointers has already ended this touch: the rest of it is ignored until
  // a new finger down.
  if (it == fingers_.end()) return;
  it->second.position = pos;
  // The id is copied out because erasing the entry invalidates the iterator before the callback is
  // made.
  const int id = it->second.id;
  if (e.type == SDL_FINGERUP) fingers_.erase(it);
  if (callbacks.pointer)
    callbacks.pointer({id, e.type == SDL_FINGERUP ? PointerPhase::Up : PointerPhase::Move, pos, true});
}

void Window::HandleGamepad(const SDL_Event& e) {
  switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED:
      // For this event `which` is a device index, while the other gamepad events carry the
      // joystick's instance id. The pad is therefore stored under the instance id, or the removal
      // below would not find it. A pad that fails to open is not stored.
      if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which))
        pads_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad))] = pad;
      break;
    case SDL_CONTROLLERDEVICEREMOVED: {
      auto it = pads_.find(e.cdevice.which);
      if (it != pads_.end()) {
        SDL_GameControllerClose(static_cast<SDL_GameController*>(it->second));
        pads_.erase(it);
      }
      break;
    }
    case SDL_CONTROLLERAXISMOTION: {
      // SDL's axis values run from -32768 to 32767, so the lowest one divides to slightly less
      // than -1 and needs the clamp. Triggers start at zero and give 0..1.
      float v = static_cast<float>(e.caxis.value) / 32767.0f;
      v = v < -1.0f ? -1.0f : (v > 1.0f ? 1.0f : v);
      GamepadAxis axis = GamepadAxis::LeftX;
      switch (e.caxis.axis) {
        case SDL_CONTROLLER_AXIS_LEFTX: axis = GamepadAxis::LeftX; break;
        // SDL counts a stick pushed down as positive; the sign is turned so that up is positive,
        // as in pointer coordinates.
        case SDL_CONTROLLER_AXIS_LEFTY: axis = GamepadAxis::LeftY; v = -v; break;
        case SDL_CONTROLLER_AXIS_RIGHTX: axis = GamepadAxis::RightX; break;
        case SDL_CONTROLLER_AXIS_RIGHTY: axis = GamepadAxis::RightY; v = -v; break;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT: axis = GamepadAxis::LeftTrigger; break;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: axis = GamepadAxis::RightTrigger; break;
        default: return;
      }
      if (callbacks.gamepadAxis) callbacks.gamepadAxis({e.caxis.which, axis, v});
      break;
    }
    // Handle sends only five event types here, so what remains is a button going down or up.
    default:  // a button
      if (callbacks.gamepadButton)
        callbacks.gamepadButton({e.cbutton.which, MapButton(e.cbutton.button), e.type == SDL_CONTROLLERBUTTONDOWN});
      break;
  }
}

void Window::HandleWindowEvent(const SDL_Event& e) {
  switch (e.window.event) {
    case SDL_WINDOWEVENT_FOCUS_LOST:
      // Runs before the window callback, so the receiver has seen every pointer go up by the time
      // it hears of the lost focus.
      ReleaseHeldPointers();
      if (callbacks.window) callbacks.window(WindowChange::FocusLost);
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      if (callbacks.window) callbacks.window(WindowChange::FocusGained);
      break;
    case SDL_WINDOWEVENT_MINIMIZED:
      // When a focus loss came first, this finds nothing held and sends nothing.
      ReleaseHeldPointers();
      if (callbacks.window) callbacks.window(WindowChange::Minimised);
      break;
    case SDL_WINDOWEVENT_RESTORED:
      if (callbacks.window) callbacks.window(WindowChange::Restored);
      break;
    // SDL sends this for resizes by the user and by SDL_SetWindowSize alike, so FitToPage's
    // changes arrive here too. The event's own numbers are in screen units, hence the query for
    // pixels.
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      if (callbacks.resized) {
        const glm::ivec2 px = drawableSize();
        callbacks.resized(px.x, px.y);
      }
      break;
    default:
      break;
  }
}

}  // namespace render
