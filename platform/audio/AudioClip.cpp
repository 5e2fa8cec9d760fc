/*
 * Hands out a clip's samples, running the maker at most once to completion and dropping it
 * afterwards.
 */
#include "platform/audio/AudioClip.h"

namespace audio {

ClipData::ClipData(std::string name, int sampleRate, bool loop, size_t frames, std::function<Pcm()> make)
    : name_(std::move(name)), sampleRate_(sampleRate), loop_(loop), frames_(frames), make_(std::move(make)) {}

// Members initialise in declaration order, so the name and frame count are read before pcm_ takes
// over ready.
ClipData::ClipData(Pcm ready)
    : name_(ready.name), sampleRate_(ready.sampleRate), loop_(ready.loop), frames_(ready.samples.size()),
      pcm_(std::move(ready)) {
  std::call_once(once_, [] {});
  made_.store(true, std::memory_order_release);
}

const Pcm& ClipData::pcm() const {
  std::call_once(once_, [this] {
    if (make_) pcm_ = make_();
    make_ = nullptr;  // what it held (a name, a rate) is no longer needed
    made_.store(true, std::memory_order_release);
  });
  return pcm_;
}

}  // namespace audio
