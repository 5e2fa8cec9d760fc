/*
 * Keeps a chosen index into options and builds its list on demand as objects directly under the
 * canvas. Show creates a blocker and then the list, both fitted with parts that report clicks back
 * to OnListClick. Hide only deactivates them; they are destroyed by the next Show or with the
 * drop-down. Each change of value goes through Clamp and refreshes the caption.
 */
#include "platform/ui/Dropdown.h"

#include <algorithm>

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Element.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace uikit {
namespace {
// Sits on each option of an open list and on the blocker behind it.
class DropdownPart : public rt::Component, public IPointerClickHandler {
 public:
  DropdownPart(Dropdown& owner, int index) : owner_(&owner), index_(index) {}
  void OnPointerClick(const PointerEvent&) override {
    // The list is not a child of the drop-down, so the owner is checked before use.
    if (Dropdown* d = owner_.get()) d->OnListClick(index_);
  }

 private:
  rt::Ref<Dropdown> owner_;
  int index_;
};

// Searches from the object itself upwards, so the nearest canvas wins.
Canvas* CanvasAbove(rt::GameObject& o) {
  for (rt::Transform* t = &o.transform(); t; t = t->parent())
    if (auto* c = t->gameObject().GetComponent<Canvas>()) return c;
  return nullptr;
}
}  // namespace

int Dropdown::Clamp(int index) const {
  // Without this the upper bound would be -1, below the lower one, which std::clamp does not
  // allow. With three options, 7 becomes 2 and -1 becomes 0.
  if (options.empty()) return 0;
  return std::clamp(index, 0, static_cast<int>(options.size()) - 1);
}

void Dropdown::SetValueWithoutNotify(int index) {
  value_ = Clamp(index);
  RefreshShownValue();
}

void Dropdown::SetValue(int index) {
  // Clamped before the comparison: with three options and value 2, SetValue(9) is no change and
  // notifies nobody.
  index = Clamp(index);
  if (index == value_) return;
  SetValueWithoutNotify(index);
  onValueChanged.Invoke(value_);
}

void Dropdown::RefreshShownValue() {
  // The options may have become fewer since the value was set. Listeners are not told of a value
  // corrected here.
  value_ = Clamp(value_);
  if (Text* t = captionText.get())
    t->text = options.empty() ? std::string() : options[static_cast<size_t>(value_)];
}

bool Dropdown::isExpanded() const {
  const rt::GameObject* l = list_.get();
  // A closed list still exists but is inactive, so existence alone does not mean open.
  return l && l->activeSelf();
}

void Dropdown::OnPointerClick(const PointerEvent&) {
  if (!interactable || !isActiveAndEnabled()) return;
  if (isExpanded())
    Hide();
  else
    Show();
}

void Dropdown::OnListClick(int index) {
  // Closed first, so listeners run with the list already hidden. The blocker's -1 stops here and
  // leaves the value alone.
  Hide();
  if (index >= 0) SetValue(index);
}

void Dropdown::OnDisable() {
  Hide();
  Selectable::OnDisable();
}

void Dropdown::Show() {
  if (isExpanded() || options.empty()) return;
  DestroyList();  // the one hidden last time
  Canvas* canvas = CanvasAbove(gameObject());
  const RectTransform* own = RectOf(gameObject());
  if (!canvas || !own) return;
  RectTransform& root = canvas->rectTransform();

  // Behind the list and over everything else: a click there only closes it.
  RectTransform& blocker = CreateElement(root, "Blocker");
  // Created before the list, so the list is the later sibling: it draws on top and gets presses
  // first.
  blocker.Stretch();
  // The press cast passes over objects without a graphic, so the blocker needs an image although
  // it shows nothing.
  blocker.gameObject().AddComponent<Image>().color = kClear;
  blocker.gameObject().AddComponent<DropdownPart>(*this, -1);
  blocker_ = &blocker.gameObject();

  // The list hangs from the drop-down's bottom edge, as wide as it is.
  const auto corners = own->GetWorldCorners();
  // World space below a canvas is screen pixels; the list is placed in canvas units measured from
  // the centre.
  const Vec2 bottomLeft = canvas->ScreenToCanvas(Vec2(corners[0]));
  const Vec2 topLeft = canvas->ScreenToCanvas(Vec2(corners[1]));
  const Vec2 bottomRight = canvas->ScreenToCanvas(Vec2(corners[3]));
  const float width = glm::length(bottomRight - bottomLeft);
  const float height = itemHeight * static_cast<float>(options.size());
  // On a canvas 1920 high the bottom edge is at -960. Four items of 90 need 360, so a drop-down
  // whose bottom is at -700 would reach -1060 and opens upwards instead.
  const bool below = bottomLeft.y - height >= -canvas->size().y * 0.5f;

  RectTransform& list = CreateElement(root, "Dropdown List");
  // The pivot is the list corner touching the drop-down: top-left when hanging below, bottom-left
  // when standing above.
  list.SetPivot(below ? Vec2(0.0f, 1.0f) : Vec2(0.0f, 0.0f));
  list.SetSizeDelta(Vec2(width, height));
  list.SetAnchoredPosition(below ? bottomLeft : topLeft);
  Image& back = list.gameObject().AddComponent<Image>();
  back.sprite = listSprite;
  back.color = listColor;
  list_ = &list.gameObject();

  for (size_t i = 0; i < options.size(); ++i) {
    RectTransform& item = CreateElement(list, "Item " + std::to_string(i));
    // Anchored across the list's top edge, so a width delta of 0 means full width. Item 2 at
    // height 90 starts at -180.
    item.SetAnchors(Vec2(0.0f, 1.0f), Vec2(1.0f, 1.0f));
    item.SetPivot(Vec2(0.5f, 1.0f));
    item.SetSizeDelta(Vec2(0.0f, itemHeight));
    item.SetAnchoredPosition(Vec2(0.0f, -itemHeight * static_cast<float>(i)));
    Image& img = item.gameObject().AddComponent<Image>();
    img.sprite = itemSprite;
    img.color = static_cast<int>(i) == value_ ? selectedItemColor : itemColor;
    // A press on the label finds this handler by searching upwards from the hit object.
    item.gameObject().AddComponent<DropdownPart>(*this, static_cast<int>(i));

    RectTransform& label = CreateElement(item, "Label");
    label.Stretch();
    label.SetSizeDelta(Vec2(-40.0f, 0.0f));  // a margin on both sides
    Text& t = label.gameObject().AddComponent<Text>();
    t.text = options[i];
    t.fontSize = itemFontSize;
    t.color = itemTextColor;
    t.alignment = TextAnchor::MiddleLeft;
    t.wrap = false;
  }
}

void Dropdown::Hide() {
  // Hidden, not destroyed: the click that closes the list is still running on
  // it, and outside a frame a destroyed object is freed at once. The next Show
  // builds a fresh one.
  if (rt::GameObject* l = list_.get()) l->SetActive(false);
  if (rt::GameObject* b = blocker_.get()) b->SetActive(false);
}

void Dropdown::DestroyList() {
  if (rt::GameObject* l = list_.get()) runtime().Destroy(*l);
  if (rt::GameObject* b = blocker_.get()) runtime().Destroy(*b);
  list_.reset();
  blocker_.reset();
}

// The list and blocker hang under the canvas, so they would outlive the drop-down if not destroyed
// here.
void Dropdown::OnDestroy() { DestroyList(); }

}  // namespace uikit
