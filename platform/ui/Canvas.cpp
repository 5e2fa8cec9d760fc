#include "platform/ui/Canvas.h"

#include <algorithm>

#include "platform/runtime/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace uikit {
namespace {
// Canvases active and enabled, in the order they became so.
std::vector<Canvas*>& Enabled() {
  static std::vector<Canvas*> list;
  return list;
}
void Forget(Canvas* c) { std::erase(Enabled(), c); }
}  // namespace

Canvas::~Canvas() { Forget(this); }

void Canvas::Awake() {
  // What changes below a canvas counts as a change of the interface (the hover cast is kept until one).
  transform().MarkInterface();
  if (!gameObject().GetComponent<RectTransform>()) gameObject().AddComponent<RectTransform>();
  // A canvas made after the window reported its size starts with that size.
  for (Canvas* other : Enabled())
    if (other != this && &other->runtime() == &runtime()) {
      screen_ = other->screen_;
      break;
    }
  Apply();
}

void Canvas::OnEnable() {
  Forget(this);
  Enabled().push_back(this);
}
void Canvas::OnDisable() { Forget(this); }
void Canvas::OnDestroy() { Forget(this); }

RectTransform& Canvas::rectTransform() const { return *gameObject().GetComponent<RectTransform>(); }

void Canvas::SetScreenSize(Vec2 pixels) {
  pixels = glm::max(pixels, Vec2(1.0f));
  if (pixels == screen_) return;
  screen_ = pixels;
  Apply();
}

void Canvas::Apply() {
  scale_ = std::min(screen_.x / reference_.x, screen_.y / reference_.y);
  RectTransform* rt = gameObject().GetComponent<RectTransform>();
  if (!rt) return;  // before Awake; Awake applies again
  transform().SetLocalScale(Vec3(scale_, scale_, 1.0f));
  rt->SetAnchors(Vec2(0.0f), Vec2(0.0f));
  rt->SetPivot(Vec2(0.5f));
  rt->SetSizeDelta(size());
  // A root canvas has no parent rectangle, so this is its local position.
  rt->SetAnchoredPosition(screen_ * 0.5f);
}

Vec2 Canvas::CanvasToScreen(Vec2 canvas) const { return canvas * scale_ + screen_ * 0.5f; }

void Canvas::Active(const rt::Runtime& runtime, std::vector<Canvas*>& out) {
  out.clear();
  for (Canvas* c : Enabled())
    if (&c->runtime() == &runtime) out.push_back(c);
  // Insertion sort: stable like std::stable_sort, but without its scratch
  // buffer on the heap, and there are only ever a few canvases.
  for (size_t i = 1; i < out.size(); ++i) {
    Canvas* c = out[i];
    size_t j = i;
    for (; j > 0 && c->sortingOrder < out[j - 1]->sortingOrder; --j) out[j] = out[j - 1];
    out[j] = c;
  }
}

void Canvas::SetScreenSizeAll(const rt::Runtime& runtime, Vec2 pixels) {
  for (Canvas* c : Enabled())
    if (&c->runtime() == &runtime) c->SetScreenSize(pixels);
}

}  // namespace uikit
