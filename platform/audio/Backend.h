#pragma once
// Where sources send their sounds. One backend serves the whole program,
// chosen once at start-up: the SDL_mixer one in a window, the silent one
// headless (and until another is chosen). Game code never sees this; it uses
// AudioSource and AudioClip.
#include <cstdint>
#include <memory>

#include "platform/audio/AudioClip.h"

namespace audio {

// A sound started on a backend. Reads as finished once it has ended or been
// stopped, also after its slot was reused for another sound.
struct Voice {
  uint32_t slot = 0;  // 1-based; 0 means none
  uint32_t generation = 0;
  explicit operator bool() const { return slot != 0; }
};

class Backend {
 public:
  virtual ~Backend() = default;
  virtual const char* name() const = 0;
  // Starts `clip` from its start at `volume` (0..1); an empty voice when it
  // cannot play (no clip, no free channel).
  virtual Voice Start(const AudioClip& clip, float volume, bool loop) = 0;
  virtual void Stop(Voice voice) = 0;
  virtual void SetVolume(Voice voice, float volume) = 0;
  virtual bool IsPlaying(Voice voice) const = 0;
  // Holds every sound where it is, and sounds started meanwhile at their
  // start, until resumed; a held sound still counts as playing.
  virtual void SetPaused(bool paused) = 0;
};

// Installs `backend` (null: the silent one). The previous backend is closed
// first; sounds started on it read as finished.
void UseBackend(std::unique_ptr<Backend> backend);
Backend& CurrentBackend();
// Changes with every UseBackend: a source keeps it with each voice it starts.
uint32_t CurrentEpoch();
// Pauses or resumes everything that plays (the game paused or out of sight),
// on this backend and on any that replaces it.
void PauseAll(bool paused);
bool IsPausedAll();

}  // namespace audio
