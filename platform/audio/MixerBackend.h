#pragma once
// Sound through SDL_mixer: every clip becomes a chunk in the device's format
// the first time it plays (kept for the run), every sound a mixer channel.
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/audio/Backend.h"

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

 private:
  struct Converted {
    std::shared_ptr<const audio::Pcm> keep;  // the cache key stays valid while cached
    std::vector<uint8_t> pcm;
    Mix_Chunk* chunk = nullptr;
  };
  MixerBackend(int channels, int frequency, uint16_t format, int deviceChannels);
  Mix_Chunk* ChunkFor(const AudioClip& clip);
  bool Owns(Voice voice) const;

  int frequency_;
  uint16_t format_;
  int deviceChannels_;
  std::vector<uint32_t> generations_;  // per mixer channel
  std::unordered_map<const audio::Pcm*, Converted> chunks_;
};

}  // namespace audio
