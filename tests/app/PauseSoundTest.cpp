// The game hidden or paused (focus lost, window minimised, page hidden, pause
// key: all reach the game through the SDK layer's hide callback) holds its
// music and ambience where they are, and lets them go on when it is back.
#include <gtest/gtest.h>

#include "core/AudioManager.h"
#include "core/GameScene.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/Backend.h"
#include "platform/runtime/Runtime.h"
#include "platform/services/SocialSdk.h"
#include "tests/app/AppFixture.h"

namespace app::testing {
namespace {

TEST_F(AppTest, HidingTheGameHoldsItsMusicAndAmbienceUntilItIsBack) {
  services::SocialSdk::Shared().Reset();
  HostOptions options;
  options.dataDir = dir;
  options.visuals = false;
  options.quiet = true;
  options.loadingScene = true;  // the start-up scene hooks the hide callback up
  host = std::make_unique<GameHost>(options);
  for (int i = 0; i < 60 * 10 && !host->sceneReady(); ++i) host->Step(1);
  ASSERT_TRUE(host->sceneReady());
  host->StepSeconds(1.5f);  // the first music has faded in
  rt::Runtime& runtime = host->runtime();
  game::AudioManager& am = *host->scene().audioManager;
  ASSERT_TRUE(am.musicSource->isPlaying());
  ASSERT_FALSE(am.ambienceSounds.empty());
  const audio::AudioClip& ambience = am.ambienceSounds.front();
  am.ambienceSource->SetClip(ambience);
  am.ambienceSource->Play();
  host->StepSeconds(0.2f);

  services::SocialSdk::Shared().NotifyGameShown(false);
  EXPECT_TRUE(audio::IsPausedAll());
  EXPECT_EQ(runtime.time().timeScale, 0.0f);
  host->StepSeconds(ambience.length() + 2.0f);
  EXPECT_TRUE(am.ambienceSource->isPlaying()) << "held, not run out in the background";
  EXPECT_TRUE(am.ambienceSource->clip() == ambience);
  EXPECT_TRUE(am.musicSource->isPlaying());

  services::SocialSdk::Shared().NotifyGameShown(true);
  EXPECT_FALSE(audio::IsPausedAll());
  EXPECT_EQ(runtime.time().timeScale, 1.0f);
  host->StepSeconds(ambience.length() - 0.4f);
  EXPECT_TRUE(am.ambienceSource->clip() == ambience);
  EXPECT_TRUE(am.ambienceSource->isPlaying()) << "its rest plays out after the return";

  services::SocialSdk::Shared().NotifyGameShown(false);
  host.reset();  // a game closed while hidden leaves nothing held
  EXPECT_FALSE(audio::IsPausedAll());
  services::SocialSdk::Shared().Reset();
}

}  // namespace
}  // namespace app::testing
