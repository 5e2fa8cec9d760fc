/*
 * Holds the one backend in use, with its epoch and pause flag, and creates the silent one on first
 * access so callers always get a backend.
 */
#include "platform/audio/Backend.h"

#include "platform/audio/SilentBackend.h"

namespace audio {
namespace {

struct State {
  std::unique_ptr<Backend> backend;
  uint32_t epoch = 1;
  bool paused = false;
};

State& Current() {
  static State state;
  if (!state.backend) state.backend = std::make_unique<SilentBackend>();
  return state;
}

}  // namespace

void UseBackend(std::unique_ptr<Backend> backend) {
  State& s = Current();
  s.backend.reset();
  s.backend = backend ? std::move(backend) : std::make_unique<SilentBackend>();
  ++s.epoch;
  // The pause flag outlives the backend, so a replacement made during a pause starts out held too.
  if (s.paused) s.backend->SetPaused(true);
}

void PauseAll(bool paused) {
  State& s = Current();
  if (s.paused == paused) return;
  s.paused = paused;
  s.backend->SetPaused(paused);
}

bool IsPausedAll() { return Current().paused; }

Backend& CurrentBackend() { return *Current().backend; }
uint32_t CurrentEpoch() { return Current().epoch; }

}  // namespace audio
