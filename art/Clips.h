#pragma once
// Sounds made by our own code: a music loop per location, ambience clips and
// the game's effects. Mono 16-bit PCM at a low rate, short, so that building
// all of them costs only a few tens of milliseconds.
#include <array>
#include <atomic>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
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

// What SynthesiseClip would give, known without making it: its length in
// samples (0 for an unknown name) and whether it loops.
struct ClipShape {
  size_t frames = 0;
  bool loop = false;
};
ClipShape ShapeOfClip(std::string_view name, int sampleRate = kClipSampleRate);

// Every clip above, shared (audio clips hold on to them). Each knows its
// length at once and makes its samples the first time they are asked for, so
// a game that plays nothing never makes them; a window makes them ahead.
class ClipLibrary {
 public:
  explicit ClipLibrary(int sampleRate = kClipSampleRate);
  ~ClipLibrary();
  ClipLibrary(const ClipLibrary&) = delete;
  ClipLibrary& operator=(const ClipLibrary&) = delete;

  // Null for an unknown name.
  std::shared_ptr<const audio::ClipData> Get(std::string_view name) const;
  std::vector<std::string> names() const;
  size_t size() const { return clips_.size(); }

  // Makes every clip on a few worker threads, returning at once; a clip asked
  // for meanwhile is waited for, or made by the caller if no worker took it
  // yet. Nothing where there are no threads (a page).
  void MakeAhead();
  // Makes the next clip not yet taken, in the order the library lists them
  // (the music first); false once every one was taken.
  bool MakeNext();

 private:
  std::map<std::string, std::shared_ptr<const audio::ClipData>, std::less<>> clips_;
  std::vector<std::shared_ptr<const audio::ClipData>> order_;
  std::atomic<size_t> next_{0};
  std::vector<std::thread> ahead_;
};

}  // namespace art
