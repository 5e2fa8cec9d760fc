#pragma once
// A component that plays sounds: one clip of its own (Play, Stop, isPlaying)
// and any number of fire-and-forget one-shots, all at the source's volume.
// Deactivating the object stops everything it plays.
#include <array>

#include "platform/audio/AudioClip.h"
#include "platform/audio/Backend.h"
#include "platform/runtime/Component.h"

namespace audio {

class AudioSource : public rt::Component {
 public:
  const AudioClip& clip() const { return clip_; }
  // Stops the current clip if it was playing; the new one waits for Play.
  void SetClip(AudioClip clip);

  float volume() const { return volume_; }
  // Kept within 0..1 (anything else, NaN included, is brought into range);
  // applies at once to what is playing.
  void SetVolume(float volume);

  bool loop() const { return loop_; }
  void SetLoop(bool loop) { loop_ = loop; }  // takes effect at the next Play

  // Plays the clip from its start, restarting it if it was playing. Nothing
  // without a clip or while the source is inactive.
  void Play();
  // Stops the clip and the one-shots.
  void Stop();
  // The clip is playing; one-shots do not count.
  bool isPlaying() const;

  // Plays `clip` once over whatever plays, at volume × `volumeScale`.
  void PlayOneShot(const AudioClip& clip, float volumeScale = 1.0f);

 protected:
  void OnDisable() override { Stop(); }
  void OnDestroy() override { Stop(); }

 private:
  struct Playing {
    Voice voice;
    uint32_t epoch = 0;
    float scale = 1.0f;
  };
  static bool Live(const Playing& p);
  static void Halt(Playing& p);

  // Enough for a burst of gunfire from one source; beyond it the oldest
  // one-shot is no longer tracked (it plays out but ignores volume and Stop).
  static constexpr size_t kOneShots = 8;

  AudioClip clip_;
  float volume_ = 1.0f;
  bool loop_ = false;
  Playing main_;
  std::array<Playing, kOneShots> shots_{};
  size_t nextShot_ = 0;
};

}  // namespace audio
