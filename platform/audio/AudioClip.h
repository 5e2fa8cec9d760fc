#pragma once
// A sound the game can play: shared, immutable mono PCM with its length. Two
// handles are the same clip when they share the same data.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace audio {

// Mono 16-bit PCM.
struct Pcm {
  std::string name;
  int sampleRate = 44100;
  bool loop = false;
  std::vector<int16_t> samples;
  float length() const { return sampleRate > 0 ? static_cast<float>(samples.size()) / sampleRate : 0.0f; }
};

class AudioClip {
 public:
  AudioClip() = default;
  explicit AudioClip(std::shared_ptr<const Pcm> data) : data_(std::move(data)) {}
  // Takes ownership of freshly made PCM.
  static AudioClip FromPcm(Pcm clip) { return AudioClip(std::make_shared<const Pcm>(std::move(clip))); }

  bool valid() const { return data_ && !data_->samples.empty(); }
  explicit operator bool() const { return valid(); }
  std::string_view name() const { return data_ ? std::string_view(data_->name) : std::string_view(); }
  float length() const { return data_ ? data_->length() : 0.0f; }  // seconds
  const Pcm* data() const { return data_.get(); }
  const std::shared_ptr<const Pcm>& shared() const { return data_; }

  friend bool operator==(const AudioClip& a, const AudioClip& b) { return a.data_ == b.data_; }

 private:
  std::shared_ptr<const Pcm> data_;
};

}  // namespace audio
