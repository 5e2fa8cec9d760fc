#pragma once
// A sound the game can play: shared, immutable mono PCM with its length. Two
// handles are the same clip when they share the same data.
#include <memory>
#include <string_view>

#include "art/Mesh.h"

namespace audio {

class AudioClip {
 public:
  AudioClip() = default;
  explicit AudioClip(std::shared_ptr<const art::Clip> data) : data_(std::move(data)) {}
  // Takes ownership of freshly made PCM.
  static AudioClip FromPcm(art::Clip clip) { return AudioClip(std::make_shared<const art::Clip>(std::move(clip))); }

  bool valid() const { return data_ && !data_->samples.empty(); }
  explicit operator bool() const { return valid(); }
  std::string_view name() const { return data_ ? std::string_view(data_->name) : std::string_view(); }
  float length() const { return data_ ? data_->length() : 0.0f; }  // seconds
  const art::Clip* data() const { return data_.get(); }
  const std::shared_ptr<const art::Clip>& shared() const { return data_; }

  friend bool operator==(const AudioClip& a, const AudioClip& b) { return a.data_ == b.data_; }

 private:
  std::shared_ptr<const art::Clip> data_;
};

}  // namespace audio
