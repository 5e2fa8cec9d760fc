#pragma once
// Scenes by name, loaded in the background: a scene is a list of build steps run
// one per frame, then an activation step. While activation is not allowed, the
// reported progress stops at 0.9.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/Fwd.h"

namespace rt {

struct SceneBuild {
  std::vector<std::function<void()>> steps;  // real work, spread over frames
  std::function<void()> activate;            // makes the built scene live
};
using SceneFactory = std::function<SceneBuild(Runtime&)>;

class AsyncSceneLoad {
 public:
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  bool allowSceneActivation = true;

 private:
  friend class SceneLoader;
  float progress_ = 0.0f;
  bool done_ = false;
};

class SceneLoader {
 public:
  static void Register(std::string name, SceneFactory factory);
  static bool Has(const std::string& name);
  // Starts loading; earlier scenes are unloaded (except kept objects) when the
  // new one activates. Returns nullptr for an unknown name.
  static std::shared_ptr<AsyncSceneLoad> LoadAsync(Runtime& runtime, const std::string& name);
  // Builds and activates at once.
  static bool Load(Runtime& runtime, const std::string& name);
};

}  // namespace rt
