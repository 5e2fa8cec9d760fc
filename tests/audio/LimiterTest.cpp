// The mix's limiter on buffers: quiet mixes pass untouched, loud ones never
// leave above the ceiling, and the gain comes back once the peaks are gone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/audio/Limiter.h"

namespace {

constexpr int kRate = 44100;

// Interleaved stereo: a sine of `left` and `right` amplitude at 220 Hz.
std::vector<float> Stereo(float seconds, float left, float right) {
  // Each frame puts out a left and a right value, so 0.5 s is 22050 frames and 44100 floats.
  std::vector<float> out;
  const int frames = static_cast<int>(seconds * kRate);
  for (int f = 0; f < frames; ++f) {
    const float s = std::sin(2.0f * 3.14159265f * 220.0f * static_cast<float>(f) / kRate);
    out.push_back(left * s);
    out.push_back(right * s);
  }
  return out;
}

// The range counts single samples, not frames, and its end is cut to the buffer's size, so the
// default reads to the end.
float Peak(const std::vector<float>& v, size_t from = 0, size_t to = SIZE_MAX) {
  float p = 0.0f;
  for (size_t i = from; i < std::min(to, v.size()); ++i) p = std::max(p, std::fabs(v[i]));
  return p;
}

int Frames(const std::vector<float>& v) { return static_cast<int>(v.size() / 2); }

TEST(Limiter, AQuietMixPassesUntouched) {
  audio::Limiter limiter(kRate, 2);
  const std::vector<float> in = Stereo(0.5f, 0.6f, 0.8f);
  std::vector<float> out = in;
  limiter.Process(out.data(), Frames(out));
  // Compared exactly: a gain even slightly off 1 would change the samples.
  EXPECT_EQ(out, in);
  EXPECT_EQ(limiter.gain(), 1.0f);
}

TEST(Limiter, ALoudMixNeverPassesTheCeilingAndComesBackAfterwards) {
  for (float loud : {1.05f, 1.6f, 4.0f}) {  // a few voices summed over full scale
    audio::Limiter limiter(kRate, 2);
    std::vector<float> mix = Stereo(0.5f, loud, loud * 0.5f);
    // Marks where the loud part stops, in samples. The quiet part is appended to the same buffer,
    // so one Process call carries the limiter from one to the other.
    const size_t loudEnd = mix.size();
    const std::vector<float> quiet = Stereo(1.5f, 0.5f, 0.5f);
    mix.insert(mix.end(), quiet.begin(), quiet.end());
    limiter.Process(mix.data(), Frames(mix));
    // The small allowance covers float rounding.
    EXPECT_LE(Peak(mix), limiter.ceiling() + 1e-5f) << loud;
    EXPECT_GT(Peak(mix, 0, loudEnd), limiter.ceiling() * 0.98f) << "held at the ceiling, not far under it";
    // The last second of the quiet part is at its own level again.
    EXPECT_NEAR(Peak(mix, mix.size() - 2 * kRate), 0.5f, 1e-3f) << loud;
    // The gain must come back to exactly 1 and not just creep towards it, or later quiet mixes
    // would be altered slightly.
    EXPECT_EQ(limiter.gain(), 1.0f);
  }
}

TEST(Limiter, BothChannelsShareTheGain) {
  audio::Limiter limiter(kRate, 2);
  // Only the left channel goes over full scale. With a gain for each channel the right one would
  // pass unchanged and the stereo image would shift.
  std::vector<float> mix = Stereo(0.2f, 2.0f, 0.5f);
  const std::vector<float> in = mix;
  limiter.Process(mix.data(), Frames(mix));
  for (size_t f = 0; f < mix.size(); f += 2) {
    // Near a zero crossing the ratio of two tiny numbers is mostly rounding error. Above this
    // limit the right sample is at least 0.025, so neither division is by zero.
    if (std::fabs(in[f]) < 0.1f) continue;
    ASSERT_NEAR(mix[f] / in[f], mix[f + 1] / in[f + 1], 1e-4f) << "frame " << f / 2;
  }
}

TEST(Limiter, BuffersOfAnySizeGiveTheSameMix) {
  std::vector<float> whole = Stereo(0.3f, 1.8f, 1.2f);
  const std::vector<float> quiet = Stereo(0.3f, 0.4f, 0.4f);
  whole.insert(whole.end(), quiet.begin(), quiet.end());
  std::vector<float> pieces = whole;
  audio::Limiter a(kRate, 2), b(kRate, 2);
  a.Process(whole.data(), Frames(whole));
  // The buffer sizes run 1, 4, 13, 40, 121, 364, 72 and so on, never above 1021, and the last is
  // cut to what is left. The limiter must carry its state from one call to the next for the
  // results to match exactly.
  for (int at = 0, n = 1; at < Frames(pieces); at += n, n = n * 3 % 1021 + 1)
    b.Process(pieces.data() + 2 * at, std::min(n, Frames(pieces) - at));
  EXPECT_EQ(whole, pieces);
}

TEST(Limiter, SixteenBitSamplesStayUnderTheCeilingToo) {
  audio::Limiter limiter(kRate, 1);
  std::vector<int16_t> mix;
  // A square wave at full scale, 20 samples up and 20 down. It is loud from the very first sample,
  // so the limiter gets no gentle rise to react to.
  for (int f = 0; f < kRate / 4; ++f) mix.push_back(f % 40 < 20 ? 32767 : -32768);
  limiter.Process(mix.data(), static_cast<int>(mix.size()));
  // The extra 1 allows for rounding to whole sample values.
  for (int16_t s : mix) ASSERT_LE(std::abs(static_cast<int>(s)), static_cast<int>(limiter.ceiling() * 32767.0f) + 1);
}

}  // namespace
