#pragma once
// Sounds made by our own code at start-up: a music loop per location, ambience
// clips and the game's effects. Mono 16-bit PCM at a low rate, short, so that
// building all of them costs only a few tens of milliseconds.
#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "art/Mesh.h"

namespace art {

// Location order: meadow, desert, snow, canyon, city.
inline constexpr std::array<std::string_view, 5> kMusicClips = {
    "music_meadow", "music_desert", "music_snow", "music_canyon", "music_city"};
inline constexpr std::array<std::string_view, 3> kAmbienceClips = {"ambience_wind", "ambience_birds",
                                                                   "ambience_rumble"};
inline constexpr std::array<std::string_view, 10> kEffectClips = {
    "sfx_tank_shot", "sfx_heli_gun", "sfx_explosion", "sfx_merge",  "sfx_purchase",
    "sfx_coin",      "sfx_wheel_tick", "sfx_click",   "sfx_win",    "sfx_lose"};

inline constexpr int kClipSampleRate = 22050;

// Builds one clip by name; an unknown name gives an empty clip (no samples).
Clip SynthesiseClip(std::string_view name, int sampleRate = kClipSampleRate);

// Every clip above, built once (side by side on a few threads) and shared
// (audio clips hold on to them).
class ClipLibrary {
 public:
  explicit ClipLibrary(int sampleRate = kClipSampleRate);

  // Null for an unknown name.
  std::shared_ptr<const Clip> Get(std::string_view name) const;
  std::vector<std::string> names() const;
  size_t size() const { return clips_.size(); }

 private:
  std::map<std::string, std::shared_ptr<const Clip>, std::less<>> clips_;
};

}  // namespace art
