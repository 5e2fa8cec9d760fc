// The synthesised sounds: every clip the game names exists, with a sensible
// length and level.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>

#include "art/Clips.h"
#include "platform/audio/AudioClip.h"

namespace {

struct Kind {
  std::string_view name;
  bool loop;
  float minSeconds, maxSeconds;
};

int Peak(const art::Clip& c) {
  int peak = 0;
  for (int16_t s : c.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
  return peak;
}

TEST(ClipLibrary, HoldsEveryNamedClipWithItsLengthLoopAndAudibleLevel) {
  const art::ClipLibrary library;
  std::vector<Kind> kinds;
  for (std::string_view n : art::kMusicClips) kinds.push_back({n, true, 8.0f, 16.0f});
  for (std::string_view n : art::kAmbienceClips) kinds.push_back({n, false, 3.0f, 8.0f});
  for (std::string_view n : art::kEffectClips) kinds.push_back({n, false, 0.02f, 2.0f});
  EXPECT_EQ(library.size(), kinds.size());
  for (const Kind& k : kinds) {
    SCOPED_TRACE(std::string(k.name));
    const auto clip = library.Get(k.name);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name, k.name);
    EXPECT_EQ(clip->sampleRate, art::kClipSampleRate);
    EXPECT_EQ(clip->loop, k.loop);
    EXPECT_GE(clip->length(), k.minSeconds);
    EXPECT_LE(clip->length(), k.maxSeconds);
    EXPECT_GT(Peak(*clip), 32767 / 3) << "audible";
    EXPECT_LT(Peak(*clip), 32767) << "normalised below full scale";
  }
  EXPECT_EQ(library.Get("music_moon"), nullptr);
}

TEST(ClipLibrary, EachLocationHasItsOwnTempoAndTheSoundsAreReproducible) {
  std::set<size_t> lengths;
  for (std::string_view n : art::kMusicClips) lengths.insert(art::SynthesiseClip(n).samples.size());
  EXPECT_EQ(lengths.size(), art::kMusicClips.size());
  EXPECT_EQ(art::SynthesiseClip("sfx_explosion").samples, art::SynthesiseClip("sfx_explosion").samples);
  EXPECT_TRUE(art::SynthesiseClip("nothing").samples.empty());
}

TEST(ClipLibrary, AudioClipsShareTheLibrarysDataAndCompareByIt) {
  const art::ClipLibrary library;
  const audio::AudioClip a(library.Get("sfx_coin"));
  const audio::AudioClip b(library.Get("sfx_coin"));
  const audio::AudioClip c(library.Get("sfx_click"));
  EXPECT_TRUE(a == b);
  EXPECT_FALSE(a == c);
  EXPECT_FLOAT_EQ(a.length(), library.Get("sfx_coin")->length());
  EXPECT_FALSE(audio::AudioClip().valid());
}

}  // namespace
