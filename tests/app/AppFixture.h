#pragma once
// A whole game headless through the app's host, with its files in a fresh
// temporary directory, played by the built-in player.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameHost.h"
#include "app/Player.h"
#include "tests/TempDir.h"

namespace app::testing {

inline std::string FreshDir(const std::string& tag) { return rt::testing::MakeTempDir("app-" + tag).string(); }

inline std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

inline std::vector<std::string> ReadLines(const std::string& path) {
  std::vector<std::string> lines;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) lines.push_back(line);
  return lines;
}

class AppTest : public ::testing::Test {
 protected:
  void SetUp() override { dir = FreshDir("data"); }
  void TearDown() override {
    player.reset();
    host.reset();
    std::filesystem::remove_all(dir);
  }
  // Starts the game on `dir` (a new one replaces the running one, as a
  // restart does) and runs its first frames.
  void Launch(uint64_t seed = 1) {
    player.reset();
    host.reset();
    HostOptions options;
    options.dataDir = dir;
    options.seed = seed;
    options.visuals = false;
    options.quiet = true;
    host = std::make_unique<GameHost>(options);
    player = std::make_unique<Player>(*host);
    host->Step(2);
  }
  const game::GameScene& scene() const { return host->scene(); }
  std::string File(const char* name) const { return dir + "/" + name; }

  std::string dir;
  std::unique_ptr<GameHost> host;
  std::unique_ptr<Player> player;
};

}  // namespace app::testing
