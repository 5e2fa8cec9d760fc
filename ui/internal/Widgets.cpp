/*
 * Builds the interface's controls in layers: Element and Fill create and place a rectangle,
 * Picture and Label add a component to it, and the larger helpers combine these into pills,
 * buttons, badges and windows. Each helper returns a reference to what it made, so the caller can
 * go on adjusting it or hang children under it. Stretchable pictures go through Sliced, which
 * takes its scale from the rectangle's height or a wanted corner size, so a rectangle needs its
 * size before it gets such a picture.
 */
#include "ui/internal/Widgets.h"

#include <algorithm>
#include <utility>

#include "core/GameSounds.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Element.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace game::look {

// The name is used whole, level included: TankLVL1 gives unit_TankLVL1.
std::string UnitPortrait(const std::string& entityName) { return "unit_" + entityName; }

}  // namespace game::look

namespace game::ui {
namespace {
// Slicing of the art's stretchable pictures, as drawn: picture size and the
// border in pixels (left, bottom, right, top).
struct Slice {
  Vec2 size;
  uikit::Vec4 border;
};
constexpr Slice kPanelSlice{{128.0f, 128.0f}, {40.0f, 40.0f, 40.0f, 40.0f}};
constexpr Slice kPillSlice{{256.0f, 112.0f}, {56.0f, 52.0f, 56.0f, 52.0f}};
constexpr Slice kBarSlice{{64.0f, 40.0f}, {16.0f, 16.0f, 16.0f, 16.0f}};

void Sliced(uikit::Image& img, const Slice& s, float scale) {
  img.type = uikit::Image::Type::Sliced;
  // The drawn border follows the scale, while uvBorder is a share of the picture and does not. A
  // panel with corner 48 has scale 48 / 40 = 1.2 and a border of 48, yet its uvBorder stays 40 /
  // 128 = 0.3125.
  img.border = s.border * scale;
  img.uvBorder = uikit::Vec4(s.border.x / s.size.x, s.border.y / s.size.y, s.border.z / s.size.x, s.border.w / s.size.y);
}
}  // namespace

uikit::RectTransform& Element(uikit::RectTransform& parent, std::string name, Vec2 pos, Vec2 size, Vec2 anchor,
                              Vec2 pivot) {
  uikit::RectTransform& r = uikit::CreateElement(parent, std::move(name));
  // Both anchors sit on one point, so the size delta is the element's real size and does not
  // follow the parent's.
  r.SetAnchors(anchor, anchor);
  r.SetPivot(pivot);
  r.SetSizeDelta(size);
  r.SetAnchoredPosition(pos);
  return r;
}

uikit::RectTransform& Fill(uikit::RectTransform& parent, std::string name) {
  uikit::RectTransform& r = uikit::CreateElement(parent, std::move(name));
  r.Stretch();
  return r;
}

uikit::Image& Picture(uikit::RectTransform& r, const std::string& sprite, uikit::Color color, bool catches) {
  auto& img = r.gameObject().AddComponent<uikit::Image>();
  img.sprite = sprite;
  img.color = color;
  // Decoration laid over a control should pass false here, or it takes the pointer in the
  // control's place.
  img.raycastTarget = catches;
  return img;
}

uikit::RectTransform& PictureAt(uikit::RectTransform& parent, std::string name, const std::string& sprite, Vec2 pos,
                                Vec2 size, uikit::Color color, bool catches, Vec2 anchor) {
  uikit::RectTransform& r = Element(parent, std::move(name), pos, size, anchor);
  Picture(r, sprite, color, catches);
  return r;
}

uikit::Image& PanelPicture(uikit::RectTransform& r, uikit::Color color, float corner, bool catches) {
  uikit::Image& img = Picture(r, look::kPanel, color, catches);
  Sliced(img, kPanelSlice, corner / kPanelSlice.border.x);
  return img;
}

uikit::Image& PillPicture(uikit::RectTransform& r, uikit::Color color, bool catches) {
  // The scale is fixed at this moment from the current height: 56 high gives 0.5 and ends 28 wide,
  // half the height. A later change of height would need new slicing, a change of width does not.
  // The minimum of 1 keeps the border above zero for a flat rectangle.
  uikit::Image& img = Picture(r, look::kPillButton, color, catches);
  // Ends as round as the pill is high.
  Sliced(img, kPillSlice, std::max(r.rect().height(), 1.0f) / kPillSlice.size.y);
  return img;
}

uikit::Image& BarCellPicture(uikit::RectTransform& r, const std::string& sprite) {
  uikit::Image& img = Picture(r, sprite, look::kWhite, false);
  Sliced(img, kBarSlice, std::max(r.rect().height(), 1.0f) / kBarSlice.size.y);
  return img;
}

uikit::Text& Label(uikit::RectTransform& r, const std::string& text, float size, uikit::Color color,
                   uikit::TextAnchor align) {
  auto& t = r.gameObject().AddComponent<uikit::Text>();
  t.text = text;
  t.fontSize = size;
  t.color = color;
  t.alignment = align;
  // Kept on one line, which is also what FitCaption's width relies on.
  t.wrap = false;
  // Only light text gets the shadow: red, green and blue must each be above 0.8.
  if (color.r > 0.8f && color.g > 0.8f && color.b > 0.8f) t.shadowColor = look::kTextShadow;
  return t;
}

uikit::Text& LabelAt(uikit::RectTransform& parent, std::string name, const std::string& text, Vec2 pos, Vec2 box,
                     float size, uikit::Color color, uikit::TextAnchor align, Vec2 anchor) {
  return Label(Element(parent, std::move(name), pos, box, anchor), text, size, color, align);
}

uikit::Text& Caption(uikit::RectTransform& parent, std::string name, const std::string& text, Vec2 pos, Vec2 anchor,
                     uikit::Color color, float fontSize, float height) {
  // The width is a placeholder that FitCaption replaces below; the height is final. The name is
  // copied rather than moved because the text element needs it again.
  uikit::RectTransform& pill = Element(parent, name, pos, Vec2(height * 2.0f, height), anchor);
  PillPicture(pill, color, false);
  uikit::Text& label = Label(Fill(pill, name + "Text"), text, fontSize, look::kWhite);
  label.outlineColor = look::kOutline;
  FitCaption(label, text);
  return label;
}

// Call this instead of setting the text directly, so that the pill grows or shrinks with it. The
// label must be a direct child of the pill; without a parent rectangle only the text changes.
void FitCaption(uikit::Text& label, const std::string& text) {
  label.text = text;
  const rt::Transform* up = label.transform().parent();  // the pill
  uikit::RectTransform* pill = up ? uikit::RectOf(up->gameObject()) : nullptr;
  if (!pill) return;
  // Room for the pill's round ends on either side of the text.
  const float height = pill->sizeDelta().y;
  // At height 50, a text 200 wide gives 200 + 60 = 260, while one 20 wide gives 80 and is raised
  // to the minimum of 100.
  const float width = std::max(label.preferredWidth() + height * 1.2f, height * 2.0f);
  pill->SetSizeDelta(Vec2(width, height));
}

uikit::Button& PillButton(uikit::RectTransform& parent, std::string name, const std::string& text, Vec2 pos, Vec2 size,
                          uikit::Color color, std::function<void()> onClick, Vec2 anchor) {
  uikit::RectTransform& r = Element(parent, name, pos, size, anchor);
  PillPicture(r, color);
  auto& b = r.gameObject().AddComponent<uikit::Button>();
  b.onClick.AddListener([&runtime = b.runtime()] { PlaySfx(runtime, Sfx::Click); });
  // An empty function is left out, since calling one would throw; the button then only clicks.
  if (onClick) b.onClick.AddListener(std::move(onClick));
  if (!text.empty()) Label(Fill(r, name + "Label"), text, size.y * 0.42f, look::kWhite);
  return b;
}

uikit::Button& IconButton(uikit::RectTransform& parent, std::string name, const std::string& icon, Vec2 pos, float size,
                          uikit::Color color, std::function<void()> onClick, Vec2 anchor) {
  uikit::RectTransform& r = Element(parent, name, pos, Vec2(size), anchor);
  Picture(r, look::kRoundButton, color);
  auto& b = r.gameObject().AddComponent<uikit::Button>();
  b.onClick.AddListener([&runtime = b.runtime()] { PlaySfx(runtime, Sfx::Click); });
  if (onClick) b.onClick.AddListener(std::move(onClick));
  // For size 100 the icon is 58 wide and sits 3 above the middle.
  PictureAt(r, name + "Icon", icon, Vec2(0.0f, size * 0.03f), Vec2(size * 0.58f), look::kWhite);
  return b;
}

uikit::RectTransform& Badge(uikit::RectTransform& parent, std::string name, const std::string& text, float size,
                            uikit::Text** label) {
  // Anchored to the parent's top right corner and moved inwards by 15 percent of its size, so 6
  // left and 6 down for size 40.
  uikit::RectTransform& r = Element(parent, name, Vec2(-size * 0.15f), Vec2(size), Vec2(1.0f));
  Picture(r, look::kBadge, look::kWhite, false);
  uikit::Text& t = Label(Fill(r, name + "Text"), text, size * 0.55f, look::kWhite);
  if (label) *label = &t;
  return r;
}

uikit::RectTransform& Backdrop(uikit::RectTransform& parent, std::string name) {
  uikit::RectTransform& r = Fill(parent, std::move(name));
  // Catches the pointer over the whole parent, so that controls behind it are not pressed.
  Picture(r, std::string(), look::kDim, true);
  return r;
}

uikit::RectTransform& Window(uikit::RectTransform& parent, std::string name, Vec2 pos, Vec2 size,
                             const std::string& title) {
  uikit::RectTransform& w = Element(parent, name, pos, size);
  PanelPicture(w, look::kWindow, 48.0f);
  // Hangs from the window's top edge, 10 below it and 30 in from either side: a window 800 wide
  // has a header of 740.
  uikit::RectTransform& head = Element(w, name + "Header", Vec2(0.0f, -10.0f), Vec2(size.x - 60.0f, 130.0f),
                                       Vec2(0.5f, 1.0f), Vec2(0.5f, 1.0f));
  PanelPicture(head, look::kHeader, 36.0f, false);
  Label(head, title, 64.0f, look::kWhite);
  return w;
}

}  // namespace game::ui
