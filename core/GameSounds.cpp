#include "core/GameSounds.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

#include "art/Clips.h"
#include "art/Sprites.h"
#include "core/AudioManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/runtime/Runtime.h"

namespace game {
namespace {

struct Effect {
  const char* clip;
  float spacing;  // seconds of real time before the effect plays again
  float volume;
  int voices;  // at most this many of it sound at once: sixteen guns stay a rattle, not a roar
};
constexpr int kMaxVoices = 4;
// In the order of Sfx.
constexpr std::array<Effect, static_cast<size_t>(Sfx::Count)> kEffects = {{
    {"sfx_tank_shot", 0.07f, 0.55f, 4},
    {"sfx_heli_gun", 0.07f, 0.45f, 4},
    {"sfx_explosion", 0.09f, 0.8f, 3},
    {"sfx_merge", 0.05f, 1.0f, 2},
    {"sfx_purchase", 0.05f, 0.9f, 2},
    {"sfx_coin", 0.05f, 0.6f, 3},
    {"sfx_wheel_tick", 0.03f, 0.5f, 2},
    {"sfx_click", 0.03f, 0.7f, 2},
    {"sfx_win", 0.5f, 1.0f, 1},
    {"sfx_lose", 0.5f, 1.0f, 1},
}};

struct Loaded {
  std::array<audio::AudioClip, kEffects.size()> clips;
  std::array<double, kEffects.size()> last{};
  // When each effect's voices end, by the clip's length in real time.
  std::array<std::array<double, kMaxVoices>, kEffects.size()> ends{};
  int wheelSector = -1;  // the sector the wheel's pointer was last in
  Loaded() {
    for (size_t i = 0; i < kEffects.size(); ++i) {
      auto data = SharedClips().Get(kEffects[i].clip);
      if (data) clips[i] = audio::AudioClip(data);
    }
    Forget();
  }
  void Forget() {
    last.fill(-1e9);
    for (auto& e : ends) e.fill(-1e9);
  }
  // A free voice of effect `i` at `now`, then taken until `until`; false
  // while all of its voices still sound.
  bool TakeVoice(size_t i, double now, double until) {
    const int limit = std::min(kEffects[i].voices, kMaxVoices);
    for (int v = 0; v < limit; ++v) {
      double& end = ends[i][static_cast<size_t>(v)];
      if (end > now) continue;
      end = until;
      return true;
    }
    return false;
  }
};

// Each game's own: its clock, and so its voices' ends, starts again from zero.
Loaded& Effects(rt::Runtime& runtime) {
  return runtime.FindOrMake<Loaded>([] { return std::make_shared<Loaded>(); });
}

int SectorAt(float degrees) {
  float d = std::fmod(degrees, 360.0f);
  if (d < 0.0f) d += 360.0f;
  const auto& sectors = art::WheelSectors();
  for (size_t i = 0; i < sectors.size(); ++i) {
    const float from = sectors[i].fromDegrees, to = sectors[i].toDegrees;
    const bool inside = from <= to ? (d >= from && d < to) : (d >= from || d < to);
    if (inside) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace

namespace {
art::ClipLibrary& Library() {
  // Once per process; each clip's samples are made when first needed.
  static art::ClipLibrary library;
  return library;
}
}  // namespace

const art::ClipLibrary& SharedClips() { return Library(); }
void MakeClipsAhead() { Library().MakeAhead(); }
bool MakeNextClip() { return Library().MakeNext(); }

void PlaySfx(rt::Runtime& runtime, Sfx effect) {
  AudioManager* audio = AudioManager::Find(runtime);
  const auto i = static_cast<size_t>(effect);
  if (!audio || !audio->soundSource || i >= kEffects.size()) return;
  Loaded& e = Effects(runtime);
  const double now = runtime.time().unscaledTime;
  if (now - e.last[i] < kEffects[i].spacing || !e.clips[i]) return;
  if (!e.TakeVoice(i, now, now + static_cast<double>(e.clips[i].length()))) return;
  e.last[i] = now;
  audio->soundSource->PlayOneShot(e.clips[i], kEffects[i].volume);
}

int SfxVoiceLimit(Sfx effect) {
  const auto i = static_cast<size_t>(effect);
  return i < kEffects.size() ? std::min(kEffects[i].voices, kMaxVoices) : 0;
}

void TickWheel(rt::Runtime& runtime, float degrees) {
  int& last = Effects(runtime).wheelSector;
  const int sector = SectorAt(degrees);
  if (sector != last && last != -1) PlaySfx(runtime, Sfx::WheelTick);
  last = sector;
}

}  // namespace game
