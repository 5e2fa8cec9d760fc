// Start-up through the app's host as the window runs it: the loading scene's
// progress text and its hand-over to the game, and the "vibration" setting
// gating the device through the host's services.
#include <string>
#include <vector>

#include "core/LoadingScreen.h"
#include "core/Prefs.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"
#include "platform/services/VideoPlayer.h"
#include "platform/services/Vibration.h"
#include "platform/ui/Text.h"
#include "tests/app/AppFixture.h"

namespace app::testing {
namespace {

struct Intro {
  const char* name;
  uint64_t frameCount;  // of the intro video, at its 30 frames a second
};

class LoadingSequence : public AppTest, public ::testing::WithParamInterface<Intro> {};

// A long intro keeps the text at 90 % well after the game scene has loaded, a
// short one (under 25 frames) lets the switch wait for the loading alone. In
// both the text never passes 90 % before it reads "100%", "100%" comes only
// once the intro is within its last 25 frames, and the game takes over a
// second after that.
TEST_P(LoadingSequence, HoldsAtNinetyUntilTheIntroEndsThenShowsAHundredThenTheGame) {
  HostOptions options;
  options.dataDir = dir;
  options.visuals = false;
  options.quiet = true;
  options.loadingScene = true;
  host = std::make_unique<GameHost>(options);
  rt::GameObject* screenObject = host->runtime().Find("LoadingScreen");
  ASSERT_NE(screenObject, nullptr);
  // References that read empty once the loading scene is unloaded.
  rt::Ref<game::LoadingScreen> screen(screenObject->GetComponent<game::LoadingScreen>());
  rt::Ref<services::VideoPlayer> video = screen->_player;
  rt::Ref<uikit::Text> text = screen->progressText;
  video->frameCount = GetParam().frameCount;
  const double lastFrames = static_cast<double>(video->frameCount) - 25.0;

  int heldAtNinety = 0;  // frames showing "90%": the scene is loaded, the intro still plays
  int hundredAt = -1;
  int frame = 0;
  for (; frame < 60 * 30 && !host->sceneReady(); ++frame) {
    host->Step(1);
    if (!text) break;
    const std::string shown = text->text;
    if (hundredAt < 0 && shown == "100%") {
      hundredAt = frame;
      EXPECT_GT(static_cast<double>(video->frame()), lastFrames) << "the intro is within its last 25 frames";
      ASSERT_TRUE(screen->operation());
      EXPECT_GE(screen->operation()->progress(), 0.9f);
    } else if (hundredAt < 0) {
      ASSERT_FALSE(shown.empty());
      EXPECT_EQ(shown.back(), '%') << shown;
      EXPECT_LE(std::stoi(shown), 90) << shown;
      if (shown == "90%") {
        ++heldAtNinety;
        EXPECT_LE(static_cast<double>(video->frame()), lastFrames);
      }
    } else {
      EXPECT_EQ(shown, "100%") << "until the game takes over";
    }
  }
  for (int i = 0; i < 60 * 5 && !host->sceneReady(); ++i, ++frame) host->Step(1);
  ASSERT_TRUE(host->sceneReady());
  ASSERT_GE(hundredAt, 0) << "\"100%\" was shown";
  EXPECT_GE(frame - hundredAt, 60) << "a second on \"100%\" first";
  EXPECT_LT(frame - hundredAt, 90);
  if (GetParam().frameCount >= 25 * 4)
    EXPECT_GT(heldAtNinety, 30) << "the loaded scene waits for the intro";
  else
    EXPECT_EQ(heldAtNinety, 0) << "a short intro does not hold the text: \"100%\" as soon as the scene is loaded";
  EXPECT_FALSE(screen) << "the loading scene is gone";
}

INSTANTIATE_TEST_SUITE_P(Intros, LoadingSequence,
                         ::testing::Values(Intro{"Long", 300}, Intro{"ShorterThanItsLast25Frames", 10}),
                         [](const auto& info) { return std::string(info.param.name); });

// The host gates every vibration request by the stored "vibration" setting, as
// it stands at the moment of the request.
TEST_F(AppTest, VibrationFollowsTheStoredSettingThroughTheHost) {
  Launch();
  services::Vibration& vibration = services::Vibration::Of(host->runtime());
  for (int on : {0, 1, 0}) {
    game::Prefs::Of(host->runtime()).SetInt("vibration", on);
    vibration.ClearLog();
    vibration.Vibrate(75, 3);
    EXPECT_EQ(vibration.Count(), static_cast<size_t>(on)) << "vibration " << on;
  }
  game::Prefs::Of(host->runtime()).SetInt("vibration", 0);
  rt::Runtime other;  // the host's gate is its own game's: another's is not gated
  services::Vibration::Of(other).Vibrate(75, 3);
  EXPECT_EQ(services::Vibration::Of(other).Count(), 1u);
}

}  // namespace
}  // namespace app::testing
