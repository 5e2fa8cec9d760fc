/*
 * Feeds hand-made SDL events through a real window and checks what its callbacks hand to the game.
 * A test queues events with the fixture's push helpers, drains them with one PumpEvents call, then
 * reads the vectors the callbacks filled. The window is shared between tests, so each one starts
 * by flushing leftover state and ends by clearing the callbacks. Expected heights are measured
 * from the bottom edge, while SDL measures from the top.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <string>
#include <vector>

#include "platform/render/Window.h"
#include "tests/render/SharedWindow.h"

namespace {

using render::PointerEvent;
using render::PointerPhase;

// Events pushed into SDL's queue come out of PumpEvents as the game's own input.
class WindowInput : public ::testing::Test {
 protected:
  void SetUp() override {
    // A null window leaves its reason in error. The test is then skipped, but TearDown still runs,
    // which is why it checks the pointer too.
    window = render::testing::SharedWindow(error);
    if (!window) GTEST_SKIP() << "no window: " << error;
    // A clean start: what the window queued itself, and any pointer an earlier
    // test left down (the window is shared), go before the callbacks are set.
    Window(SDL_WINDOWEVENT_FOCUS_LOST);
    window->PumpEvents();
    window->callbacks.pointer = [this](const PointerEvent& e) { pointers.push_back(e); };
    window->callbacks.window = [this](render::WindowChange c) { changes.push_back(c); };
    height = static_cast<float>(window->drawableSize().y);
  }
  void TearDown() override {
    // The callbacks capture this fixture, and some capture a test's locals, while the window lives
    // on. Left in place, they would write into destroyed objects at the next pump.
    if (window) window->callbacks = {};
  }
  // SDL_Event is a union, so the coordinates must go into the member that matches the type: motion
  // for movement, button for anything else passed here.
  void Mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = x;
      e.motion.y = y;
    } else {
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = x;
      e.button.y = y;
    }
    // SDL copies the event into its queue, so the local may go out of scope at once.
    SDL_PushEvent(&e);
  }
  // x and y are fractions of the window, 0 to 1 from the top left, as SDL reports touches. The
  // touch device is fixed, so fingers differ by id alone.
  void Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    SDL_PushEvent(&e);
  }
  void Window(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    SDL_PushEvent(&e);
  }

  std::string error;
  render::Window* window = nullptr;
  std::vector<PointerEvent> pointers;
  std::vector<render::WindowChange> changes;
  float height = 0.0f;
};

// Five events go in and three come out, because movement counts only between press and release.
// With a drawable 600 high, the press at y 30 is expected at 570 and the release at y 70 at 530.
TEST_F(WindowInput, MouseActsAsOneTouchWithOriginBottomLeft) {
  Mouse(SDL_MOUSEMOTION, 10, 10);  // hovering: nothing, as on a touch screen
  Mouse(SDL_MOUSEBUTTONDOWN, 20, 30);
  Mouse(SDL_MOUSEMOTION, 40, 50);
  Mouse(SDL_MOUSEBUTTONUP, 60, 70);
  Mouse(SDL_MOUSEMOTION, 80, 90);
  window->PumpEvents();
  ASSERT_EQ(pointers.size(), 3u);
  EXPECT_EQ(pointers[0].phase, PointerPhase::Down);
  EXPECT_EQ(pointers[1].phase, PointerPhase::Move);
  EXPECT_EQ(pointers[2].phase, PointerPhase::Up);
  for (const PointerEvent& p : pointers) {
    // The mouse holds id 0; fingers are numbered from 1, so the two cannot be confused.
    EXPECT_EQ(p.id, 0);
    EXPECT_FALSE(p.touch);
  }
  EXPECT_FLOAT_EQ(pointers[0].position.x, 20.0f);
  EXPECT_FLOAT_EQ(pointers[0].position.y, height - 30.0f);
  EXPECT_FLOAT_EQ(pointers[2].position.y, height - 70.0f);
}

// Finger 900 takes id 1 and 901 takes id 2. Lifting 900 frees id 1, and 902 then gets 1 rather
// than 3. The stray motion adds no entry, leaving four.
TEST_F(WindowInput, FingersGetSmallStableIdsThatAreReused) {
  Finger(SDL_FINGERDOWN, 900, 0.5f, 0.25f);
  Finger(SDL_FINGERDOWN, 901, 0.1f, 0.1f);
  Finger(SDL_FINGERUP, 900, 0.5f, 0.25f);
  Finger(SDL_FINGERDOWN, 902, 0.2f, 0.2f);
  Finger(SDL_FINGERMOTION, 777, 0.3f, 0.3f);  // never went down: ignored
  window->PumpEvents();
  ASSERT_EQ(pointers.size(), 4u);
  EXPECT_EQ(pointers[0].id, 1);
  EXPECT_EQ(pointers[1].id, 2);
  EXPECT_EQ(pointers[2].id, 1);
  EXPECT_EQ(pointers[2].phase, PointerPhase::Up);
  EXPECT_EQ(pointers[3].id, 1);  // the freed id comes back
  EXPECT_TRUE(pointers[0].touch);
  // A quarter of the way down from the top is three quarters of the way up from the bottom.
  EXPECT_FLOAT_EQ(pointers[0].position.y, height * 0.75f);
}

// No button or finger release is queued, so the two Up events at indexes 2 and 3 come from the
// focus loss alone. Without them a held pointer would stay down in the game.
TEST_F(WindowInput, LosingFocusReleasesHeldPointersBeforeReportingIt) {
  Mouse(SDL_MOUSEBUTTONDOWN, 20, 30);
  Finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f);
  Window(SDL_WINDOWEVENT_FOCUS_LOST);
  Window(SDL_WINDOWEVENT_MINIMIZED);
  Window(SDL_WINDOWEVENT_RESTORED);
  window->PumpEvents();
  ASSERT_EQ(pointers.size(), 4u);
  EXPECT_EQ(pointers[2].phase, PointerPhase::Up);
  EXPECT_EQ(pointers[3].phase, PointerPhase::Up);
  EXPECT_EQ(changes, (std::vector<render::WindowChange>{render::WindowChange::FocusLost,
                                                          render::WindowChange::Minimised,
                                                          render::WindowChange::Restored}));
}

TEST_F(WindowInput, KeysAndStickComeInTheGamesTerms) {
  std::vector<render::KeyEvent> keys;
  std::vector<render::GamepadAxisEvent> axes;
  window->callbacks.key = [&](const render::KeyEvent& k) { keys.push_back(k); };
  window->callbacks.gamepadAxis = [&](const render::GamepadAxisEvent& a) { axes.push_back(a); };
  bool quit = false;
  window->callbacks.quit = [&] { quit = true; };
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = SDLK_w;
  SDL_PushEvent(&e);
  // The same event is reused for the second key, since the first push already took its copy.
  e.type = SDL_KEYUP;
  e.key.keysym.sym = SDLK_ESCAPE;
  SDL_PushEvent(&e);
  SDL_Event a{};
  a.type = SDL_CONTROLLERAXISMOTION;
  a.caxis.axis = SDL_CONTROLLER_AXIS_LEFTY;
  a.caxis.value = -32768;  // SDL: stick pushed fully up
  SDL_PushEvent(&a);
  SDL_Event q{};
  q.type = SDL_QUIT;
  SDL_PushEvent(&q);
  // PumpEvents returns false once a quit event has been seen, besides calling the quit callback.
  EXPECT_FALSE(window->PumpEvents());
  EXPECT_TRUE(quit);
  ASSERT_EQ(keys.size(), 2u);
  EXPECT_EQ(keys[0].key, render::Key::W);
  EXPECT_TRUE(keys[0].down);
  EXPECT_EQ(keys[1].key, render::Key::Escape);
  EXPECT_FALSE(keys[1].down);
  ASSERT_EQ(axes.size(), 1u);
  EXPECT_EQ(axes[0].axis, render::GamepadAxis::LeftY);
  // The raw -32768 must give exactly 1 after the sign flip; dividing by 32767 without a clamp
  // would give about 1.00003 and fail here.
  EXPECT_FLOAT_EQ(axes[0].value, 1.0f);  // up is positive for the game
}

// Runs only where the shared window is offscreen. Even a hidden window is refused there: Create
// returns null and puts the cause in reason.
TEST_F(WindowInput, WithoutADisplayAWindowForThePlayerIsRefused) {
  if (!window->offscreen()) GTEST_SKIP() << "this machine has a display";
  render::WindowOptions options;
  options.hidden = true;
  std::string reason;
  EXPECT_EQ(render::Window::Create(options, reason), nullptr);
  EXPECT_NE(reason.find("no display"), std::string::npos) << reason;
}

}  // namespace
