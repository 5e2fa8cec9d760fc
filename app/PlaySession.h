#pragma once
// The game in a window: the window, the renderer, the devices and the host,
// and the one frame function that both the desktop loop and the browser's
// animation frames call.
#include <memory>

#include "app/Commands.h"
#include "app/Fwd.h"
#include "platform/render/Fwd.h"

namespace app {

class PlaySession {
 public:
  // Null after one "rotortread: ..." line on standard error.
  static std::unique_ptr<PlaySession> Open(const PlayOptions& options);
  ~PlaySession();

  // One frame at real time; false once the window was asked to close.
  bool Frame();
  double frameStart() const { return frameStart_; }
  int targetFrameRate() const;

  GameHost& host() { return *host_; }
  WindowInput& input() { return *input_; }
  render::Window& window() { return *window_; }

 private:
  PlaySession();
  struct DeviceScope;
  struct Stats;

  std::unique_ptr<render::Window> window_;
  std::unique_ptr<GameView> view_;
  std::unique_ptr<DeviceScope> devices_;
  std::unique_ptr<GameHost> host_;
  std::unique_ptr<WindowInput> input_;
  std::unique_ptr<Stats> stats_;
  double last_ = 0.0;
  double frameStart_ = 0.0;
};

#ifdef __EMSCRIPTEN__
// Hands the session to the page: the browser calls Frame once per animation
// frame from now on (app/WebPage.cpp).
void RunInBrowser(std::unique_ptr<PlaySession> session);
#endif

}  // namespace app
