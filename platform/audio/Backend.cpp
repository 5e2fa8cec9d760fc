#include "platform/audio/Backend.h"

#include "platform/audio/SilentBackend.h"

namespace audio {
namespace {

struct State {
  std::unique_ptr<Backend> backend;
  uint32_t epoch = 1;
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
}

Backend& CurrentBackend() { return *Current().backend; }
uint32_t CurrentEpoch() { return Current().epoch; }

}  // namespace audio
