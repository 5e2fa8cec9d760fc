#pragma once
// Location music with a fade between levels, random ambience, and the "sound"
// setting applied to the three sources.
#include <vector>

#include "core/Singleton.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/Fwd.h"
#include "platform/runtime/Sequence.h"

namespace game {

class AudioManager : public Singleton<AudioManager> {
 public:
  rt::Ref<audio::AudioSource> musicSource;
  rt::Ref<audio::AudioSource> ambienceSource;
  rt::Ref<audio::AudioSource> soundSource;
  std::vector<audio::AudioClip> ambienceSounds;

  void UpdateSettings();
  void UpdateMusic();
  void ChangeMusic(const audio::AudioClip& music);

 protected:
  void Start() override;

 private:
  rt::Sequence ChangeMusicDelay(audio::AudioClip music);  // by value: it outlives the call
  rt::Sequence AmbienceSoundDelay();
  float SettingVolume() const;
  int musicChanges_ = 0;  // changes begun: a later one ends an earlier one's return
};

}  // namespace game
