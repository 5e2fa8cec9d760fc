/*
 * Turns a window's pointer, keyboard, text, gamepad and visibility events into input for the game
 * and its interface. The constructor hooks the window's callbacks. Presses act at once, while
 * directions and the stick are only stored until Update blends them into the "Movement" axis.
 * Pausing goes through SetPaused, which switches the overlay and then tells the SDK layer whether
 * the game is on show. That answer combines two separate flags, one for the window being away and
 * one for the player's own pause.
 */
#include "app/WindowInput.h"

#include <cmath>

#include "app/GameHost.h"
#include "core/ScenePointer.h"
#include "platform/render/Window.h"
#include "platform/runtime/Runtime.h"
#include "platform/services/InputAxes.h"
#include "platform/services/SocialSdk.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Element.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/CardInfoPanel.h"
#include "ui/InterfaceBuild.h"
#include "ui/UIController.h"

namespace app {
namespace {

// The values index held_: 0 to 3 for the keyboard and, with 4 added, 4 to 7 for the D-pad.
// Changing the order is harmless, but a fifth direction would run into the D-pad's half.
enum Dir { kLeft, kRight, kDown, kUp };
constexpr float kStickDeadZone = 0.2f;

// Active in the hierarchy, so an object under a hidden parent counts as hidden too; null counts as
// not shown.
bool Shown(const rt::Ref<rt::GameObject>& o) { return o && o->activeInHierarchy(); }
bool Shown(const uikit::Button* b) { return b && b->gameObject().activeInHierarchy(); }

int DirOf(render::Key k) {
  switch (k) {
    case render::Key::A:
    case render::Key::Left: return kLeft;
    case render::Key::D:
    case render::Key::Right: return kRight;
    case render::Key::S:
    case render::Key::Down: return kDown;
    case render::Key::W:
    case render::Key::Up: return kUp;
    default: return -1;
  }
}

// Writes `out` only when it returns true, so the caller must test the result before using the key.
bool EditingKey(render::Key k, uikit::Key& out) {
  switch (k) {
    case render::Key::Backspace: out = uikit::Key::Backspace; return true;
    case render::Key::Delete: out = uikit::Key::Delete; return true;
    case render::Key::Enter: out = uikit::Key::Enter; return true;
    case render::Key::Escape: out = uikit::Key::Escape; return true;
    case render::Key::Left: out = uikit::Key::Left; return true;
    case render::Key::Right: out = uikit::Key::Right; return true;
    case render::Key::Home: out = uikit::Key::Home; return true;
    case render::Key::End: out = uikit::Key::End; return true;
    default: return false;
  }
}

// Pointer ids of the interface: 0 is the game's pointer; others follow it.
constexpr int kFirstExtraPointer = 1;

}  // namespace

// The callbacks capture this object's address, so it has to stay where it was built for as long as
// they are set.
WindowInput::WindowInput(render::Window& window, GameHost& host) : window_(&window), host_(host) {
  render::WindowCallbacks& cb = window.callbacks;
  cb.pointer = [this](const render::PointerEvent& e) { Pointer(e); };
  cb.key = [this](const render::KeyEvent& e) { Key(e); };
  cb.text = [this](const std::string& t) { Text(t); };
  cb.gamepadAxis = [this](const render::GamepadAxisEvent& e) { GamepadAxis(e); };
  cb.gamepadButton = [this](const render::GamepadButtonEvent& e) { GamepadButton(e); };
  cb.window = [this](render::WindowChange c) { WindowChanged(c); };
}

// Empties the callbacks so that the window cannot call into a destroyed object.
WindowInput::~WindowInput() {
  if (window_) window_->callbacks = {};
}

void WindowInput::Pointer(const render::PointerEvent& e) {
  rt::Runtime& runtime = host_.runtime();
  const rt::Vec2 p = e.position;
  // The first finger down becomes the primary one and stays so until it lifts. If finger 7 lands,
  // then 8, and 7 lifts, 8 remains an extra finger; the next one to land takes over as primary.
  if (primary_ < 0 && e.phase == render::PointerPhase::Down) primary_ = e.id;
  if (e.id == primary_) {
    game::ScenePointer& pointer = game::ScenePointer::Of(runtime);
    switch (e.phase) {
      case render::PointerPhase::Down: pointer.Down(p); break;
      case render::PointerPhase::Move: pointer.Move(p); break;
      case render::PointerPhase::Up:
        pointer.Up(p);
        primary_ = -1;
        break;
    }
    return;
  }
  // A second finger presses the interface only; the board and the squad follow one finger.
  const int id = kFirstExtraPointer + (e.id % (uikit::EventSystem::kMaxPointers - kFirstExtraPointer));
  // With ids from zero up, the remainder keeps the extra id between 1 and kMaxPointers - 1, clear
  // of the game's pointer 0.
  uikit::EventSystem& ui = uikit::EventSystem::Ensure(runtime);
  switch (e.phase) {
    case render::PointerPhase::Down: ui.PointerDown(id, p); break;
    case render::PointerPhase::Move: ui.PointerMove(id, p); break;
    case render::PointerPhase::Up: ui.PointerUp(id, p); break;
  }
}

// The order matters: a text field being edited takes every key first, then directions are
// recorded, and what is left is treated as commands.
void WindowInput::Key(const render::KeyEvent& e) {
  uikit::EventSystem* ui = uikit::EventSystem::Find(host_.runtime());
  if (ui && ui->isEditingText()) {
    // Typing into a field: keys edit the text and move nothing.
    uikit::Key k;
    if (e.down && EditingKey(e.key, k)) ui->KeyDown(k);
    return;
  }
  // Directions need both the press and the release, so they are handled before the test below
  // drops releases and repeats.
  const int dir = DirOf(e.key);
  if (dir >= 0) {
    held_[static_cast<size_t>(dir)] = e.down;
    return;
  }
  if (!e.down || e.repeat) return;
  // Escape does one thing per press: it resumes a paused game, otherwise closes a panel, and
  // pauses only when no panel was open.
  if (e.key == render::Key::Escape) {
    if (paused_)
      SetPaused(false);
    else if (!ClosePanel())
      SetPaused(true);
  } else if (e.key == render::Key::F3) {
    showStats_ = !showStats_;
  } else if (e.key == render::Key::P) {
    SetPaused(!paused_);
  } else if (paused_ && (e.key == render::Key::Enter || e.key == render::Key::Space)) {
    SetPaused(false);
  }
}

void WindowInput::Text(const std::string& utf8) {
  if (uikit::EventSystem* ui = uikit::EventSystem::Find(host_.runtime()))
    if (ui->isEditingText()) ui->TextInput(utf8);
}

void WindowInput::GamepadAxis(const render::GamepadAxisEvent& e) {
  if (e.axis == render::GamepadAxis::LeftX) stick_.x = e.value;
  if (e.axis == render::GamepadAxis::LeftY) stick_.y = e.value;
}

// The D-pad has its own half of held_, so letting go of it does not release a keyboard key held in
// the same direction.
void WindowInput::GamepadButton(const render::GamepadButtonEvent& e) {
  using B = render::GamepadButton;
  switch (e.button) {
    case B::DPadLeft: held_[4 + kLeft] = e.down; return;
    case B::DPadRight: held_[4 + kRight] = e.down; return;
    case B::DPadDown: held_[4 + kDown] = e.down; return;
    case B::DPadUp: held_[4 + kUp] = e.down; return;
    default: break;
  }
  if (!e.down) return;
  switch (e.button) {
    case B::A:
      if (paused_)
        SetPaused(false);
      else
        PressMainButton();
      break;
    // Unlike Escape, these do not pause when there is no panel to close.
    case B::B:
    case B::Back:
      if (paused_)
        SetPaused(false);
      else
        ClosePanel();
      break;
    case B::Start: SetPaused(!paused_); break;
    default: break;
  }
}

void WindowInput::WindowChanged(render::WindowChange change) {
  switch (change) {
    case render::WindowChange::FocusLost:
    case render::WindowChange::Minimised:
      // Keys held when the window went away are never seen released.
      held_.fill(false);
      hidden_ = true;
      break;
    case render::WindowChange::FocusGained:
    case render::WindowChange::Restored: hidden_ = false; break;
  }
  NotifyShown();
}

void WindowInput::NotifyShown() {
  // The game pauses through the SDK layer's hide callback; a pause the player
  // asked for outlasts a return of the focus.
  services::SocialSdk::Shared().NotifyGameShown(!hidden_ && !paused_);
}

// Asking for the current state does nothing, so callers need not check first. paused_ must change
// before NotifyShown, which reads it.
void WindowInput::SetPaused(bool paused) {
  if (paused == paused_) return;
  // Only a game on show pauses; the loading scene has no game to stop yet.
  if (paused && !host_.sceneReady()) return;
  paused_ = paused;
  ShowPauseOverlay(paused);
  NotifyShown();
}

// Keyboard and stick are written as separate sources of one axis. A pause sends zeros but leaves
// the stored state alone, so a key still held on resuming counts again.
void WindowInput::Update() {
  rt::Vec2 keys(0.0f);
  const auto any = [this](int d) { return held_[static_cast<size_t>(d)] || held_[static_cast<size_t>(4 + d)]; };
  // Opposite directions cancel: left and right together give 0.
  keys.x = (any(kRight) ? 1.0f : 0.0f) - (any(kLeft) ? 1.0f : 0.0f);
  keys.y = (any(kUp) ? 1.0f : 0.0f) - (any(kDown) ? 1.0f : 0.0f);
  // Right and up give (1, 1), of length 1.41; scaled it is about (0.71, 0.71), of length 1.
  if (keys.x != 0.0f && keys.y != 0.0f) keys *= 1.0f / std::sqrt(2.0f);  // no faster on the diagonal
  services::input::SetAxis(host_.runtime(), "Movement", services::input::Source::Keyboard, paused_ ? rt::Vec2(0.0f) : keys);

  rt::Vec2 stick = stick_;
  // With a dead zone of 0.2, a push of 0.6 becomes (0.6 - 0.2) / 0.8 = 0.5 in the same direction,
  // and anything past 1 is capped at 1. Short pushes are cut off first, which also avoids dividing
  // by a zero length.
  const float length = glm::length(stick);
  // Rescaled past the dead zone, so that a light push still creeps.
  stick = length < kStickDeadZone ? rt::Vec2(0.0f)
                                  : stick / length * std::min(1.0f, (length - kStickDeadZone) / (1.0f - kStickDeadZone));
  services::input::SetAxis(host_.runtime(), "Movement", services::input::Source::Gamepad, paused_ ? rt::Vec2(0.0f) : stick);

  uikit::EventSystem* ui = uikit::EventSystem::Find(host_.runtime());
  const bool editing = ui && ui->isEditingText();
  // The window is told only when editing starts or stops, not on every call.
  if (editing != textInput_ && window_) window_->SetTextInput(editing);
  textInput_ = editing;
}

// Runs the button's own click listeners, as a tap would. False means it was null, hidden or
// disabled, which lets callers try another button or a fallback.
bool WindowInput::Press(uikit::Button* button) {
  if (!Shown(button) || !button->interactable) return false;
  button->onClick.Invoke();
  return true;
}

// Closes at most one panel per call and returns whether one was open.
bool WindowInput::ClosePanel() {
  const game::GameScene& scene = host_.scene();
  game::UIController* ui = scene.ui;
  if (!ui) return false;
  const game::BuiltInterface* controls = scene.interface.get();
  // Topmost first: the card pop-up opens over the others.
  if (ui->cardInfoPanel && ui->cardInfoPanel->gameObject().activeInHierarchy()) {
    // The button is preferred so that its listeners run; closing directly is the fallback when it
    // cannot be pressed.
    if (!controls || !Press(controls->cardInfoButton)) ui->CloseCardInfo();
    return true;
  }
  // Holds a reference to the controller's own handle, so a Panel must not outlive this call.
  struct Panel {
    const rt::Ref<rt::GameObject>& panel;
    uikit::Button* close;
  };
  const Panel panels[] = {
      {ui->settingsPanel, controls ? controls->settingsCloseButton : nullptr},
      {ui->collectionPanel, controls ? controls->collectionCloseButton : nullptr},
      {ui->gameModesPanel, controls ? controls->gameModesCloseButton : nullptr},
  };
  for (const Panel& p : panels) {
    if (!Shown(p.panel)) continue;
    if (!Press(p.close)) p.panel->SetActive(false);
    return true;
  }
  return false;
}

// Presses the first button in the list that is shown and enabled, so a pop-up or result button
// wins over the fight button.
bool WindowInput::PressMainButton() {
  const game::BuiltInterface* c = host_.scene().interface.get();
  if (!c) return false;
  for (uikit::Button* b : {c->cardInfoButton, c->claimButton, c->nextLevelButton, c->replayButton})
    if (Press(b)) return true;
  game::UIController* ui = host_.scene().ui;
  // The fight button sits under the panels; with one open, A does nothing.
  if (ui && (Shown(ui->settingsPanel) || Shown(ui->collectionPanel) || Shown(ui->gameModesPanel))) return false;
  return Press(c->fightButton);
}

void WindowInput::ShowPauseOverlay(bool show) {
  // Built on the first pause and only shown or hidden after that; a hide before any pause builds
  // nothing.
  if (!overlay_ && show) {
    rt::Runtime& runtime = host_.runtime();
    uikit::Canvas& canvas = uikit::CreateCanvas(runtime, "PauseOverlay");
    canvas.sortingOrder = 100;  // over the whole interface
    uikit::RectTransform& root = *uikit::RectOf(canvas.gameObject());
    uikit::RectTransform& dim = uikit::CreateElement(root, "Dim");
    dim.Stretch();
    auto& image = dim.gameObject().AddComponent<uikit::Image>();
    image.color = uikit::Color{0.04f, 0.05f, 0.12f, 0.72f};
    // A press anywhere resumes, as on a phone.
    auto& resume = dim.gameObject().AddComponent<uikit::Button>();
    // Goes through SetPaused rather than just hiding the overlay, so the flag and the SDK layer
    // follow as well.
    resume.onClick.AddListener([this] { SetPaused(false); });
    uikit::RectTransform& title = uikit::CreateElement(root, "Paused");
    // Both texts are anchored to the middle of the screen and offset from there, the title up by
    // 80 and the hint down by 60.
    title.SetAnchors(uikit::Vec2(0.5f), uikit::Vec2(0.5f));
    title.SetSize(uikit::Vec2(900.0f, 160.0f));
    title.SetAnchoredPosition(uikit::Vec2(0.0f, 80.0f));
    auto& text = title.gameObject().AddComponent<uikit::Text>();
    text.text = "PAUSED";
    text.fontSize = 120.0f;
    text.alignment = uikit::TextAnchor::MiddleCenter;
    uikit::RectTransform& hint = uikit::CreateElement(root, "Hint");
    hint.SetAnchors(uikit::Vec2(0.5f), uikit::Vec2(0.5f));
    hint.SetSize(uikit::Vec2(900.0f, 100.0f));
    hint.SetAnchoredPosition(uikit::Vec2(0.0f, -60.0f));
    auto& hintText = hint.gameObject().AddComponent<uikit::Text>();
    hintText.text = "Tap or press Esc to play";
    hintText.fontSize = 52.0f;
    hintText.alignment = uikit::TextAnchor::MiddleCenter;
    hintText.color = uikit::Color{0.85f, 0.88f, 0.95f, 1.0f};
    overlay_ = rt::Ref<rt::GameObject>(canvas.gameObject());
  }
  if (overlay_) overlay_->SetActive(show);
}

}  // namespace app
