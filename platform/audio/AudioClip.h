#pragma once
// A sound the game can play: shared, immutable mono PCM with its length. Two
// handles are the same clip when they share the same data.
//
// A clip's name, rate, loop flag and length are known from the start, its
// samples may be made only when first needed: a game without sound paces its
// voices by the length alone and never makes them.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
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

class ClipData {
 public:
  // Samples made by `make` on first need, which must give `frames` of them
  // at `sampleRate` (a maker that gives another count is a bug: the length
  // said up front stays what the game was paced by).
  ClipData(std::string name, int sampleRate, bool loop, size_t frames, std::function<Pcm()> make);
  // Samples already made.
  explicit ClipData(Pcm ready);
  ClipData(const ClipData&) = delete;
  ClipData& operator=(const ClipData&) = delete;

  const std::string& name() const { return name_; }
  int sampleRate() const { return sampleRate_; }
  bool loop() const { return loop_; }
  size_t frames() const { return frames_; }
  // Seconds, the same float as the made samples' Pcm::length().
  float length() const { return sampleRate_ > 0 ? static_cast<float>(frames_) / sampleRate_ : 0.0f; }

  // The samples, made now if nobody made them yet; from any thread, and a
  // second caller waits for the first one's.
  const Pcm& pcm() const;
  bool made() const { return made_.load(std::memory_order_acquire); }

 private:
  std::string name_;
  int sampleRate_;
  bool loop_;
  size_t frames_;
  mutable std::once_flag once_;
  mutable std::function<Pcm()> make_;
  mutable Pcm pcm_;
  mutable std::atomic<bool> made_{false};
};

class AudioClip {
 public:
  AudioClip() = default;
  explicit AudioClip(std::shared_ptr<const ClipData> data) : data_(std::move(data)) {}
  // Samples already made; each call makes a clip of its own.
  explicit AudioClip(const std::shared_ptr<const Pcm>& pcm)
      : data_(pcm ? std::make_shared<const ClipData>(*pcm) : nullptr) {}
  // Takes ownership of freshly made PCM.
  static AudioClip FromPcm(Pcm clip) { return AudioClip(std::make_shared<const ClipData>(std::move(clip))); }

  bool valid() const { return data_ && data_->frames() > 0; }
  explicit operator bool() const { return valid(); }
  std::string_view name() const { return data_ ? std::string_view(data_->name()) : std::string_view(); }
  float length() const { return data_ ? data_->length() : 0.0f; }  // seconds
  // The samples (made now if they were not yet); null for no clip.
  const Pcm* pcm() const { return data_ ? &data_->pcm() : nullptr; }
  const std::shared_ptr<const ClipData>& shared() const { return data_; }

  friend bool operator==(const AudioClip& a, const AudioClip& b) { return a.data_ == b.data_; }

 private:
  std::shared_ptr<const ClipData> data_;
};

}  // namespace audio
