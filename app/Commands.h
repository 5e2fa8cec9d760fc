#pragma once
// The game-running commands: play, autoplay, simulate, screenshot.
#include <cstdint>
#include <string>

namespace app {

struct PlayOptions {
  std::string dataDir;  // empty: the platform's data directory
  std::string contentDir;
  uint64_t seed = 0;    // 0: from the clock
  std::string size = "540x960";
  std::string antialias = "auto";  // auto: off on a software renderer, on elsewhere
  std::string glThread = "auto";   // auto: the driver's own thread where Mesa offers it
  bool timing = false;             // print the start-up's times to standard error
};
int RunPlay(const PlayOptions& options);

struct AutoplayOptions {
  std::string dataDir;
  std::string contentDir;
  uint64_t seed = 1;
  int battles = 10;
  bool check = false;   // verify the game's invariants after every battle
  bool squads = false;  // also print the squad each battle starts with
};
int RunAutoplay(const AutoplayOptions& options);

struct SimulateOptions {
  int level = 1;
  std::string squad;
  int runs = 10;
  int jobs = 1;  // runs played at once, each in its own process
  uint64_t seed = 1;
  std::string contentDir;
};
int RunSimulate(const SimulateOptions& options);

struct ScreenshotOptions {
  std::string out;
  std::string scene;
  std::string size = "540x960";
  uint64_t seed = 1;
  std::string contentDir;
};
int RunScreenshot(const ScreenshotOptions& options);

// "WxH" with both in 16 to 8192; false otherwise.
bool ParseSize(const std::string& text, int& width, int& height);

struct IconOptions {
  std::string out;
  int size = 192;
};
int RunIcon(const IconOptions& options);

}  // namespace app
