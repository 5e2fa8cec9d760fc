/*
 * Makes sounds from code: tones and noise are summed into a float Buffer, which Finish scales to a
 * peak and turns into 16-bit samples. A name leads either to a Song, rendered bar by bar into a
 * buffer that wraps, or to a Recipe with a fixed length and a function. ShapeOfClip works out
 * length and looping without rendering and has to agree with what SynthesiseClip makes.
 * ClipLibrary registers each clip with its shape and a function that makes it later; MakeNext
 * hands the clips out one at a time, to worker threads or to a caller.
 */
#include "art/Clips.h"

// Sections: 1. synthesis kit (oscillators, tones, noise)  2. music loops
//           3. ambience  4. effects  5. the library
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <functional>
#include <system_error>
#include <thread>

namespace art {
namespace {

// ---------------------------------------------------------------------------
// 1. Synthesis kit. Everything adds into a float buffer; a clip is normalised
// to its peak at the end. Music notes wrap around the end of their buffer, so
// a loop joins without a click.

constexpr float kTwoPi = 6.28318530718f;
// Must stay a power of two: Osc wraps its table index with `& (kSineSize - 1)`, so a phase that
// reaches 1.0 reads entry 2048 & 2047 = 0 instead of running off the end.
constexpr int kSineSize = 2048;

// Xorshift generator. The state must not start at zero, because zero shifts and xors to zero for
// good. Fixed seeds make a clip come out the same each time it is rendered.
struct Rng {
  uint32_t state;
  uint32_t NextBits() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
  }
  // Dropping 8 bits leaves 24, which a float holds exactly, so the largest result is 16777215 /
  // 16777216 and 1.0 itself is not reached.
  float Next() { return static_cast<float>(NextBits() >> 8) * (1.0f / 16777216.0f); }  // 0..1
  float Signed() { return Next() * 2.0f - 1.0f; }
  int Below(int n) { return static_cast<int>(NextBits() % static_cast<uint32_t>(n)); }
};

// The table is built once, on the first call. Initialising a local static is synchronised by the
// language, which matters because several workers may render their first tone at the same moment.
const float* SineTable() {
  static const std::vector<float> table = [] {
    std::vector<float> t(kSineSize);
    for (int i = 0; i < kSineSize; ++i)
      t[static_cast<size_t>(i)] = std::sin(kTwoPi * static_cast<float>(i) / kSineSize);
    return t;
  }();
  return table.data();
}

enum class Wave : uint8_t { Square, Pulse, Triangle, Saw, Sine };

// `phase` in 0..1.
inline constexpr float Osc(Wave w, float phase, const float* sine) {
  switch (w) {
    case Wave::Square: return phase < 0.5f ? 1.0f : -1.0f;
    // A quarter of the cycle at 1 and three quarters at -0.35 average 0.25 - 0.2625 = -0.0125, so
    // the narrow pulse carries almost no constant offset.
    case Wave::Pulse: return phase < 0.25f ? 1.0f : -0.35f;
    case Wave::Triangle: return phase < 0.5f ? 4.0f * phase - 1.0f : 3.0f - 4.0f * phase;
    case Wave::Saw: return 2.0f * phase - 1.0f;
    case Wave::Sine: return sine[static_cast<int>(phase * kSineSize) & (kSineSize - 1)];
  }
  return 0.0f;
}

// Equal temperament around note 69 at 440 Hz: twelve semitones double the pitch, so 81 gives 880
// Hz and 60 about 261.6 Hz.
float MidiHz(int midi) { return 440.0f * std::pow(2.0f, static_cast<float>(midi - 69) / 12.0f); }

// A clip's length in samples: the buffer's, and what the library says before
// the samples are made.
size_t FramesOf(double seconds, int sampleRate) { return static_cast<size_t>(std::lround(seconds * sampleRate)); }

struct Buffer {
  int rate;
  bool wrap;  // notes past the end continue at the start (music loops)
  std::vector<float> s;
  Buffer(int sampleRate, double seconds, bool wrapAround)
      : rate(sampleRate), wrap(wrapAround), s(FramesOf(seconds, sampleRate)) {}
  // Adds at sample `index`; false once past the end of a non-wrapping buffer.
  bool Add(long index, float v) {
    const long n = static_cast<long>(s.size());
    if (index >= n) {
      // The test for an empty buffer also keeps the modulo below from dividing by zero.
      if (!wrap || n == 0) return false;
      index %= n;
    }
    // A sample before the start is dropped but still reported as added, so a sound that begins
    // early goes on into the buffer.
    if (index >= 0) s[static_cast<size_t>(index)] += v;
    return true;
  }
};

// Callers fill this by position, as in {110.0f, 40.0f, Wave::Sine, 0.55f, ...}, so moving or
// inserting a field changes the sounds without a compile error wherever the types still fit.
struct ToneParams {
  float hz = 440.0f;
  float hzEnd = 0.0f;  // pitch slide target; 0 keeps the pitch
  Wave wave = Wave::Square;
  float amp = 0.2f;
  float attack = 0.005f;   // seconds
  float release = 0.02f;   // seconds, at the end of the note
  float decay = 0.0f;      // exponential decay per second
};

// The inner loop per wave shape, so the shape is not chosen again per sample.
template <Wave W>
void ToneLoop(Buffer& b, long index, long n, const ToneParams& t) {
  const float* sine = SineTable();
  const long size = static_cast<long>(b.s.size());
  const long attackN = std::max(1L, std::lround(t.attack * static_cast<float>(b.rate)));
  const long releaseN = std::max(1L, std::lround(t.release * static_cast<float>(b.rate)));
  const float decayStep = std::exp(-t.decay / static_cast<float>(b.rate));
  float inc = t.hz / static_cast<float>(b.rate);
  const float incEnd = (t.hzEnd > 0.0f ? t.hzEnd : t.hz) / static_cast<float>(b.rate);
  // The pitch slides by an equal step in frequency per sample, reaching the target at the end of
  // the note. Dividing by n relies on Tone having turned away empty notes.
  const float incStep = (incEnd - inc) / static_cast<float>(n);
  float* out = b.s.data();
  float phase = 0.0f, gain = t.amp;
  for (long i = 0; i < n; ++i, ++index) {
    if (index >= size) {
      if (!b.wrap) return;
      // One subtraction is enough, since index grows by one per sample and the music's notes start
      // within the loop.
      index -= size;
    }
    float env = gain;
    if (i < attackN) env *= static_cast<float>(i) / static_cast<float>(attackN);
    // Attack and release multiply, so they may overlap in a short note. When the release is longer
    // than the whole note, the note is already fading at its first sample.
    if (n - i < releaseN) env *= static_cast<float>(n - i) / static_cast<float>(releaseN);
    out[index] += env * Osc(W, phase, sine);
    phase += inc;  // inc stays below 1: no floor call per sample
    if (phase >= 1.0f) phase -= 1.0f;
    inc += incStep;
    gain *= decayStep;
  }
}

void Tone(Buffer& b, double start, double duration, const ToneParams& t) {
  const long n = std::lround(duration * b.rate);
  const long index = std::lround(start * b.rate);
  // ToneLoop writes straight into the buffer without Add's checks, so empty notes, empty buffers
  // and negative starts have to stop here. Unlike in Noise, a tone with a negative start is
  // skipped as a whole.
  if (n <= 0 || b.s.empty() || index < 0) return;
  switch (t.wave) {
    case Wave::Square: return ToneLoop<Wave::Square>(b, index, n, t);
    case Wave::Pulse: return ToneLoop<Wave::Pulse>(b, index, n, t);
    case Wave::Triangle: return ToneLoop<Wave::Triangle>(b, index, n, t);
    case Wave::Saw: return ToneLoop<Wave::Saw>(b, index, n, t);
    case Wave::Sine: return ToneLoop<Wave::Sine>(b, index, n, t);
  }
}

struct NoiseParams {
  float amp = 0.2f;
  float attack = 0.002f;
  float decay = 20.0f;    // exponential decay per second
  float lowpass = 1.0f;   // one-pole coefficient, 1 = no filtering
  bool highpass = false;  // differences of the noise: a hiss
  bool brown = false;     // integrated noise: a rumble
};

// Noise has no release, so the decay has to bring it down before the duration ends or it stops
// with a click. The hi-hat's 0.04 s at 70 per second ends at exp(-2.8), about 6% of its level; the
// rumble has no decay and relies on Fade.
void Noise(Buffer& b, double start, double duration, const NoiseParams& ns, Rng& rng) {
  const long first = std::lround(start * b.rate);
  const long n = std::lround(duration * b.rate);
  const float attackN = std::max(1.0f, ns.attack * static_cast<float>(b.rate));
  const float decayStep = std::exp(-ns.decay / static_cast<float>(b.rate));
  float gain = ns.amp, lp = 0.0f, prev = 0.0f, brown = 0.0f;
  for (long i = 0; i < n; ++i) {
    // One number is drawn per sample. The drums of a song share one generator, so changing the
    // length of a hit also changes the noise of the hits after it.
    float v = rng.Signed();
    if (ns.brown) {
      // The factor just under 1 lets the running sum leak away, so it cannot drift without limit.
      brown = brown * 0.995f + v * 0.08f;
      v = brown;
    }
    if (ns.highpass) {
      const float d = v - prev;
      prev = v;
      v = d * 0.5f;
    }
    lp += (v - lp) * ns.lowpass;
    float env = gain;
    if (static_cast<float>(i) < attackN) env *= static_cast<float>(i) / attackN;
    if (!b.Add(first + i, env * lp)) return;
    gain *= decayStep;
  }
}

// Linear fade in and out, in seconds.
void Fade(Buffer& b, float in, float out) {
  const size_t n = b.s.size();
  const size_t inN = static_cast<size_t>(in * static_cast<float>(b.rate));
  const size_t outN = static_cast<size_t>(out * static_cast<float>(b.rate));
  for (size_t i = 0; i < n; ++i) {
    float g = 1.0f;
    if (i < inN) g *= static_cast<float>(i) / static_cast<float>(inN);
    if (n - i < outN) g *= static_cast<float>(n - i) / static_cast<float>(outN);
    b.s[i] *= g;
  }
}

Clip Finish(std::string_view name, const Buffer& b, bool loop, float peak) {
  float maxAbs = 0.0f;
  for (float v : b.s) maxAbs = std::max(maxAbs, std::fabs(v));
  // Levels inside a clip are therefore only relative: doubling every amp changes nothing, while
  // `peak` sets the loudness. With 0.7 the loudest sample becomes about 22937. A silent buffer
  // gets scale 0 instead of a division by zero.
  const float scale = maxAbs > 0.0f ? peak / maxAbs : 0.0f;
  Clip c;
  c.name = std::string(name);
  c.sampleRate = b.rate;
  c.loop = loop;
  c.samples.resize(b.s.size());
  for (size_t i = 0; i < b.s.size(); ++i)
    c.samples[i] = static_cast<int16_t>(std::lround(std::clamp(b.s[i] * scale, -1.0f, 1.0f) * 32767.0f));
  return c;
}

// ---------------------------------------------------------------------------
// 2. Music loops: bass, arpeggio, a lead motif and drums over a chord
// progression, one key, tempo and sound per location. Patterns are eight
// eighth notes per bar: 'R' root, 'F' fifth, 'O' octave, 'x' a hit, '.' none.

struct Song {
  // The four patterns need eight characters each, because Bass and Drums index them from 0 to 7
  // without looking at the length. The scales need seven notes, because Arpeggio and Lead add 7
  // degrees to go up an octave.
  std::string_view name;
  int bpm;
  int root;  // MIDI note of the key's tonic, around middle C
  std::vector<int> scale;
  std::vector<int> progression;  // scale degree of each bar's chord
  int bars;
  Wave lead, arp, bass;
  float leadDecay;  // 0 for held notes, higher for bell-like ones
  bool arpSixteenths;
  const char* bassPattern;
  const char* kick;
  const char* snare;
  const char* hat;
  uint32_t seed;
};

const std::vector<Song>& Songs() {
  static const std::vector<Song> songs = {
      {"music_meadow", 132, 60, {0, 2, 4, 5, 7, 9, 11}, {0, 4, 5, 3, 0, 4, 3, 4}, 8, Wave::Square, Wave::Pulse,
       Wave::Triangle, 0.0f, true, "R.R.F.R.", "x...x...", "..x...x.", "x.x.x.x.", 11u},
      {"music_desert", 100, 62, {0, 1, 4, 5, 7, 8, 10}, {0, 1, 0, 6}, 4, Wave::Pulse, Wave::Triangle,
       Wave::Triangle, 1.5f, false, "R..RR.F.", "x..x..x.", "....x...", ".x.x.x.x", 23u},
      {"music_snow", 84, 65, {0, 2, 4, 6, 7, 9, 11}, {0, 3, 5, 4}, 4, Wave::Triangle, Wave::Sine, Wave::Triangle,
       3.0f, false, "R...F...", "x.......", "........", "..x...x.", 37u},
      {"music_canyon", 140, 57, {0, 2, 3, 5, 7, 8, 10}, {0, 6, 5, 6, 0, 6, 5, 4}, 8, Wave::Square, Wave::Pulse,
       Wave::Triangle, 0.8f, true, "R.RRR.RR", "x..xx...", "..x...x.", "xxxxxxxx", 41u},
      {"music_city", 128, 64, {0, 2, 3, 5, 7, 8, 10}, {0, 5, 2, 6, 0, 5, 2, 6}, 8, Wave::Pulse, Wave::Saw,
       Wave::Square, 0.0f, true, "RRRRRROR", "x.x.x.x.", "..x...x.", ".x.x.x.x", 53u},
  };
  return songs;
}

int NoteOf(const Song& song, int degree, int octave) {
  const int size = static_cast<int>(song.scale.size());
  // Rounds down for negative degrees too, so idx stays inside the scale. With seven notes, degree
  // 9 is octave 1, index 2, and degree -1 is octave -1, index 6.
  const int oct = degree >= 0 ? degree / size : -((-degree + size - 1) / size);
  const int idx = degree - oct * size;
  return song.root + 12 * (oct + octave) + song.scale[static_cast<size_t>(idx)];
}

void Drums(Buffer& b, const Song& song, double barStart, double eighth, Rng& rng) {
  for (int e = 0; e < 8; ++e) {
    const double t = barStart + e * eighth;
    if (song.kick[e] == 'x') {
      ToneParams k{110.0f, 40.0f, Wave::Sine, 0.55f, 0.001f, 0.02f, 16.0f};
      Tone(b, t, 0.2, k);
    }
    if (song.snare[e] == 'x') {
      Noise(b, t, 0.16, {0.22f, 0.001f, 22.0f, 0.6f}, rng);
      Tone(b, t, 0.07, {190.0f, 140.0f, Wave::Triangle, 0.12f, 0.001f, 0.02f, 30.0f});
    }
    if (song.hat[e] == 'x') Noise(b, t, 0.04, {0.07f, 0.001f, 70.0f, 1.0f, true}, rng);
  }
}

void Bass(Buffer& b, const Song& song, int chord, double barStart, double eighth) {
  const char* p = song.bassPattern;
  for (int e = 0; e < 8; ++e) {
    if (p[e] == '.') continue;
    // A note lasts through the dots that follow it, up to the bar's end: in "R...F..." both notes
    // take four eighths and sound for 3.6 of them. Dots at the start of a bar stay silent, as
    // nothing is carried over from the bar before.
    int len = 1;
    while (e + len < 8 && p[e + len] == '.') ++len;
    // 'F' climbs four degrees of the scale, so it stays in key, while 'O' adds twelve semitones to
    // the finished note.
    const int degree = chord + (p[e] == 'F' ? 4 : 0);
    const int midi = NoteOf(song, degree, -2) + (p[e] == 'O' ? 12 : 0);
    Tone(b, barStart + e * eighth, len * eighth * 0.9,
         {MidiHz(midi), 0.0f, song.bass, 0.24f, 0.004f, 0.03f, 1.0f});
  }
}

void Arpeggio(Buffer& b, const Song& song, int chord, double barStart, double eighth) {
  static constexpr int kShape[4] = {0, 2, 4, 2};
  const int steps = song.arpSixteenths ? 16 : 8;
  const double step = song.arpSixteenths ? eighth * 0.5 : eighth;
  for (int i = 0; i < steps; ++i) {
    // Eight steps give the degrees 0, 2, 4, 2, 7, 9, 11, 9 above the chord: the shape, then the
    // same an octave up. In sixteenths this runs twice per bar.
    const int midi = NoteOf(song, chord + kShape[i % 4] + (i % 8 >= 4 ? 7 : 0), 0);
    Tone(b, barStart + i * step, step * 0.8, {MidiHz(midi), 0.0f, song.arp, 0.07f, 0.003f, 0.02f, 4.0f});
  }
}

// A two-bar motif: onsets on the strong eighths more often than between them,
// chord tones on the strong ones, steps of the scale between.
void Lead(Buffer& b, const Song& song, const int chords[2], double start, double eighth, uint32_t seed) {
  // The generator belongs to this phrase, so an equal seed brings back the same rhythm and the
  // same picks, while the chord tones follow the chords passed in.
  Rng rng{seed};
  int onsets[16];
  int count = 0;
  for (int s = 0; s < 16; ++s) {
    const bool strong = s % 4 == 0;
    if (rng.Next() < (strong ? 0.85f : 0.45f)) onsets[count++] = s;
  }
  int degree = chords[0] + 7;  // an octave above the chord
  for (int i = 0; i < count; ++i) {
    const int s = onsets[i];
    const int next = i + 1 < count ? onsets[i + 1] : 16;
    // A note holds until the next onset but for four eighths at most: onsets at 4 and 12 leave a
    // gap of 8, of which 4 are used.
    const int len = std::min(next - s, 4);
    if (s % 4 == 0) {
      static constexpr int kChordTones[3] = {0, 2, 4};
      // s / 8 picks the bar's chord. This note is not clamped: chord 6 can reach 6 + 7 + 4 = 17,
      // and a scale step after it comes back to 14 or below.
      degree = chords[s / 8] + 7 + kChordTones[rng.Below(3)];
    } else {
      static constexpr int kSteps[4] = {-1, 1, -2, 2};
      degree = std::clamp(degree + kSteps[rng.Below(4)], 5, 14);
    }
    Tone(b, start + s * eighth, len * eighth * 0.9,
         {MidiHz(NoteOf(song, degree, 0)), 0.0f, song.lead, 0.18f, 0.006f, 0.04f, song.leadDecay});
  }
}

double BarSeconds(const Song& song) { return 60.0 / song.bpm * 4.0; }
double LoopSeconds(const Song& song) { return BarSeconds(song) * song.bars; }

Clip Music(const Song& song, int rate) {
  const double beat = 60.0 / song.bpm;
  const double eighth = beat * 0.5;
  const double bar = BarSeconds(song);
  // The length comes from LoopSeconds, as in ShapeOfClip, and wrapping lets a note that crosses
  // the end ring on over the loop's start.
  Buffer b(rate, LoopSeconds(song), true);
  Rng drumRng{song.seed * 7919u + 1u};
  for (int i = 0; i < song.bars; ++i) {
    const int chord = song.progression[static_cast<size_t>(i) % song.progression.size()];
    const double t = i * bar;
    Bass(b, song, chord, t, eighth);
    Arpeggio(b, song, chord, t, eighth);
    Drums(b, song, t, eighth, drumRng);
    // A lead phrase spans two bars, so a song needs an even number of bars; otherwise the last
    // phrase would wrap onto the first bar.
    if (i % 2 == 0) {
      const int chords[2] = {chord, song.progression[static_cast<size_t>(i + 1) % song.progression.size()]};
      // Phrases A B A C: the first and third pair share their motif.
      const int pair = i / 2;
      // Pairs 0 to 3 get the seed plus 0, 101, 0 and 303. A song of four bars has pairs 0 and 1
      // alone, so it plays A B.
      const uint32_t motif = song.seed + static_cast<uint32_t>(pair == 2 ? 0 : pair) * 101u;
      Lead(b, song, chords, t, eighth, motif);
    }
  }
  return Finish(song.name, b, true, 0.7f);
}

// ---------------------------------------------------------------------------
// 3. Ambience: a few seconds each, faded in and out, played now and then.

Clip Wind(int rate, double seconds) {
  Buffer b(rate, seconds, false);
  Rng rng{101u};
  float lp = 0.0f;
  for (size_t i = 0; i < b.s.size(); ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(rate);
    const float gust = 0.5f + 0.5f * std::sin(kTwoPi * t / 2.3f);
    // The gust moves the filter between 0.015 and 0.065, so the wind gets brighter as well as
    // louder. The level below swings between 0.2 and 1.0 with another period, which keeps the two
    // from rising and falling together.
    lp += (rng.Signed() - lp) * (0.015f + 0.05f * gust);
    b.s[i] = lp * (0.6f + 0.4f * std::sin(kTwoPi * t / 1.7f + 1.0f));
  }
  Fade(b, 1.0f, 1.5f);
  return Finish("ambience_wind", b, false, 0.5f);
}

Clip Birds(int rate, double seconds) {
  Buffer b(rate, seconds, false);
  Rng rng{202u};
  for (int call = 0; call < 5; ++call) {
    double t = 0.1 + rng.Next() * 3.4;
    const int chirps = 2 + rng.Below(3);
    const float base = 2500.0f + rng.Next() * 1500.0f;
    for (int c = 0; c < chirps; ++c) {
      const float len = 0.05f + rng.Next() * 0.07f;
      const bool up = rng.Next() < 0.6f;
      Tone(b, t, len, {base, base * (up ? 1.45f : 0.75f), Wave::Sine, 0.3f, 0.01f, 0.03f, 0.0f});
      t += len + 0.04;
    }
  }
  return Finish("ambience_birds", b, false, 0.45f);
}

Clip Rumble(int rate, double seconds) {
  Buffer b(rate, seconds, false);
  Rng rng{303u};
  // The 6 seconds here repeat the recipe's length. Raising that length alone would add silence and
  // move the fade-out into it.
  Noise(b, 0.0, 6.0, {1.0f, 0.001f, 0.0f, 0.03f, false, true}, rng);
  Tone(b, 0.0, 6.0, {38.0f, 31.0f, Wave::Sine, 0.25f, 2.0f, 3.5f, 0.0f});
  Fade(b, 2.0f, 3.0f);
  return Finish("ambience_rumble", b, false, 0.6f);
}

// ---------------------------------------------------------------------------
// 4. Effects.

Clip TankShot(int rate, double seconds) {
  Buffer b(rate, seconds, false);
  Rng rng{404u};
  Noise(b, 0.0, 0.6, {0.9f, 0.001f, 9.0f, 0.25f}, rng);
  Tone(b, 0.0, 0.35, {90.0f, 38.0f, Wave::Sine, 0.8f, 0.001f, 0.05f, 8.0f});
  return Finish("sfx_tank_shot", b, false, 0.9f);
}

Clip HeliGun(int rate, double seconds) {
  Buffer b(rate, seconds, false);
  Rng rng{505u};
  // Four bursts start 0.08 s apart; the last ends at 0.29 s, inside the 0.36 s of the recipe.
  for (int i = 0; i < 4; ++i) {
    const double t = i * 0.08;
    Noise(b, t, 0.05, {0.8f, 0.0005f, 60.0f, 0.7f}, rng);
    Tone(b, t, 0.03, {300.0f, 120.0f, Wave::Square, 0.25f, 0.0005f, 0.01f, 40.0f});
  }
  return Finish("sfx_heli_gun", b, false, 0.8f);
}

Clip Explosion(int rate, double seconds) {
  Buffer b(rate, seconds, false);
  Rng rng{606u};
  Noise(b, 0.0, 1.2, {1.0f, 0.002f, 3.5f, 0.12f, false, true}, rng);
  Noise(b, 0.0, 0.4, {0.5f, 0.001f, 10.0f, 0.5f}, rng);
  Tone(b, 0.0, 0.6, {70.0f, 28.0f, Wave::Sine, 0.7f, 0.002f, 0.1f, 5.0f});
  return Finish("sfx_explosion", b, false, 0.95f);
}

// A `step` shorter than `hold` makes the notes ring over each other. The recipe must have room for
// the last one: "sfx_merge" starts it at 0.21 s and ends it at 0.41 s of 0.5 s.
Clip Notes(std::string_view name, int rate, double seconds, std::initializer_list<int> midis, double step,
           double hold, Wave wave, float decay, float peak) {
  Buffer b(rate, seconds, false);
  double t = 0.0;
  for (int m : midis) {
    Tone(b, t, hold, {MidiHz(m), 0.0f, wave, 0.3f, 0.003f, 0.04f, decay});
    t += step;
  }
  return Finish(name, b, false, peak);
}

Clip WheelTick(int rate, double seconds) {
  Buffer b(rate, seconds, false);
  Rng rng{707u};
  Noise(b, 0.0, 0.01, {0.6f, 0.0002f, 300.0f, 1.0f, true}, rng);
  Tone(b, 0.0, 0.03, {1800.0f, 1200.0f, Wave::Square, 0.3f, 0.0005f, 0.01f, 120.0f});
  return Finish("sfx_wheel_tick", b, false, 0.5f);
}

Clip Win(int rate, double seconds) {
  Buffer b(rate, seconds, false);
  const int notes[] = {72, 76, 79, 84};
  for (int i = 0; i < 4; ++i) {
    const double t = i * 0.14;
    const double hold = i == 3 ? 0.9 : 0.13;
    // The 0.2 s release is longer than the first three notes, so they fade from the outset,
    // starting from about 0.13 / 0.2 = 0.65 of their level. The last note has time to hold and
    // decay.
    Tone(b, t, hold, {MidiHz(notes[i]), 0.0f, Wave::Square, 0.22f, 0.004f, 0.2f, i == 3 ? 1.5f : 0.0f});
    Tone(b, t, hold, {MidiHz(notes[i] - 12), 0.0f, Wave::Triangle, 0.2f, 0.004f, 0.2f, i == 3 ? 1.5f : 0.0f});
  }
  return Finish("sfx_win", b, false, 0.8f);
}

Clip Lose(int rate, double seconds) {
  Buffer b(rate, seconds, false);
  const int notes[] = {67, 66, 65, 64};
  for (int i = 0; i < 4; ++i) {
    const double t = i * 0.25;
    const float hz = MidiHz(notes[i]);
    const bool last = i == 3;
    // The last note sinks by 6%, about a semitone, while the square an octave below keeps its
    // pitch because its slide target is 0.
    Tone(b, t, last ? 0.7 : 0.23, {hz, last ? hz * 0.94f : 0.0f, Wave::Triangle, 0.3f, 0.005f, 0.15f, 1.0f});
    Tone(b, t, last ? 0.7 : 0.23, {hz * 0.5f, 0.0f, Wave::Square, 0.08f, 0.005f, 0.15f, 1.0f});
  }
  return Finish("sfx_lose", b, false, 0.75f);
}

// Every clip but the music, which is never looped, with its buffer's length:
// the library says the length before it makes the samples.
struct Recipe {
  std::string_view name;
  double seconds;
  // A plain function pointer, so the lambdas in the table cannot capture anything; they get rate
  // and length as arguments.
  Clip (*make)(int rate, double seconds);
};

const std::vector<Recipe>& Recipes() {
  static const std::vector<Recipe> recipes = {
      {"ambience_wind", 5.0, &Wind},
      {"ambience_birds", 4.0, &Birds},
      {"ambience_rumble", 6.0, &Rumble},
      {"sfx_tank_shot", 0.6, &TankShot},
      {"sfx_heli_gun", 0.36, &HeliGun},
      {"sfx_explosion", 1.2, &Explosion},
      {"sfx_merge", 0.5,
       [](int r, double s) { return Notes("sfx_merge", r, s, {72, 76, 79, 84}, 0.07, 0.2, Wave::Triangle, 6.0f, 0.7f); }},
      {"sfx_purchase", 0.35,
       [](int r, double s) { return Notes("sfx_purchase", r, s, {76, 83}, 0.08, 0.25, Wave::Square, 8.0f, 0.6f); }},
      {"sfx_coin", 0.3,
       [](int r, double s) { return Notes("sfx_coin", r, s, {83, 88}, 0.06, 0.22, Wave::Square, 10.0f, 0.55f); }},
      {"sfx_wheel_tick", 0.04, &WheelTick},
      {"sfx_click", 0.06,
       [](int r, double s) { return Notes("sfx_click", r, s, {84}, 0.0, 0.05, Wave::Triangle, 60.0f, 0.5f); }},
      {"sfx_win", 1.6, &Win},
      {"sfx_lose", 1.5, &Lose},
  };
  return recipes;
}

// Rendering and measuring both go through this, so a zero or negative rate gives the same frame
// count in both.
int RateOrDefault(int sampleRate) { return sampleRate > 0 ? sampleRate : kClipSampleRate; }

}  // namespace

// ---------------------------------------------------------------------------
// 5. The library.

Clip SynthesiseClip(std::string_view name, int sampleRate) {
  sampleRate = RateOrDefault(sampleRate);
  for (const Song& song : Songs())
    if (song.name == name) return Music(song, sampleRate);
  for (const Recipe& r : Recipes())
    if (r.name == name) return r.make(sampleRate, r.seconds);
  // An unknown name is no error here: the result has the name and the rate but no samples.
  Clip empty;
  empty.name = std::string(name);
  empty.sampleRate = sampleRate;
  return empty;
}

ClipShape ShapeOfClip(std::string_view name, int sampleRate) {
  sampleRate = RateOrDefault(sampleRate);
  for (const Song& song : Songs())
    if (song.name == name) return {FramesOf(LoopSeconds(song), sampleRate), true};
  for (const Recipe& r : Recipes())
    if (r.name == name) return {FramesOf(r.seconds, sampleRate), false};
  return {};
}

ClipLibrary::ClipLibrary(int sampleRate) {
  sampleRate = RateOrDefault(sampleRate);
  std::vector<std::string_view> names;
  names.insert(names.end(), kMusicClips.begin(), kMusicClips.end());  // the longest first
  names.insert(names.end(), kAmbienceClips.begin(), kAmbienceClips.end());
  names.insert(names.end(), kEffectClips.begin(), kEffectClips.end());
  for (std::string_view name : names) {
    const ClipShape shape = ShapeOfClip(name, sampleRate);
    // The lambda keeps a view of the name, not its text, so the text in the name lists must
    // outlive the clip.
    auto clip = std::make_shared<const audio::ClipData>(std::string(name), sampleRate, shape.loop, shape.frames,
                                                        [name, sampleRate] { return SynthesiseClip(name, sampleRate); });
    order_.push_back(clip);
    clips_.emplace(std::string(name), std::move(clip));
  }
}

ClipLibrary::~ClipLibrary() {
  // Destroying a thread that is still joinable ends the program. Nothing tells the workers to stop
  // early, so this waits until every clip has been handed out and made.
  for (std::thread& t : ahead_) t.join();
}

void ClipLibrary::MakeAhead() {
#ifndef __EMSCRIPTEN__  // a page has no threads unless built for them: MakeNext there
  if (!ahead_.empty()) return;
  // Each clip is made from its name alone, so they are made side by side with
  // the same samples as one after another.
  const auto work = [this] {
    while (MakeNext()) {
    }
  };
  const unsigned cores = std::thread::hardware_concurrency();
  // hardware_concurrency may return 0 when the count is unknown; the clamp turns that into one
  // worker, and eight cores into three.
  for (unsigned k = 0; k < std::clamp(cores, 1u, 3u); ++k) {
    try {
      ahead_.emplace_back(work);
    } catch (const std::system_error&) {
      break;  // no more threads: what is left is made on first use
    }
  }
#endif
}

bool ClipLibrary::MakeNext() {
  // The counter gives each index to one caller, so two workers do not take the same clip. It keeps
  // growing after the last one, which the bounds check turns into false.
  const size_t i = next_.fetch_add(1);
  if (i >= order_.size()) return false;
  // Called for its effect of making the samples; the result is not used.
  order_[i]->pcm();
  return true;
}

std::shared_ptr<const audio::ClipData> ClipLibrary::Get(std::string_view name) const {
  const auto it = clips_.find(name);
  return it == clips_.end() ? nullptr : it->second;
}

std::vector<std::string> ClipLibrary::names() const {
  std::vector<std::string> out;
  out.reserve(clips_.size());
  for (const auto& [name, clip] : clips_) out.push_back(name);
  return out;
}

}  // namespace art
