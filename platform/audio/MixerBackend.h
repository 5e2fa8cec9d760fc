#pragma once
// Sound through SDL_mixer: every clip becomes a chunk in the mix's format
// the first time it plays (kept for the run), every sound a mixer channel.
// The mix is in floats, which SDL sums without clipping, and the limiter
// brings it under full scale before it reaches the device.
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/audio/Backend.h"
#include "platform/audio/Limiter.h"

struct Mix_Chunk;

namespace audio {

class MixerBackend final : public Backend {
 public:
  // Opens the audio device; null (with a logged reason) when there is none.
  // Only one can be open at a time.
  static std::unique_ptr<MixerBackend> Open(int channels = 32);
  ~MixerBackend() override;

  const char* name() const override { return "sdl_mixer"; }
  Voice Start(const AudioClip& clip, float volume, bool loop) override;
  void Stop(Voice voice) override;
  void SetVolume(Voice voice, float volume) override;
  bool IsPlaying(Voice voice) const override;
  void SetPaused(bool paused) override;

 private:
  struct Converted {
    std::shared_ptr<const ClipData> keep;  // the cache key stays valid while cached
    std::vector<uint8_t> pcm;
    Mix_Chunk* chunk = nullptr;
  };
  MixerBackend(int channels, int frequency, uint16_t format, int deviceChannels);
  Mix_Chunk* ChunkFor(const AudioClip& clip);
  bool Owns(Voice voice) const;
  static void PostMix(void* self, uint8_t* stream, int bytes);

  int frequency_;
  uint16_t format_;
  int deviceChannels_;
  std::vector<uint32_t> generations_;  // per mixer channel
  // Per mixer channel: a sound started while paused, which the channel
  // begins on the resume (a channel started and paused at once could run
  // a little, or all of a short clip, in between).
  struct Waiting {
    Mix_Chunk* chunk = nullptr;
    bool loop = false;
  };
  std::vector<Waiting> waiting_;
  std::unordered_map<const ClipData*, Converted> chunks_;
  Limiter limiter_;  // used on the mixer's thread only, once installed
  bool paused_ = false;
};

}  // namespace audio
