#pragma once
// The real game scene, headless, with its files in a fresh temporary directory.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/GameScene.h"
#include "core/Prefs.h"
#include "core/SaveLoadManager.h"
#include "core/ScenePointer.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/services/Analytics.h"
#include "platform/services/InputAxes.h"
#include "platform/services/Vibration.h"
#include "tests/game/ShippedContent.h"
#include "tests/TempDir.h"

namespace game::testing {

class GameSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = rt::testing::MakeTempDir("test").string();
    rt::log::SetQuiet(true);
    rt::log::SetSink([this](std::string_view l) { logLines.emplace_back(l); });
  }
  void TearDown() override {
    runtime.reset();
    rt::log::SetSink(nullptr);
    std::filesystem::remove_all(dir);
  }
  // Builds the scene and runs its first frame.
  void Build(uint64_t seed = 1) {
    MakeRuntime(seed);
    GameSceneOptions options;
    options.visuals = false;
    scene = BuildGameScene(*runtime, SharedContent(), options);
    runtime->RunFrames(1);
  }
  // A fresh runtime as the game's host sets one up: its settings are `prefs`
  // (written before the runtime exists, read after it is gone), the device
  // buzzes only with the "vibration" setting on, the save and the reports go to the test's directory.
  void MakeRuntime(uint64_t seed) {
    runtime = std::make_unique<rt::Runtime>(seed);
    runtime->Provide<Prefs>(rt::Unowned(prefs));
    services::Vibration::Of(*runtime).SetGate([this] { return prefs.GetInt("vibration", 0) != 0; });
    services::Analytics::Of(*runtime).SetOutputFile(dir + "/analytics.jsonl");
    SaveLoadManager::SetDataDirectory(*runtime, dir);
  }
  void Frames(int n) { runtime->RunFrames(n); }
  // Runs frames until `done` holds or `maxSeconds` of game time passed.
  template <class F>
  bool RunUntil(F done, float maxSeconds) {
    const int frames = static_cast<int>(maxSeconds * 60.0f);
    for (int i = 0; i < frames; ++i) {
      if (done()) return true;
      runtime->RunFrames(1);
    }
    return done();
  }
  bool Logged(const std::string& line) const {
    for (const auto& l : logLines)
      if (l == line) return true;
    return false;
  }

  std::string dir;
  Prefs prefs;  // the settings of every runtime the test makes
  std::vector<std::string> logLines;
  std::unique_ptr<rt::Runtime> runtime;
  GameScene scene;
};

}  // namespace game::testing
