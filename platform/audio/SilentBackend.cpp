/*
 * Keeps a table of slots, each holding the time its sound ends, and compares that with the clock
 * when asked, so nothing has to be updated per frame. A voice is a slot number plus a generation,
 * and the other calls check both through Find before touching a slot.
 */
#include "platform/audio/SilentBackend.h"

#include <algorithm>

#include "platform/runtime/Runtime.h"

namespace audio {

SilentBackend::SilentBackend() { slots_.reserve(64); }

double SilentBackend::Now() {
  const rt::Runtime* runtime = rt::Runtime::Current();
  return runtime ? runtime->time().unscaledTime : 0.0;
}

const SilentBackend::Slot* SilentBackend::Find(Voice voice) const {
  if (voice.slot == 0 || voice.slot > slots_.size()) return nullptr;
  const Slot& s = slots_[voice.slot - 1];
  if (!s.active || s.generation != voice.generation) return nullptr;
  // A finished one-shot stays marked active; it counts as ended from the exact moment the clock
  // reaches endsAt.
  if (!s.loop && Clock() >= s.endsAt) return nullptr;
  return &s;
}

Voice SilentBackend::Start(const AudioClip& clip, float volume, bool loop) {
  if (!clip.valid()) return {};
  const double now = Clock();
  size_t index = 0;
  while (index < slots_.size() && slots_[index].active && (slots_[index].loop || now < slots_[index].endsAt))
    ++index;
  if (index == slots_.size()) slots_.emplace_back();
  Slot& s = slots_[index];
  // Reusing a slot makes handles to its previous sound stale.
  s.generation += 1;
  s.active = true;
  s.loop = loop;
  s.endsAt = now + static_cast<double>(clip.length());
  s.volume = volume;
  // Slot numbers start at 1, since Find takes 0 as no voice.
  return Voice{static_cast<uint32_t>(index + 1), s.generation};
}

void SilentBackend::Stop(Voice voice) {
  if (Find(voice)) slots_[voice.slot - 1].active = false;
}

void SilentBackend::SetVolume(Voice voice, float volume) {
  if (Find(voice)) slots_[voice.slot - 1].volume = volume;
}

bool SilentBackend::IsPlaying(Voice voice) const { return Find(voice) != nullptr; }

void SilentBackend::SetPaused(bool paused) {
  if (paused == paused_) return;
  if (paused) {
    pausedAt_ = Now();
  } else {
    // Every sound goes on where it stood: its end moves on by the pause.
    const double held = std::max(0.0, Now() - pausedAt_);
    // Paused at 4 and resumed at 9, an end at 10 becomes 15, while one already past at 3 becomes 8
    // and stays over.
    for (Slot& s : slots_)
      if (s.active) s.endsAt += held;
  }
  paused_ = paused;
}

float SilentBackend::Volume(Voice voice) const {
  const Slot* s = Find(voice);
  return s ? s->volume : -1.0f;
}

}  // namespace audio
