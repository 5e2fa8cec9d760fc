#include "core/AudioManager.h"

#include <algorithm>

#include "core/LevelController.h"
#include "core/Prefs.h"
#include "platform/audio/AudioSource.h"
#include "platform/runtime/Runtime.h"

namespace game {

void AudioManager::Start() {
  UpdateSettings();
  Invoke<&AudioManager::UpdateMusic>(0.01f);
  StartSequence(AmbienceSoundDelay());
}

float AudioManager::SettingVolume() const { return Prefs::Of(runtime()).GetInt(prefkey::kSound, 0) == 1 ? 1.0f : 0.0f; }

void AudioManager::UpdateSettings() {
  const float v = SettingVolume();
  for (auto* s : {&musicSource, &soundSource, &ambienceSource})
    if (*s) (*s)->SetVolume(v);
}

void AudioManager::UpdateMusic() {
  LevelController* lc = LevelController::Find(runtime());
  if (!lc || lc->currentLevel < 1 || lc->currentLevel > static_cast<int>(lc->allLevels.size())) return;
  StartSequence(ChangeMusicDelay(lc->allLevels[lc->currentLevel - 1].locationMusic));
}

void AudioManager::ChangeMusic(const audio::AudioClip& music) { StartSequence(ChangeMusicDelay(music)); }

rt::Sequence AudioManager::ChangeMusicDelay(audio::AudioClip music) {
  if (!musicSource || musicSource->clip() == music) co_return;
  const int change = ++musicChanges_;
  for (;;) {
    musicSource->SetVolume(musicSource->volume() - runtime().time().deltaTime);
    if (musicSource->volume() <= 0.0f) break;
    co_await rt::NextFixedStep{};
    if (!musicSource) co_return;
  }
  musicSource->SetClip(music);
  musicSource->Play();
  // The new clip comes back gradually, over fixed steps like the fade-out, to
  // the volume the "sound" setting gives (0 when sound is off), read at every
  // step: sound switched off during the return keeps the music silent. A
  // fixed rate per step, not the frame time, so it ends even when the frame
  // time is 0.
  constexpr float kRisePerStep = 0.02f;
  while (musicSource && change == musicChanges_) {
    const float target = SettingVolume();
    musicSource->SetVolume(std::min(target, musicSource->volume() + kRisePerStep));
    if (musicSource->volume() >= target) break;
    co_await rt::NextFixedStep{};
  }
}

rt::Sequence AudioManager::AmbienceSoundDelay() {
  for (;;) {
    if (ambienceSource && !ambienceSource->isPlaying()) {
      if (runtime().random().Range(0.0f, 100.0f) < 1.0f && !ambienceSounds.empty()) {
        const int i = runtime().random().Range(0, static_cast<int>(ambienceSounds.size()));
        ambienceSource->SetClip(ambienceSounds[i]);
        ambienceSource->Play();
      }
    }
    co_await rt::NextFixedStep{};
  }
}

}  // namespace game
