// The start-up as a player sees it: the loading bar moves from the first frame
// at an even pace up to full, and the board fades in under a lifting veil.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/LoadingScreen.h"
#include "core/LoadingVisuals.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Image.h"
#include "tests/app/AppFixture.h"

namespace app::testing {
namespace {

TEST_F(AppTest, TheLoadingBarFillsSteadilyAndTheBoardFadesIn) {
  HostOptions options;
  options.dataDir = dir;
  options.visuals = false;
  options.quiet = true;
  options.loadingScene = true;
  host = std::make_unique<GameHost>(options);
  rt::Runtime& runtime = host->runtime();

  std::vector<float> bar;
  float veilBeforeHandOver = 0.0f;
  int frame = 0;
  for (; frame < 60 * 10 && runtime.Find("LoadingScreen"); ++frame) {
    host->Step(1);
    rt::GameObject* b = runtime.Find("ProgressBar");
    if (!b) break;
    bar.push_back(b->GetComponent<game::LoadingBar>()->shown());
    if (rt::GameObject* v = runtime.Find("Veil")) veilBeforeHandOver = v->GetComponent<uikit::Image>()->color.a;
  }
  ASSERT_FALSE(runtime.Find("LoadingScreen")) << "the game scene took over";
  ASSERT_GT(bar.size(), 60u);
  EXPECT_GT(bar[2], 0.0f) << "moving from the first frames";
  for (size_t i = 1; i < bar.size(); ++i) {
    EXPECT_GE(bar[i], bar[i - 1]) << "frame " << i;
    EXPECT_LE(bar[i] - bar[i - 1], 0.03f) << "no jump at frame " << i;
  }
  // No stall: every half second of the load moves the bar on.
  for (size_t i = 30; i < bar.size(); i += 30) EXPECT_GT(bar[i], bar[i - 30]) << "frame " << i;
  EXPECT_GE(bar.back(), 0.97f);
  EXPECT_NEAR(veilBeforeHandOver, 1.0f, 0.05f) << "the loading screen is covered when the scene changes";

  // The board is there under the veil, which lifts within about half a second and goes.
  ASSERT_TRUE(scene().mergeGrid);
  rt::GameObject* veil = runtime.Find("Veil");
  ASSERT_TRUE(veil);
  float last = 1.0f;
  int lifting = 0;
  for (; lifting < 60 && veil->activeInHierarchy(); ++lifting) {
    const float a = veil->GetComponent<uikit::Image>()->color.a;
    EXPECT_LE(a, last);
    last = a;
    host->Step(1);
  }
  EXPECT_GE(lifting, 20) << "a fade, not a cut";
  EXPECT_FALSE(veil->activeInHierarchy());
}

}  // namespace
}  // namespace app::testing
