#pragma once
// One running game: its runtime, data directory, stored settings, analytics
// file and scene. The window, autoplay, simulate and screenshot all play
// through a host; only the clock and what feeds the input differ.
#include <cstdint>
#include <memory>
#include <string>

#include "core/Fwd.h"
#include "core/GameScene.h"
#include "platform/runtime/Fwd.h"
#include "platform/store/Fwd.h"

namespace app {

struct HostOptions {
  std::string dataDir;     // empty: the platform's data directory
  std::string contentDir;  // empty: the build's content directory
  uint64_t seed = 1;
  int width = 1080;
  int height = 1920;
  bool visuals = true;
  bool loadingScene = false;  // start from the loading scene (the window does)
  bool quiet = false;         // no log lines on the console
  bool memoryOnly = false;    // settings and analytics in memory, nothing written (simulation)
};

class GameHost {
 public:
  // Throws game::ContentError when the content files are invalid, and
  // std::runtime_error when the data directory cannot be made or another
  // game holds it.
  explicit GameHost(const HostOptions& options);
  ~GameHost();

  rt::Runtime& runtime() const { return *runtime_; }
  const game::GameScene& scene() const { return *scene_; }
  bool sceneReady() const { return scene_->gameController != nullptr; }
  const std::string& dataDir() const { return dataDir_; }
  const game::GameContent& content() const { return *content_; }

  // Headless frames of 1/60 s.
  void Step(int frames = 1);
  void StepSeconds(float seconds);
  // One frame of `realSeconds` of real time (the window's clock).
  void Frame(float realSeconds);

  // Pointer input in screen pixels (bottom-left origin), delivered through the
  // interface first, then the scene.
  void PointerDown(float x, float y);
  void PointerMove(float x, float y);
  void PointerUp(float x, float y);
  // A tap: press, a frame, release, a frame.
  void Tap(float x, float y);

 private:
  std::string dataDir_;
  std::unique_ptr<store::DataDirLock> lock_;  // released last, after the game's final writes
  std::shared_ptr<const game::GameContent> content_;
  std::unique_ptr<rt::Runtime> runtime_;
  std::unique_ptr<game::PrefsBackend> prefs_;
  std::shared_ptr<game::GameScene> scene_;
};

// The host, or null after one "rotortread: ..." line on standard error when
// it cannot start (invalid content files, an unusable or busy data
// directory): what every command does then.
std::unique_ptr<GameHost> OpenHost(const HostOptions& options);

}  // namespace app
