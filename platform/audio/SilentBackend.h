#pragma once
// Plays nothing, but keeps each sound "playing" for its clip's length, so game
// logic that waits on a source (ambience, music changes) runs as with sound.
//
// Its clock is the running runtime's unscaled time, advanced by the frames:
// real audio does not slow down with the game's time scale, so neither does
// this. It stands still while paused, as the mixer's channels do, and
// without a runtime.
#include <vector>

#include "platform/audio/Backend.h"

namespace audio {

class SilentBackend final : public Backend {
 public:
  SilentBackend();
  const char* name() const override { return "silent"; }
  Voice Start(const AudioClip& clip, float volume, bool loop) override;
  void Stop(Voice voice) override;
  void SetVolume(Voice voice, float volume) override;
  bool IsPlaying(Voice voice) const override;
  void SetPaused(bool paused) override;

  float Volume(Voice voice) const;  // -1 for a voice that is not playing

 private:
  struct Slot {
    uint32_t generation = 0;
    bool active = false;
    bool loop = false;
    double endsAt = 0.0;
    float volume = 0.0f;
  };
  const Slot* Find(Voice voice) const;
  static double Now();
  // The sounds' clock: the runtime's, held while paused.
  double Clock() const { return paused_ ? pausedAt_ : Now(); }

  std::vector<Slot> slots_;
  bool paused_ = false;
  double pausedAt_ = 0.0;
};

}  // namespace audio
