// The game's sound effects in a busy battle: each effect sounds with no more
// than its own number of voices at once, and plays again once one is free.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/GameSounds.h"
#include "platform/audio/SilentBackend.h"
#include "tests/game/GameSceneFixture.h"

namespace game::testing {
namespace {

// Passes everything to a silent backend and notes each sound started: what,
// from when, until when.
struct Started {
  std::string clip;
  double from, to;
};
struct NotingBackend : audio::Backend {
  audio::SilentBackend inner;
  std::vector<Started>* started = nullptr;
  const rt::Runtime* runtime = nullptr;
  const char* name() const override { return "noting"; }
  audio::Voice Start(const audio::AudioClip& clip, float volume, bool loop) override {
    const double now = runtime->time().unscaledTime;
    started->push_back({std::string(clip.name()), now, now + clip.length()});
    return inner.Start(clip, volume, loop);
  }
  void Stop(audio::Voice v) override { inner.Stop(v); }
  void SetVolume(audio::Voice v, float volume) override { inner.SetVolume(v, volume); }
  bool IsPlaying(audio::Voice v) const override { return inner.IsPlaying(v); }
  void SetPaused(bool paused) override { inner.SetPaused(paused); }
};

// The most sounds of `clip` heard at one moment.
int MostAtOnce(const std::vector<Started>& started, const std::string& clip) {
  int most = 0;
  for (const Started& s : started) {
    if (s.clip != clip) continue;
    const int at = static_cast<int>(std::count_if(started.begin(), started.end(), [&](const Started& o) {
      return o.clip == clip && o.from <= s.from && s.from < o.to;
    }));
    most = std::max(most, at);
  }
  return most;
}

class SoundsTest : public GameSceneTest {
 protected:
  void TearDown() override {
    audio::UseBackend(nullptr);
    GameSceneTest::TearDown();
  }
};

TEST_F(SoundsTest, AnEffectFiredEveryFrameKeepsToItsVoicesAndPlaysOnAsTheyFree) {
  Build();
  auto backend = std::make_unique<NotingBackend>();
  std::vector<Started> started;
  backend->started = &started;
  backend->runtime = runtime.get();
  audio::UseBackend(std::move(backend));
  const struct {
    Sfx effect;
    const char* clip;
  } cases[] = {{Sfx::Explosion, "sfx_explosion"}, {Sfx::TankShot, "sfx_tank_shot"}, {Sfx::HeliGun, "sfx_heli_gun"},
               {Sfx::Coin, "sfx_coin"}};
  for (const auto& c : cases) {
    started.clear();
    for (int frame = 0; frame < 60 * 3; ++frame) {  // three seconds of a battle's worst
      PlaySfx(*runtime, c.effect);
      PlaySfx(*runtime, c.effect);
      Frames(1);
    }
    const int limit = SfxVoiceLimit(c.effect);
    EXPECT_GE(limit, 1);
    EXPECT_EQ(MostAtOnce(started, c.clip), limit) << c.clip;
    // Still sounding at the end: voices come free and are taken again.
    ASSERT_FALSE(started.empty());
    EXPECT_GT(started.back().from, runtime->time().unscaledTime - 1.0) << c.clip;
    Frames(60 * 2);  // the last voices ring out before the next effect
  }
}

}  // namespace
}  // namespace game::testing
