/*
 * Keeps scene factories by name and runs the build a factory returns, either within one call or
 * one step per hook call. Both paths call BeginScene() before the factory, run the steps in order,
 * activate, then unload earlier scenes. The background path keeps its state in the hook's captures
 * and reports through the returned handle.
 */
#include "platform/runtime/SceneLoader.h"

#include <unordered_map>

#include "platform/runtime/Runtime.h"

namespace rt {
namespace {
// Built on first call, so registering from a static initialiser works too.
std::unordered_map<std::string, SceneFactory>& Factories() {
  static std::unordered_map<std::string, SceneFactory> f;
  return f;
}
}  // namespace

void SceneLoader::Register(std::string name, SceneFactory factory) { Factories()[std::move(name)] = std::move(factory); }

bool SceneLoader::Has(const std::string& name) { return Factories().count(name) != 0; }

std::shared_ptr<AsyncSceneLoad> SceneLoader::LoadAsync(Runtime& runtime, const std::string& name) {
  auto it = Factories().find(name);
  if (it == Factories().end()) return nullptr;
  auto op = std::make_shared<AsyncSceneLoad>();
  const int previousScene = runtime.currentScene();
  const int scene = runtime.BeginScene();
  auto build = std::make_shared<SceneBuild>(it->second(runtime));
  auto next = std::make_shared<size_t>(0);
  // Shared because the hook is created before AddHook returns the id it later removes.
  auto hookId = std::make_shared<int>(0);
  // One build step per frame, run before the frame's own work.
  *hookId = runtime.AddHook(Phase::Input, [op, build, next, hookId, scene, previousScene](Runtime& rt) {
    const size_t total = build->steps.size();
    if (*next < total) {
      build->steps[(*next)++]();
      // Four steps give 0.225, 0.45, 0.675 and 0.9; activation waits for a later call even after
      // the last step.
      op->progress_ = 0.9f * static_cast<float>(*next) / static_cast<float>(total);
      return;
    }
    op->progress_ = 0.9f;
    if (!op->allowSceneActivation || op->done_) return;
    if (build->activate) build->activate();
    if (previousScene < scene) rt.UnloadScenesBefore(scene);
    op->progress_ = 1.0f;
    op->done_ = true;
    rt.RemoveHook(*hookId);
  });
  return op;
}

bool SceneLoader::Load(Runtime& runtime, const std::string& name) {
  auto it = Factories().find(name);
  if (it == Factories().end()) return false;
  const int scene = runtime.BeginScene();
  SceneBuild build = it->second(runtime);
  for (auto& step : build.steps) step();
  if (build.activate) build.activate();
  runtime.UnloadScenesBefore(scene);
  return true;
}

}  // namespace rt
