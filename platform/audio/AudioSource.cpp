/*
 * Tracks the voices a source has started, one for its clip and a ring of slots for one-shots, and
 * forwards control to the current backend. Each voice is stored with the epoch it began in, and
 * Live and Halt compare that before they pass the voice on.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

namespace audio {

bool AudioSource::Live(const Playing& p) {
  return p.voice && p.epoch == CurrentEpoch() && CurrentBackend().IsPlaying(p.voice);
}

void AudioSource::Halt(Playing& p) {
  // A voice from a replaced backend could match a slot on the new one and stop an unrelated sound,
  // so it is only forgotten.
  if (p.voice && p.epoch == CurrentEpoch()) CurrentBackend().Stop(p.voice);
  p = Playing{};
}

void AudioSource::SetClip(AudioClip clip) {
  if (clip == clip_) return;
  Halt(main_);
  clip_ = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
  volume_ = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
  Backend& backend = CurrentBackend();
  if (Live(main_)) backend.SetVolume(main_.voice, volume_);
  for (Playing& shot : shots_)
    if (Live(shot)) backend.SetVolume(shot.voice, volume_ * shot.scale);
}

void AudioSource::Play() {
  Halt(main_);
  if (!clip_.valid() || !isActiveAndEnabled()) return;
  main_.voice = CurrentBackend().Start(clip_, volume_, loop_);
  main_.epoch = CurrentEpoch();
}

void AudioSource::Stop() {
  Halt(main_);
  for (Playing& shot : shots_) Halt(shot);
}

bool AudioSource::isPlaying() const { return Live(main_); }

void AudioSource::PlayOneShot(const AudioClip& clip, float volumeScale) {
  if (!clip.valid() || !isActiveAndEnabled()) return;
  const float scale = std::isnan(volumeScale) ? 0.0f : std::clamp(volumeScale, 0.0f, 1.0f);
  // A finished slot if there is one, else the oldest.
  size_t slot = nextShot_;
  for (size_t i = 0; i < kOneShots; ++i)
    if (!Live(shots_[i])) {
      slot = i;
      break;
    }
  // With all eight slots busy and nextShot_ at 7, slot 7 is reused and the next turn goes to 0.
  nextShot_ = (slot + 1) % kOneShots;
  Playing& p = shots_[slot];
  p.voice = CurrentBackend().Start(clip, volume_ * scale, false);
  p.epoch = CurrentEpoch();
  p.scale = scale;
}

}  // namespace audio
