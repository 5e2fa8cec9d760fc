#pragma once
// The mix's limiter: a peak limiter that turns the whole mix down at once when
// a frame would pass the ceiling and lets it come back smoothly, so a battle
// full of shots and blasts never clips. Frames are interleaved; all channels
// of a frame share one gain, so the stereo picture holds while it works.
#include <cstdint>

namespace audio {

class Limiter {
 public:
  // `ceiling` is a share of full scale (0.89 is about -1 dB); `releaseSeconds`
  // is the time constant of the gain's return once the peaks are gone.
  Limiter(int sampleRate, int channels, float ceiling = 0.89f, float releaseSeconds = 0.12f);

  // In place; floats have their full scale at 1, 16-bit samples at 32767.
  void Process(float* samples, int frames);
  void Process(int16_t* samples, int frames);

  float gain() const { return gain_; }  // 1 while nothing is held down
  float ceiling() const { return ceiling_; }

 private:
  template <class Sample>
  void Run(Sample* samples, int frames, float fullScale);

  int channels_;
  float ceiling_;
  float rise_;  // share of the way back to the frame's own limit, per frame
  float gain_ = 1.0f;
};

}  // namespace audio
