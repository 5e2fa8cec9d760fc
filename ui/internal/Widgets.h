#pragma once
// Building blocks of the game's interface: elements placed in canvas units,
// the sprites of art/Sprites with their slicing, and the palette.
#include <functional>
#include <string>

#include "platform/runtime/Math.h"
#include "platform/ui/Fwd.h"
#include "platform/ui/Types.h"

namespace game::look {

// Sprite names drawn by art/Sprites.
inline constexpr const char* kPanel = "panel";
inline constexpr const char* kRoundButton = "button_round";
inline constexpr const char* kPillButton = "button_pill";
inline constexpr const char* kCoin = "coin";
inline constexpr const char* kGem = "gem";
inline constexpr const char* kBadge = "badge";
inline constexpr const char* kCheck = "check";
inline constexpr const char* kClose = "close";
inline constexpr const char* kGear = "gear";
inline constexpr const char* kCards = "cards";
inline constexpr const char* kHand = "hand";
inline constexpr const char* kJoystickBase = "joystick_base";
inline constexpr const char* kJoystickKnob = "joystick_knob";
inline constexpr const char* kWheel = "wheel";
inline constexpr const char* kWheelPointer = "wheel_pointer";
inline constexpr const char* kWheelGlow = "wheel_glow";
inline constexpr const char* kBarEmpty = "bar_empty";
inline constexpr const char* kBarFilled = "bar_filled";
inline constexpr const char* kLock = "lock";
inline constexpr const char* kStar = "star";
inline constexpr const char* kBurst = "burst";
inline constexpr const char* kParticle = "particle";
inline constexpr const char* kShadow = "shadow";
inline constexpr const char* kEdgeGlow = "edge_glow";
// A unit's portrait (card and pop-up): "unit_" followed by the unit name.
std::string UnitPortrait(const std::string& entityName);

// Palette.
inline constexpr uikit::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr uikit::Color kDim{0.04f, 0.05f, 0.12f, 0.72f};
inline constexpr uikit::Color kResultBackdrop{0.09f, 0.11f, 0.22f, 0.97f};
inline constexpr uikit::Color kWindow{0.97f, 0.97f, 1.0f, 1.0f};
inline constexpr uikit::Color kHeader{0.20f, 0.27f, 0.58f, 1.0f};
inline constexpr uikit::Color kInk{0.17f, 0.20f, 0.32f, 1.0f};
inline constexpr uikit::Color kMuted{0.45f, 0.48f, 0.58f, 1.0f};
inline constexpr uikit::Color kGreen{0.33f, 0.80f, 0.38f, 1.0f};
inline constexpr uikit::Color kYellow{1.0f, 0.76f, 0.18f, 1.0f};
inline constexpr uikit::Color kOrange{0.98f, 0.55f, 0.20f, 1.0f};
inline constexpr uikit::Color kBlue{0.30f, 0.58f, 0.98f, 1.0f};
inline constexpr uikit::Color kRed{0.92f, 0.28f, 0.27f, 1.0f};
inline constexpr uikit::Color kGrey{0.58f, 0.60f, 0.66f, 1.0f};
// Opaque: the board's scene must not show through the top panel and pills.
inline constexpr uikit::Color kTopBar{0.10f, 0.13f, 0.27f, 1.0f};
inline constexpr uikit::Color kTextShadow{0.0f, 0.0f, 0.0f, 0.45f};
inline constexpr uikit::Color kCaption{0.06f, 0.08f, 0.18f, 0.86f};
inline constexpr uikit::Color kOutline{0.05f, 0.06f, 0.12f, 0.8f};
inline constexpr uikit::Color kTank{0.90f, 0.52f, 0.22f, 1.0f};
inline constexpr uikit::Color kHelicopter{0.30f, 0.62f, 0.95f, 1.0f};

}  // namespace game::look

namespace game::ui {

using uikit::Vec2;

// Round buttons: 68 pixels on a 540-wide screen (a fingertip is about 60), at
// least 24 canvas units (12 such pixels) clear of the screen's edge.
inline constexpr float kRoundButtonSize = 136.0f;
inline constexpr float kEdgeMargin = 24.0f;

// A child element of `size` whose pivot sits at `pos`, measured from the point
// of the parent given by `anchor` (0..1 on each axis; the centre by default).
uikit::RectTransform& Element(uikit::RectTransform& parent, std::string name, Vec2 pos, Vec2 size,
                              Vec2 anchor = Vec2(0.5f), Vec2 pivot = Vec2(0.5f));
// A child that fills its parent.
uikit::RectTransform& Fill(uikit::RectTransform& parent, std::string name);

// Pictures. `catches` says whether presses stop at the picture.
uikit::Image& Picture(uikit::RectTransform& r, const std::string& sprite, uikit::Color color, bool catches = true);
uikit::RectTransform& PictureAt(uikit::RectTransform& parent, std::string name, const std::string& sprite, Vec2 pos,
                                Vec2 size, uikit::Color color, bool catches = false, Vec2 anchor = Vec2(0.5f));
// The rounded panel and the pill, sliced so that their corners stay round at any size.
uikit::Image& PanelPicture(uikit::RectTransform& r, uikit::Color color, float corner = 40.0f, bool catches = true);
uikit::Image& PillPicture(uikit::RectTransform& r, uikit::Color color, bool catches = true);
uikit::Image& BarCellPicture(uikit::RectTransform& r, const std::string& sprite);

// A label filling `r` (or placed as a child).
uikit::Text& Label(uikit::RectTransform& r, const std::string& text, float size, uikit::Color color,
                   uikit::TextAnchor align = uikit::TextAnchor::MiddleCenter);
uikit::Text& LabelAt(uikit::RectTransform& parent, std::string name, const std::string& text, Vec2 pos, Vec2 box,
                     float size, uikit::Color color, uikit::TextAnchor align = uikit::TextAnchor::MiddleCenter,
                     Vec2 anchor = Vec2(0.5f));

// One line of help on a dark pill (the tutorial's and the battle's hints); it
// takes no presses, so the board and the stick work through it. FitCaption
// sets the line and sizes the pill to it.
uikit::Text& Caption(uikit::RectTransform& parent, std::string name, const std::string& text, Vec2 pos,
                     Vec2 anchor = Vec2(0.5f), uikit::Color color = look::kCaption, float fontSize = 50.0f,
                     float height = 104.0f);
void FitCaption(uikit::Text& label, const std::string& text);

// A pill button with a label; the click calls `onClick`.
uikit::Button& PillButton(uikit::RectTransform& parent, std::string name, const std::string& text, Vec2 pos, Vec2 size,
                          uikit::Color color, std::function<void()> onClick, Vec2 anchor = Vec2(0.5f));
// A round button with an icon.
uikit::Button& IconButton(uikit::RectTransform& parent, std::string name, const std::string& icon, Vec2 pos, float size,
                          uikit::Color color, std::function<void()> onClick, Vec2 anchor = Vec2(0.5f));
// A red badge with a number or mark, at the top right of `parent`.
uikit::RectTransform& Badge(uikit::RectTransform& parent, std::string name, const std::string& text, float size,
                            uikit::Text** label = nullptr);

// A full-screen dimmed backdrop that takes every press, and a window on it.
uikit::RectTransform& Backdrop(uikit::RectTransform& parent, std::string name);
uikit::RectTransform& Window(uikit::RectTransform& parent, std::string name, Vec2 pos, Vec2 size,
                             const std::string& title);

}  // namespace game::ui
