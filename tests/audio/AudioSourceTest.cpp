// Audio sources on the silent backend: what plays, for how long, how loud.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <cstdlib>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "art/Clips.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/MixerBackend.h"
#include "platform/audio/SilentBackend.h"
#include "platform/runtime/Runtime.h"

namespace {

// Builds a clip whose samples are all zero, since these tests care about length and not content.
// At 22050 samples a second, 0.5 s gives 11025 samples; a fraction of a sample is cut off.
audio::AudioClip Silence(float seconds, std::string name = "silence") {
  art::Clip c;
  c.name = std::move(name);
  c.sampleRate = 22050;
  c.samples.assign(static_cast<size_t>(seconds * 22050.0f), 0);
  return audio::AudioClip::FromPcm(std::move(c));
}

class AudioSourceTest : public ::testing::Test {
 protected:
  // The backend is shared by the whole process. Choosing it anew gives each test a fresh one, with
  // no voices left from the test before.
  void SetUp() override {
    audio::UseBackend(nullptr);
    object = &runtime.CreateObject("speaker");
    source = &object->AddComponent<audio::AudioSource>();
  }
  // Runs before the fixture's members are destroyed, so the runtime and its source go away after
  // the backend they played on has been replaced.
  void TearDown() override { audio::UseBackend(nullptr); }

  rt::Runtime runtime;
  rt::GameObject* object = nullptr;
  audio::AudioSource* source = nullptr;
};

// Takes the parameter through WithParamInterface because the fixture is already a Test;
// TestWithParam would bring in that base a second time.
class ClipLengthTest : public AudioSourceTest, public ::testing::WithParamInterface<float> {};

TEST_P(ClipLengthTest, PlaysForTheClipsLengthOfRealTimeWhateverTheTimeScale) {
  // Set before playback, so the clip's whole length runs under this scale.
  runtime.time().timeScale = GetParam();
  source->SetClip(Silence(0.5f));
  source->Play();
  EXPECT_TRUE(source->isPlaying());
  // The checks fall at 0.45 s and 0.55 s, either side of the clip's 0.5 s. The margin keeps the
  // result from hanging on the exact frame in which the clip ends.
  runtime.RunSeconds(0.45f);
  EXPECT_TRUE(source->isPlaying());
  runtime.RunSeconds(0.1f);
  EXPECT_FALSE(source->isPlaying());
}

// Normal speed, slow motion and a stopped game clock. At scale 0 a sound timed by scaled time
// would still be playing at the second check.
INSTANTIATE_TEST_SUITE_P(TimeScales, ClipLengthTest, ::testing::Values(1.0f, 0.25f, 0.0f));

TEST_F(AudioSourceTest, ALoopingClipPlaysUntilStopped) {
  source->SetClip(Silence(0.2f));
  source->SetLoop(true);
  source->Play();
  // Five times the clip's length, so it can still be playing only by looping.
  runtime.RunSeconds(1.0f);
  EXPECT_TRUE(source->isPlaying());
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, PlayRestartsTheClipFromItsStart) {
  source->SetClip(Silence(0.5f));
  source->Play();
  runtime.RunSeconds(0.3f);
  // Restarted at 0.3 s, the clip should end at 0.8 s. The checks at 0.7 s and 0.85 s bracket that,
  // and a Play that merely let the first run go on would fail at 0.7 s.
  source->Play();
  runtime.RunSeconds(0.4f);  // 0.7 s after the first start
  EXPECT_TRUE(source->isPlaying());
  runtime.RunSeconds(0.15f);
  EXPECT_FALSE(source->isPlaying());
}

// A volume handed to the source and the value it should read back.
struct VolumeCase {
  float set;
  float kept;
};

class VolumeTest : public AudioSourceTest, public ::testing::WithParamInterface<VolumeCase> {};

TEST_P(VolumeTest, VolumeIsKeptWithinZeroAndOne) {
  source->SetVolume(GetParam().set);
  EXPECT_FLOAT_EQ(source->volume(), GetParam().kept);
}

// NaN is listed because it fails every ordered comparison, so a plain clamp can let it through. It
// has to end as 0.
INSTANTIATE_TEST_SUITE_P(Values, VolumeTest,
                         ::testing::Values(VolumeCase{-0.5f, 0.0f}, VolumeCase{0.0f, 0.0f}, VolumeCase{0.3f, 0.3f},
                                           VolumeCase{1.0f, 1.0f}, VolumeCase{7.0f, 1.0f},
                                           VolumeCase{std::numeric_limits<float>::quiet_NaN(), 0.0f}));

TEST_F(AudioSourceTest, NothingPlaysWithoutAClipOrOnAnInactiveObject) {
  source->Play();
  EXPECT_FALSE(source->isPlaying());
  source->SetClip(Silence(1.0f));
  // The source has a clip by now, so only the inactive object can keep it from playing.
  object->SetActive(false);
  source->Play();
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, ChangingTheClipStopsItButSettingTheSameOneDoesNot) {
  const audio::AudioClip music = Silence(1.0f, "music");
  source->SetClip(music);
  source->Play();
  source->SetClip(music);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_TRUE(source->clip() == music);
  // Compared with the playing clip this one holds different data, so playback stops. The new clip
  // is put in place but isn't started.
  source->SetClip(Silence(1.0f, "other"));
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(source->clip().name(), "other");
}

// Passes everything to a silent backend and records the volumes it is given.
struct RecordingBackend : audio::Backend {
  audio::SilentBackend inner;
  // The records live in the test, since the backend itself is moved away into UseBackend. All
  // three pointers must be set before the first call, because the methods use them unchecked.
  std::vector<float>* started;
  std::vector<float>* changed;
  int* stopped;
  const char* name() const override { return "recording"; }
  audio::Voice Start(const audio::AudioClip& clip, float volume, bool loop) override {
    started->push_back(volume);
    return inner.Start(clip, volume, loop);
  }
  void Stop(audio::Voice v) override {
    // Asked before the inner Stop, which ends the voice. A stop for a voice that has already
    // finished isn't counted.
    if (inner.IsPlaying(v)) ++*stopped;
    inner.Stop(v);
  }
  void SetVolume(audio::Voice v, float volume) override {
    changed->push_back(volume);
    inner.SetVolume(v, volume);
  }
  bool IsPlaying(audio::Voice v) const override { return inner.IsPlaying(v); }
  void SetPaused(bool paused) override { inner.SetPaused(paused); }
};

TEST_F(AudioSourceTest, OneShotsFollowTheSourceVolumeAndStopWithItButDoNotCountAsPlaying) {
  std::vector<float> started, changed;
  int stopped = 0;
  auto backend = std::make_unique<RecordingBackend>();
  backend->started = &started;
  backend->changed = &changed;
  backend->stopped = &stopped;
  audio::UseBackend(std::move(backend));

  source->SetVolume(0.5f);
  // A one-shot's own volume is multiplied by the source's: 0.5 times 0.5 starts it at 0.25. The
  // clip played afterwards starts at the source's 0.5.
  source->PlayOneShot(Silence(1.0f), 0.5f);
  EXPECT_FALSE(source->isPlaying());
  source->SetClip(Silence(1.0f));
  source->Play();
  EXPECT_EQ(started, (std::vector<float>{0.25f, 0.5f}));
  // Doubling the source's volume must reach both voices: the one-shot goes from 0.25 to 0.5 and
  // the clip from 0.5 to 1.
  source->SetVolume(1.0f);
  // Sorted because the order in which the source updates its voices doesn't matter here.
  std::sort(changed.begin(), changed.end());
  EXPECT_EQ(changed, (std::vector<float>{0.5f, 1.0f}));

  object->SetActive(false);  // back to the pool: silent at once
  EXPECT_EQ(stopped, 2);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, SoundsOfAReplacedBackendReadAsFinished) {
  source->SetClip(Silence(5.0f));
  source->Play();
  ASSERT_TRUE(source->isPlaying());
  // The clip has nearly all of its 5 s left, but its voice belonged to the old backend. The source
  // must not take that voice for one of the new backend's.
  audio::UseBackend(nullptr);
  EXPECT_FALSE(source->isPlaying());
  source->Play();
  EXPECT_TRUE(source->isPlaying());
}

// SDL's dummy driver mixes in a thread without a sound card.
TEST(MixerBackend, PlaysStopsAndKeepsSourcesOnTheirOwnChannels) {
  // Must come before Open, since SDL reads the variable when it initialises audio.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  auto mixer = audio::MixerBackend::Open(8);
  if (!mixer) GTEST_SKIP() << "no SDL audio driver";
  audio::UseBackend(std::move(mixer));
  {
    // The inner scope destroys the sources and their runtime while the mixer is still in use; the
    // backend is replaced after that.
    rt::Runtime runtime;
    auto& a = runtime.CreateObject("a").AddComponent<audio::AudioSource>();
    auto& b = runtime.CreateObject("b").AddComponent<audio::AudioSource>();
    // Both sources share one clip, so stopping has to go by voice. Stopping by clip would silence
    // the other source as well.
    const audio::AudioClip music(std::make_shared<const art::Clip>(art::SynthesiseClip("music_snow")));
    a.SetClip(music);
    a.SetLoop(true);
    a.SetVolume(0.4f);
    a.Play();
    b.SetClip(music);
    b.SetLoop(true);
    b.Play();
    EXPECT_TRUE(a.isPlaying());
    EXPECT_TRUE(b.isPlaying());
    a.Stop();
    EXPECT_FALSE(a.isPlaying());
    EXPECT_TRUE(b.isPlaying()) << "stopping one source leaves the other";
    // The one-shot needs a channel of its own: taking over the music's would end b's loop.
    b.PlayOneShot(audio::AudioClip(std::make_shared<const art::Clip>(art::SynthesiseClip("sfx_click"))));
    EXPECT_TRUE(b.isPlaying());
  }
  // Drops the mixer so that later tests don't play through it.
  audio::UseBackend(nullptr);
}

}  // namespace

namespace {

// The game paused or out of sight holds every sound where it stands.
class AudioPauseTest : public AudioSourceTest {
 protected:
  // The pause is global and outlives a test, even one cut short by a failed assertion. Lifting it
  // here keeps the next test's sounds from being held.
  void TearDown() override {
    audio::PauseAll(false);
    AudioSourceTest::TearDown();
  }
};

TEST_F(AudioPauseTest, APausedSoundWaitsAndThenPlaysOutItsRest) {
  source->SetClip(Silence(0.5f));
  source->Play();
  runtime.RunSeconds(0.3f);
  audio::PauseAll(true);
  EXPECT_TRUE(audio::IsPausedAll());
  // Four times the clip's length passes while paused and must not count towards it.
  runtime.RunSeconds(2.0f);
  EXPECT_TRUE(source->isPlaying()) << "held, not run out";
  audio::PauseAll(false);
  runtime.RunSeconds(0.15f);
  EXPECT_TRUE(source->isPlaying()) << "0.45 s of its 0.5 s heard";
  runtime.RunSeconds(0.1f);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioPauseTest, ASoundStartedWhilePausedWaitsAtItsStart) {
  audio::PauseAll(true);
  source->SetClip(Silence(0.5f));
  source->Play();
  // Time spent paused before the first sample counts for nothing: after the resume the clip still
  // has its full 0.5 s, so it plays at 0.45 s and has ended at 0.55 s.
  runtime.RunSeconds(1.0f);
  EXPECT_TRUE(source->isPlaying());
  audio::PauseAll(false);
  runtime.RunSeconds(0.45f);
  EXPECT_TRUE(source->isPlaying());
  runtime.RunSeconds(0.1f);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioPauseTest, ABackendChosenWhilePausedStartsPaused) {
  audio::PauseAll(true);
  // The new backend has to take over the pause already in force. Otherwise the 0.2 s clip would
  // run out during the second that follows.
  audio::UseBackend(nullptr);
  source->SetClip(Silence(0.2f));
  source->Play();
  runtime.RunSeconds(1.0f);
  EXPECT_TRUE(source->isPlaying());
  audio::PauseAll(false);
  runtime.RunSeconds(0.3f);
  EXPECT_FALSE(source->isPlaying());
}

TEST(MixerBackend, PausedChannelsStillCountAsPlaying) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  auto mixer = audio::MixerBackend::Open(8);
  if (!mixer) GTEST_SKIP() << "no SDL audio driver";
  audio::UseBackend(std::move(mixer));
  {
    rt::Runtime runtime;
    auto& a = runtime.CreateObject("a").AddComponent<audio::AudioSource>();
    a.SetClip(audio::AudioClip(std::make_shared<const art::Clip>(art::SynthesiseClip("sfx_click"))));
    audio::PauseAll(true);
    a.Play();
    // The mixer runs on its own thread in real time, so the test sleeps instead of running frames.
    // The wait is longer than the clip, which would have ended had it not been held.
    std::this_thread::sleep_for(std::chrono::milliseconds(static_cast<int>(a.clip().length() * 1000.0f) + 200));
    EXPECT_TRUE(a.isPlaying()) << "held at its start while paused";
    audio::PauseAll(false);
    EXPECT_TRUE(a.isPlaying());
    // The clip's length again, with more slack for the mixer thread to finish after the resume.
    std::this_thread::sleep_for(std::chrono::milliseconds(static_cast<int>(a.clip().length() * 1000.0f) + 400));
    EXPECT_FALSE(a.isPlaying()) << "played out after the resume";
  }
  audio::UseBackend(nullptr);
}

}  // namespace
