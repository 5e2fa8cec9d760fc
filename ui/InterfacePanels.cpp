// Settings (sound and vibration switches), the game modes and the debug
// controls.
#include <string>

#include "board/MergeGrid.h"
#include "core/LevelController.h"
#include "core/Content.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Element.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "ui/FpsCounter.h"
#include "ui/SwitchToggle.h"
#include "ui/UIController.h"
#include "ui/internal/Sections.h"
#include "ui/internal/Widgets.h"

namespace game::ui {
namespace {
constexpr Vec2 kTopRight(1.0f, 1.0f);

// A closing cross at the window's top right that hides `panel`.
uikit::Button& CloseButton(uikit::RectTransform& window, std::string name, rt::GameObject& panel) {
  // The listener tests the Ref before using it, so a tap with an empty one does nothing.
  rt::Ref<rt::GameObject> target(&panel);
  return IconButton(window, std::move(name), look::kClose, Vec2(-10.0f, -10.0f), kRoundButtonSize, look::kRed,
                    [target] { if (target) target->SetActive(false); }, kTopRight);
}

// An on/off switch: a grey track, a green track shown while on, and a handle
// that slides from the left (off) to the right (on).
uikit::Toggle& Switch(uikit::RectTransform& parent, std::string name, Vec2 pos, std::function<void()> onChange) {
  uikit::RectTransform& track = Element(parent, name, pos, Vec2(220.0f, 104.0f));
  PillPicture(track, look::kGrey);
  uikit::RectTransform& onTrack = Fill(track, name + "On");
  uikit::Image& onImage = PillPicture(onTrack, look::kGreen, false);
  // The handle starts at the off end. Its left edge is at -58 - 46 = -104, which leaves 6 inside
  // the track's edge at -110, the same gap as above and below it (104 - 92 = 12, halved).
  uikit::RectTransform& handle = Element(track, name + "Handle", Vec2(-58.0f, 0.0f), Vec2(92.0f));
  Picture(handle, look::kJoystickKnob, look::kWhite, false);
  auto& toggle = track.gameObject().AddComponent<uikit::Toggle>();
  toggle.graphic = &onImage;
  onImage.SetEnabled(false);
  // The new value is dropped: onChange takes no argument, so the callback has to find out the
  // state itself.
  toggle.onValueChanged.AddListener([onChange](bool) { onChange(); });
  auto& sw = track.gameObject().AddComponent<SwitchToggle>();
  sw.handleRectTransform = &handle;
  sw.activeSprite = look::kRoundButton;
  sw.unactiveSprite = look::kJoystickKnob;
  return toggle;
}
}  // namespace

// Builds the settings pop-up hidden and gives the controller its panel and both toggles. Window,
// rows and close button hang from the backdrop, so switching the backdrop shows or hides all of
// them together.
void BuildSettings(BuildContext& c) {
  rt::Ref<UIController> ui(&c.controller);
  uikit::RectTransform& panel = Backdrop(c.root, "SettingsPanel");
  panel.gameObject().SetActive(false);
  c.controller.settingsPanel = &panel.gameObject();
  uikit::RectTransform& window = Window(panel, "SettingsWindow", Vec2(0.0f, 60.0f), Vec2(860.0f, 720.0f), "SETTINGS");
  // Both rows share this builder. y is the row's centre within the window: rows 150 high at 80 and
  // -110 leave a gap of 190 - 150 = 40.
  const auto row = [&](const char* name, const char* text, float y) {
    uikit::RectTransform& r = Element(window, name, Vec2(0.0f, y), Vec2(740.0f, 150.0f));
    PanelPicture(r, uikit::Color(0.92f, 0.93f, 0.97f, 1.0f), 32.0f, false);
    LabelAt(r, std::string(name) + "Label", text, Vec2(40.0f, 0.0f), Vec2(400.0f, 100.0f), 56.0f, look::kInk,
            uikit::TextAnchor::MiddleLeft, Vec2(0.0f, 0.5f))
        .rectTransform()
        ->SetPivot(Vec2(0.0f, 0.5f));
    // A pointer, because a lambda with a deduced return type would return the element by value,
    // not by reference.
    return &r;
  };
  uikit::RectTransform& sound = *row("SoundRow", "Sound", 80.0f);
  uikit::RectTransform& vibration = *row("VibrationRow", "Vibration", -110.0f);
  // The switch ends at 230 + 110 = 340, 30 short of the row's edge at 370, and starts at 120,
  // clear of the label, which stops at 440 - 370 = 70.
  uikit::Toggle& soundToggle = Switch(sound, "SoundToggle", Vec2(230.0f, 0.0f), [ui] { if (ui) ui->OnSwitchSound(); });
  uikit::Toggle& vibrationToggle =
      Switch(vibration, "VibrationToggle", Vec2(230.0f, 0.0f), [ui] { if (ui) ui->OnSwitchVibration(); });
  c.controller.soundToggle = &soundToggle;
  c.controller.vibrationToggle = &vibrationToggle;
  c.out.soundToggle = &soundToggle;
  c.out.vibrationToggle = &vibrationToggle;
  c.out.settingsCloseButton = &CloseButton(window, "SettingsClose", panel.gameObject());
}

// The mode card is made of pictures and labels with no listener, so a tap on it chooses nothing;
// the controller is given just the panel to open.
void BuildGameModes(BuildContext& c) {
  uikit::RectTransform& panel = Backdrop(c.root, "GameModesPanel");
  panel.gameObject().SetActive(false);
  c.controller.gameModesPanel = &panel.gameObject();
  uikit::RectTransform& window = Window(panel, "GameModesWindow", Vec2(0.0f, 60.0f), Vec2(860.0f, 640.0f), "GAME MODES");
  // The one mode there is, shown as chosen, with what it asks of the player:
  // a panel with a single choice must at least say what that choice is.
  uikit::RectTransform& mode = Element(window, "AbsorptionMode", Vec2(0.0f, -20.0f), Vec2(760.0f, 300.0f));
  PanelPicture(mode, look::kYellow, 40.0f, false);
  // Icon, name and check share one line with gaps of 10: -350 to -210, -200 to 220 and 230 to 340,
  // within the card's half width of 380.
  PictureAt(mode, "AbsorptionIcon", look::kStar, Vec2(-280.0f, 40.0f), Vec2(140.0f), look::kWhite);
  LabelAt(mode, "AbsorptionLabel", "Absorption", Vec2(10.0f, 40.0f), Vec2(420.0f, 110.0f), 66.0f, look::kWhite);
  PictureAt(mode, "AbsorptionChosen", look::kCheck, Vec2(285.0f, 40.0f), Vec2(110.0f), look::kGreen);
  LabelAt(mode, "AbsorptionHelp", "Hunt every squad before the ring closes", Vec2(0.0f, -80.0f),
          Vec2(720.0f, 80.0f), 38.0f, look::kInk);
  LabelAt(window, "GameModesMore", "More modes are on their way", Vec2(0.0f, -235.0f), Vec2(760.0f, 70.0f), 38.0f,
          look::kMuted);
  c.out.gameModesCloseButton = &CloseButton(window, "GameModesClose", panel.gameObject());
}

// Needs BuildLobby to have run, since it dereferences the controller's lobbyPanel to hang the
// controls there. The panel and the readout are built inactive, and both go into debugPanels at
// the end.
void BuildDebug(BuildContext& c) {
  rt::Ref<UIController> ui(&c.controller);
  // The controls sit on the lobby's left edge, between the top panel and the board.
  uikit::RectTransform& lobby = *uikit::RectOf(*c.controller.lobbyPanel);
  // Anchor and pivot are both the top left corner. The top panel ends 330 - 40 = 290 below the
  // lobby's top edge, so starting at 330 leaves a gap of 40.
  uikit::RectTransform& panel = Element(lobby, "DebugPanel", Vec2(20.0f, -330.0f), Vec2(300.0f, 420.0f),
                                        Vec2(0.0f, 1.0f), Vec2(0.0f, 1.0f));
  panel.gameObject().SetActive(false);
  PanelPicture(panel, uikit::Color(0.0f, 0.0f, 0.0f, 0.55f), 28.0f);
  LabelAt(panel, "DebugTitle", "DEBUG", Vec2(0.0f, 175.0f), Vec2(280.0f, 50.0f), 36.0f, look::kYellow);

  uikit::RectTransform& fieldRect = Element(panel, "DebugMoneyField", Vec2(-45.0f, 105.0f), Vec2(190.0f, 70.0f));
  PanelPicture(fieldRect, look::kWhite, 20.0f);
  auto& field = fieldRect.gameObject().AddComponent<uikit::InputField>();
  field.contentType = uikit::InputField::ContentType::IntegerNumber;
  field.characterLimit = 11;
  uikit::Text& fieldText = Label(Fill(fieldRect, "DebugMoneyText"), "", 38.0f, look::kInk);
  uikit::Text& placeholder = Label(Fill(fieldRect, "DebugMoneyPlaceholder"), "coins", 34.0f, look::kMuted);
  field.textComponent = &fieldText;
  field.placeholder = &placeholder;
  c.controller.debugMoneyInputField = &field;
  c.out.debugMoneyField = &field;
  c.out.debugSetMoneyButton = &PillButton(panel, "DebugSetMoney", "SET", Vec2(100.0f, 105.0f), Vec2(90.0f, 70.0f),
                                          look::kGreen, [ui] { if (ui) ui->SetMoney(); });

  uikit::RectTransform& dropRect = Element(panel, "DebugPlatform", Vec2(0.0f, 15.0f), Vec2(270.0f, 70.0f));
  PanelPicture(dropRect, look::kWhite, 20.0f);
  auto& dropdown = dropRect.gameObject().AddComponent<uikit::Dropdown>();
  // An option's place in this list is its value, so 1 below means Underground. Reordering the list
  // changes what the number selects.
  dropdown.options = {"None", "Underground", "Scale"};
  dropdown.itemHeight = 70.0f;
  dropdown.itemFontSize = 34.0f;
  dropdown.captionText = &Label(Fill(dropRect, "DebugPlatformCaption"), "", 34.0f, look::kInk);
  // The controller chooses 1 on its first frame; the list shows the same.
  dropdown.SetValueWithoutNotify(1);
  // Comes after the options and caption are set, because it writes the selected option's text into
  // that caption.
  dropdown.RefreshShownValue();
  // Added after the starting value is set, so filling in the list can't call the controller.
  dropdown.onValueChanged.AddListener([ui](int) { if (ui) ui->ChangePlatformState(); });
  c.controller.platformStateDropdown = &dropdown;
  c.out.debugPlatformDropdown = &dropdown;

  // The level controller is looked up at each tap instead of being kept, and the tap does nothing
  // if there is none. The runtime is captured by reference, so it has to outlive these buttons.
  c.out.debugPrevLevelButton = &PillButton(panel, "DebugPrevLevel", "PREV", Vec2(-68.0f, -75.0f), Vec2(130.0f, 70.0f),
                                           look::kBlue, [&runtime = c.runtime] { if (auto* lc = LevelController::Find(runtime)) lc->PrevLevel(); });
  c.out.debugNextLevelButton = &PillButton(panel, "DebugNextLevel", "NEXT", Vec2(68.0f, -75.0f), Vec2(130.0f, 70.0f),
                                           look::kBlue, [&runtime = c.runtime] { if (auto* lc = LevelController::Find(runtime)) lc->NextLevel(); });
  c.out.debugClearBoardButton = &PillButton(panel, "DebugClearBoard", "CLEAR BOARD", Vec2(0.0f, -160.0f),
                                            Vec2(270.0f, 70.0f), look::kRed,
                                            [&runtime = c.runtime] { if (auto* grid = MergeGrid::Find(runtime)) grid->ClearGrid(); });

  // The frame-rate readout stays on screen in battle too.
  uikit::RectTransform& fpsRect = Element(c.root, "DebugFps", Vec2(-20.0f, 20.0f), Vec2(260.0f, 56.0f),
                                          Vec2(1.0f, 0.0f), Vec2(1.0f, 0.0f));
  fpsRect.gameObject().SetActive(false);
  Label(fpsRect, "FPS :", 36.0f, look::kYellow, uikit::TextAnchor::MiddleRight);
  fpsRect.gameObject().AddComponent<FpsCounter>().updateTime = 0.5f;

  // The readout hangs from the root, outside the lobby's panel, so it needs its own entry to be
  // switched along with the controls.
  c.controller.debugPanels = {&panel.gameObject(), &fpsRect.gameObject()};
}

}  // namespace game::ui
