#include "core/GameSounds.h"

#include <array>
#include <cmath>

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
};
// In the order of Sfx.
constexpr std::array<Effect, static_cast<size_t>(Sfx::Count)> kEffects = {{
    {"sfx_tank_shot", 0.07f, 0.55f},
    {"sfx_heli_gun", 0.07f, 0.45f},
    {"sfx_explosion", 0.09f, 0.8f},
    {"sfx_merge", 0.05f, 1.0f},
    {"sfx_purchase", 0.05f, 0.9f},
    {"sfx_coin", 0.05f, 0.6f},
    {"sfx_wheel_tick", 0.03f, 0.5f},
    {"sfx_click", 0.03f, 0.7f},
    {"sfx_win", 0.5f, 1.0f},
    {"sfx_lose", 0.5f, 1.0f},
}};

struct Loaded {
  std::array<audio::AudioClip, kEffects.size()> clips;
  std::array<double, kEffects.size()> last{};
  Loaded() {
    for (size_t i = 0; i < kEffects.size(); ++i) {
      auto data = SharedClips().Get(kEffects[i].clip);
      if (data) clips[i] = audio::AudioClip(data);
      last[i] = -1e9;
    }
  }
};

Loaded& Effects() {
  static Loaded loaded;
  return loaded;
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

const art::ClipLibrary& SharedClips() {
  // Synthesised once per process: a few tens of milliseconds.
  static const art::ClipLibrary library;
  return library;
}

void PlaySfx(Sfx effect) {
  AudioManager* audio = AudioManager::Instante();
  const auto i = static_cast<size_t>(effect);
  if (!audio || !audio->soundSource || i >= kEffects.size()) return;
  Loaded& e = Effects();
  const double now = audio->runtime().time().unscaledTime;
  if (now - e.last[i] < kEffects[i].spacing) return;
  e.last[i] = now;
  if (e.clips[i]) audio->soundSource->PlayOneShot(e.clips[i], kEffects[i].volume);
}

void TickWheel(float degrees) {
  static int last = -1;
  const int sector = SectorAt(degrees);
  if (sector != last && last != -1) PlaySfx(Sfx::WheelTick);
  last = sector;
}

}  // namespace game
