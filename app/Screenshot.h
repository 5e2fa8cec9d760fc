#pragma once
// Pictures of the game's situations for `rotortread screenshot`: each one is
// reached by playing the real game headless (a prepared save, taps, drags and
// the joystick), then drawn by the same renderer as the window.
//
//   std::string error;
//   auto shot = Screenshot::Take({"board", 540, 960, 1}, error);
//   if (shot) WritePng(path, shot->image(), error);
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/Fwd.h"
#include "art/Mesh.h"
#include "platform/render/Fwd.h"

namespace app {

// The situations, in the order the command line lists them.
const std::vector<std::string>& ScreenshotScenes();
// "loading, tutorial, ..." for messages.
std::string ScreenshotSceneList();

struct ShotRequest {
  std::string scene;
  int width = 540;
  int height = 960;
  uint64_t seed = 1;
  std::string contentDir;  // empty: the build's content
};

class Screenshot {
 public:
  // Plays to the situation and renders it; nullptr with a one-line reason
  // (unknown scene, no OpenGL, invalid content). Uses a hidden window of its
  // own (SDL's offscreen driver when there is no display), kept for the rest
  // of the process so that pictures in a row share one context. One at a
  // time: the game's services belong to the process, so the previous
  // Screenshot must be gone before the next is taken.
  static std::unique_ptr<Screenshot> Take(const ShotRequest& request, std::string& error);
  ~Screenshot();
  // Draws in `window`'s context from now on instead of a window of its own
  // (a test program that already has one). Null goes back to the own window.
  static void UseWindow(render::Window* window);

  const art::Image& image() const { return image_; }
  // The game as it was drawn, for checks of what is where on the picture.
  GameHost& host() { return *host_; }

 private:
  Screenshot() = default;
  std::filesystem::path dataDir_;  // a scratch data directory, removed at the end
  std::unique_ptr<GameHost> host_;
  art::Image image_;
};

}  // namespace app
