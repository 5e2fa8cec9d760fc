// Widgets on their own, in a bare interface: the frame-rate readout and a
// switch that starts on.
#include <gtest/gtest.h>

#include "platform/runtime/Runtime.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Element.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "ui/FpsCounter.h"
#include "ui/SwitchToggle.h"

namespace game {
namespace {

// Drives two widgets through a bare runtime and reads back what they left in the text, image and
// rect around them. The frame-rate test runs frames and changes the time scale between runs. The
// switch test builds its hierarchy while it is inactive, activates it last and checks the result
// straight after, without running a frame.
TEST(FpsReadout, ShowsTheFrameRateAndPauseWhenTimeRunsOtherwise) {
  rt::Runtime runtime;
  uikit::Canvas& canvas = uikit::CreateCanvas(runtime);
  uikit::RectTransform& r = uikit::CreateElement(canvas.rectTransform(), "Fps");
  uikit::Text& text = r.gameObject().AddComponent<uikit::Text>();
  r.gameObject().AddComponent<FpsCounter>().updateTime = 0.5f;
  runtime.RunFrames(40);
  EXPECT_EQ(text.text, "FPS :60");
  EXPECT_EQ(runtime.time().targetFrameRate, 60);
  runtime.time().timeScale = 0.5f;
  // At 60 frames a second, 70 frames at half speed add about 0.58 s of scaled time, just past the
  // 0.5 s wait; 40 frames would add only 0.33 s.
  runtime.RunFrames(70);
  EXPECT_EQ(text.text, "Pause");
  runtime.time().timeScale = 1.0f;
  runtime.RunFrames(40);
  runtime.time().timeScale = 0.0f;  // the wait counts scaled time: the last text stays
  runtime.RunFrames(200);
  EXPECT_EQ(text.text, "FPS :60");
}

TEST(SwitchHandle, ASwitchCreatedOnStartsOnTheNegatedPositionWithTheActivePicture) {
  rt::Runtime runtime;
  uikit::Canvas& canvas = uikit::CreateCanvas(runtime);
  uikit::RectTransform& track = uikit::CreateElement(canvas.rectTransform(), "Switch");
  track.gameObject().SetActive(false);
  uikit::RectTransform& handle = uikit::CreateElement(track, "Handle");
  handle.SetAnchoredPosition(rt::Vec2(-40.0f, 3.0f));
  handle.gameObject().AddComponent<uikit::Image>();
  track.gameObject().AddComponent<uikit::Toggle>().SetIsOnWithoutNotify(true);
  // Added while the object is inactive, so the handle and pictures are assigned before the switch
  // is activated.
  auto& sw = track.gameObject().AddComponent<SwitchToggle>();
  sw.handleRectTransform = &handle;
  sw.activeSprite = "on";
  sw.unactiveSprite = "off";
  track.gameObject().SetActive(true);
  EXPECT_EQ(sw.handlePosition, rt::Vec2(-40.0f, 3.0f));
  EXPECT_EQ(handle.anchoredPosition(), rt::Vec2(40.0f, -3.0f));
  EXPECT_EQ(handle.gameObject().GetComponent<uikit::Image>()->sprite, "on");
}

}  // namespace
}  // namespace game
