#include "platform/audio/Limiter.h"

#include <algorithm>
#include <cmath>

namespace audio {

Limiter::Limiter(int sampleRate, int channels, float ceiling, float releaseSeconds)
    : channels_(std::max(channels, 1)), ceiling_(std::clamp(ceiling, 0.01f, 1.0f)) {
  const float frames = std::max(releaseSeconds, 1e-4f) * static_cast<float>(std::max(sampleRate, 1));
  rise_ = 1.0f - std::exp(-1.0f / frames);
}

template <class Sample>
void Limiter::Run(Sample* samples, int frames, float fullScale) {
  const float ceiling = ceiling_ * fullScale;
  float gain = gain_;
  for (int f = 0; f < frames; ++f) {
    Sample* frame = samples + static_cast<long>(f) * channels_;
    float peak = 0.0f;
    for (int c = 0; c < channels_; ++c) peak = std::max(peak, std::fabs(static_cast<float>(frame[c])));
    // What this frame allows. The gain drops to it at once and climbs back
    // towards it, never past it: no frame leaves above the ceiling.
    const float allowed = peak > ceiling ? ceiling / peak : 1.0f;
    gain = allowed < gain ? allowed : gain + (allowed - gain) * rise_;
    // Close enough to rest (and where float steps would stall the climb):
    // the samples pass untouched.
    if (gain > 0.999f) gain = 1.0f;
    if (gain >= 1.0f) continue;
    for (int c = 0; c < channels_; ++c) frame[c] = static_cast<Sample>(static_cast<float>(frame[c]) * gain);
  }
  gain_ = gain;
}

void Limiter::Process(float* samples, int frames) { Run(samples, frames, 1.0f); }
void Limiter::Process(int16_t* samples, int frames) { Run(samples, frames, 32767.0f); }

}  // namespace audio
