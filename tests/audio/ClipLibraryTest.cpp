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

// What is expected of one clip: its name, whether it loops and the range its length must fall in.
struct Kind {
  std::string_view name;
  bool loop;
  float minSeconds, maxSeconds;
};

int Peak(const art::Clip& c) {
  int peak = 0;
  // Widened to int before the absolute value, because 32768 doesn't fit in 16 bits. A sample of
  // -32768 therefore gives a peak of 32768.
  for (int16_t s : c.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
  return peak;
}

TEST(ClipLibrary, HoldsEveryNamedClipWithItsLengthLoopAndAudibleLevel) {
  const art::ClipLibrary library;
  std::vector<Kind> kinds;
  for (std::string_view n : art::kMusicClips) kinds.push_back({n, true, 8.0f, 16.0f});
  for (std::string_view n : art::kAmbienceClips) kinds.push_back({n, false, 3.0f, 8.0f});
  for (std::string_view n : art::kEffectClips) kinds.push_back({n, false, 0.02f, 2.0f});
  // With a lookup for each name below, this shows that the library holds nothing beyond the three
  // lists.
  EXPECT_EQ(library.size(), kinds.size());
  for (const Kind& k : kinds) {
    SCOPED_TRACE(std::string(k.name));
    const auto clip = library.Get(k.name);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name(), k.name);
    EXPECT_EQ(clip->sampleRate(), art::kClipSampleRate);
    EXPECT_EQ(clip->loop(), k.loop);
    EXPECT_GE(clip->length(), k.minSeconds);
    EXPECT_LE(clip->length(), k.maxSeconds);
    // A third of full scale is 10922, which the loudest sample has to exceed.
    EXPECT_GT(Peak(clip->pcm()), 32767 / 3) << "audible";
    EXPECT_LT(Peak(clip->pcm()), 32767) << "normalised below full scale";
  }
  EXPECT_EQ(library.Get("music_moon"), nullptr);
}

TEST(ClipLibrary, EachLocationHasItsOwnTempoAndTheSoundsAreReproducible) {
  // Length stands in for tempo: two music clips with equal sample counts would fall together in
  // the set and make it smaller than the list.
  std::set<size_t> lengths;
  for (std::string_view n : art::kMusicClips) lengths.insert(art::SynthesiseClip(n).samples.size());
  EXPECT_EQ(lengths.size(), art::kMusicClips.size());
  EXPECT_EQ(art::SynthesiseClip("sfx_explosion").samples, art::SynthesiseClip("sfx_explosion").samples);
  // An unknown name gives an empty clip and a shape of zero frames, whereas the library's Get
  // returns null for one.
  EXPECT_TRUE(art::SynthesiseClip("nothing").samples.empty());
  EXPECT_EQ(art::ShapeOfClip("nothing").frames, 0u);
}

// The voices are paced by the lengths the library says before any sample is
// made: they must be the lengths of the samples made later, on whatever
// thread, and the samples those one maker gives.
TEST(ClipLibrary, SaysEachLengthBeforeMakingAndMakesTheSameSamplesOnAnyThread) {
  // One library makes its samples up front through MakeAhead, the other when they are first asked
  // for. Both are compared with a direct synthesis.
  art::ClipLibrary ahead, onUse;
  // Has to run before MakeAhead, while no sample exists yet.
  for (const std::string& name : ahead.names()) EXPECT_FALSE(ahead.Get(name)->made()) << name;
  ahead.MakeAhead();
  for (const std::string& name : ahead.names()) {
    SCOPED_TRACE(name);
    const art::Clip made = art::SynthesiseClip(name);
    const auto shape = art::ShapeOfClip(name);
    EXPECT_EQ(shape.frames, made.samples.size());
    EXPECT_EQ(shape.loop, made.loop);
    const auto lazy = onUse.Get(name);
    // Frames and length are read before pcm(), so they are the lengths announced in advance and
    // not ones counted from finished samples.
    EXPECT_EQ(lazy->frames(), made.samples.size());
    EXPECT_EQ(lazy->length(), made.length());
    EXPECT_EQ(lazy->pcm().samples, made.samples);
    EXPECT_EQ(ahead.Get(name)->pcm().samples, made.samples);
    EXPECT_EQ(ahead.Get(name)->pcm().name, name);
  }
}

TEST(ClipLibrary, AudioClipsShareTheLibrarysDataAndCompareByIt) {
  const art::ClipLibrary library;
  const audio::AudioClip a(library.Get("sfx_coin"));
  const audio::AudioClip b(library.Get("sfx_coin"));
  const audio::AudioClip c(library.Get("sfx_click"));
  // Two handles built from separate lookups are equal because they refer to the same library
  // entry.
  EXPECT_TRUE(a == b);
  EXPECT_FALSE(a == c);
  EXPECT_TRUE(a.valid());
  EXPECT_FLOAT_EQ(a.length(), library.Get("sfx_coin")->length());
  EXPECT_FALSE(library.Get("sfx_coin")->made()) << "a handle and its length need no samples";
  EXPECT_FALSE(audio::AudioClip().valid());
}

}  // namespace
