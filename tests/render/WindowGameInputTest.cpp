// The window's input reaching the game: pointer, keys, pad and the window's
// focus, fed through the same handlers the window calls.
#include <gtest/gtest.h>

#include "app/GameHost.h"
#include "app/WindowInput.h"
#include "board/Entity.h"
#include "board/MergeGrid.h"
#include "core/GameScene.h"
#include "core/Prefs.h"
#include "platform/audio/Backend.h"
#include "platform/runtime/Runtime.h"
#include "platform/services/InputAxes.h"
#include "platform/services/SocialSdk.h"
#include "platform/view/Camera.h"
#include "tests/render/SharedWindow.h"
#include "ui/UIController.h"

namespace {

using render::Key;
using render::KeyEvent;
using render::PointerEvent;
using render::PointerPhase;

// Runs a whole game without visuals behind the shared hidden window. Tests hand events to input,
// step the game with Frame and then read the game's state.
class WindowGame : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string reason;
    window = render::testing::SharedWindow(reason);
    // Skipping here also keeps the test body from running, so the tests can use host and input
    // without checking them.
    if (!window) GTEST_SKIP() << "no window: " << reason;
    // Whatever an earlier game left in the process-wide SDK layer goes first.
    services::SocialSdk::Shared().Reset();
    app::HostOptions options;
    options.memoryOnly = true;
    options.visuals = false;
    options.quiet = true;
    options.loadingScene = true;  // the start-up scene hooks the SDK layer's pause up
    host = std::make_unique<app::GameHost>(options);
    // Set before the first Frame, so the value is already there when the start-up scene begins to
    // run.
    game::Prefs::Of(host->runtime()).SetInt("first_tutorial", 1);  // a returning player: no tutorial in the way
    input = std::make_unique<app::WindowInput>(*window, *host);
    // Gives loading at most 600 frames, so a scene that never becomes ready fails the assertion
    // below instead of hanging the run.
    for (int i = 0; i < 60 * 10 && !host->sceneReady(); ++i) Frame();
    ASSERT_TRUE(host->sceneReady());
    Frame(2);
  }
  // Input was built on the host, so it goes first. This also runs after a skipped SetUp, when both
  // pointers are empty and reset does nothing.
  void TearDown() override {
    input.reset();
    host.reset();
  }
  // Input is updated before the host steps, so an event sent ahead of Frame can reach the game
  // within that same frame.
  void Frame(int n = 1) {
    for (int i = 0; i < n; ++i) {
      input->Update();
      services::SocialSdk::Shared().Tick();
      host->Step(1);
    }
  }
  // A key counts as held across frames until it is sent again with down set to false.
  void Press(Key k, bool down = true) { input->Key(KeyEvent{k, down, false}); }
  float timeScale() { return host->runtime().time().timeScale; }
  // Drops the depth and keeps x and y, which the drag test passes to pointer events unchanged.
  rt::Vec2 ScreenOf(rt::Vec3 world) {
    return rt::Vec2(view::Camera::Main(host->runtime())->WorldToScreenPoint(world));
  }

  render::Window* window = nullptr;
  std::unique_ptr<app::GameHost> host;
  std::unique_ptr<app::WindowInput> input;
};

TEST_F(WindowGame, WasdAndArrowsSteerWithTheDiagonalNoFaster) {
  Press(Key::D);
  Press(Key::Up);
  Frame();
  const rt::Vec2 diagonal = services::input::GetAxis(host->runtime(), "Movement");
  // Two held keys give (1, 1), of length 1.414; brought back to length 1, each part is 0.7071.
  EXPECT_NEAR(diagonal.x, 0.7071f, 1e-3f);
  EXPECT_NEAR(diagonal.y, 0.7071f, 1e-3f);
  // D stays down from before, so the A that follows meets it and the two sum to zero.
  Press(Key::Up, false);
  Press(Key::A);  // left and right together cancel
  Frame();
  EXPECT_EQ(services::input::GetAxis(host->runtime(), "Movement"), rt::Vec2(0.0f));
  Press(Key::D, false);
  Press(Key::A, false);
  Press(Key::S);
  Frame();
  EXPECT_EQ(services::input::GetAxis(host->runtime(), "Movement"), rt::Vec2(0.0f, -1.0f));
}

TEST_F(WindowGame, StickSteersPastItsDeadZone) {
  input->GamepadAxis({0, render::GamepadAxis::LeftX, 0.1f});
  Frame();
  // A tilt of 0.1 lies inside the dead zone and reads as exactly zero, while full tilt below still
  // reaches 1.
  EXPECT_EQ(services::input::GetAxis(host->runtime(), "Movement"), rt::Vec2(0.0f));
  input->GamepadAxis({0, render::GamepadAxis::LeftX, 1.0f});
  Frame();
  EXPECT_NEAR(services::input::GetAxis(host->runtime(), "Movement").x, 1.0f, 1e-5f);
}

TEST_F(WindowGame, EscapeClosesTheOpenPanelFirstThenPausesAndResumes) {
  game::UIController& ui = *host->scene().ui;
  ui.OpenSettings();
  Frame();
  ASSERT_TRUE(ui.settingsPanel->activeInHierarchy());
  Press(Key::Escape);
  Frame();
  EXPECT_FALSE(ui.settingsPanel->activeInHierarchy());
  // The first Escape is spent on closing the panel, so the game must still be running.
  EXPECT_EQ(timeScale(), 1.0f);
  // No release is sent between these presses; each down event counts as a new one.
  Press(Key::Escape);
  Frame();
  EXPECT_TRUE(input->paused());
  EXPECT_EQ(timeScale(), 0.0f);
  EXPECT_TRUE(audio::IsPausedAll());
  // Coming back to the window does not end a pause the player asked for.
  input->WindowChanged(render::WindowChange::FocusLost);
  input->WindowChanged(render::WindowChange::FocusGained);
  EXPECT_EQ(timeScale(), 0.0f);
  Press(Key::Escape);
  Frame();
  EXPECT_FALSE(input->paused());
  EXPECT_EQ(timeScale(), 1.0f);
  EXPECT_FALSE(audio::IsPausedAll());
}

TEST_F(WindowGame, LosingFocusOrMinimisingPausesUntilTheWindowIsBack) {
  // Each way of leaving is paired with its own way back. The second round relies on the first
  // having left the game running again.
  for (auto [away, back] : {std::pair{render::WindowChange::FocusLost, render::WindowChange::FocusGained},
                            std::pair{render::WindowChange::Minimised, render::WindowChange::Restored}}) {
    input->WindowChanged(away);
    Frame();
    EXPECT_EQ(timeScale(), 0.0f);
    EXPECT_TRUE(audio::IsPausedAll()) << "the music and ambience wait too";
    input->WindowChanged(back);
    Frame();
    EXPECT_EQ(timeScale(), 1.0f);
    EXPECT_FALSE(audio::IsPausedAll());
  }
}

TEST_F(WindowGame, MouseDragMovesAUnitToAFreeSlot) {
  game::MergeGrid& grid = *host->scene().mergeGrid;
  // allEntity counts from 0 and slots from 1, so slot 2 is index 1 and Slot(7) below is index 6.
  game::Entity* heli = grid.allEntity[1].get();  // a new save has a helicopter in slot 2
  ASSERT_TRUE(heli);
  const rt::Vec2 from = ScreenOf(heli->transform().position());
  const rt::Vec2 to = ScreenOf(grid.Slot(7)->transform().position());
  input->Pointer(PointerEvent{0, PointerPhase::Down, from, false});
  Frame();
  // Moves in ten equal steps, one per frame: i = 5 is halfway and i = 10 is exactly on the target.
  for (int i = 1; i <= 10; ++i) {
    input->Pointer(PointerEvent{0, PointerPhase::Move, from + (to - from) * (i / 10.0f), false});
    Frame();
  }
  input->Pointer(PointerEvent{0, PointerPhase::Up, to, false});
  // The drop may take some frames to settle, so this waits until neither flag is set, for 180
  // frames at most.
  for (int i = 0; i < 180 && (grid.isMerging || grid.isDrag); ++i) Frame();
  // Comparing pointers shows that the same unit moved rather than a new one being made, and the
  // old slot must be left empty.
  EXPECT_EQ(grid.allEntity[6].get(), heli);
  EXPECT_FALSE(grid.allEntity[1]);
}

TEST_F(WindowGame, PadAStartsTheBattleThroughTheFightButton) {
  game::UIController& ui = *host->scene().ui;
  // Makes sure the battle has not begun yet, so the change of panels below comes after the button
  // press.
  ASSERT_TRUE(ui.lobbyPanel->activeInHierarchy());
  input->GamepadButton({0, render::GamepadButton::A, true});
  Frame(2);
  EXPECT_TRUE(ui.inGamePanel->activeInHierarchy());
  EXPECT_FALSE(ui.lobbyPanel->activeInHierarchy());
}

}  // namespace
