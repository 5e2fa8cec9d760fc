#include "platform/ui/RectTransform.h"

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Transform.h"

namespace uikit {
namespace {
uint64_t g_layoutChanges = 0;
}

// A new element may be the parent element of existing ones.
RectTransform::RectTransform() { LayoutChanged(); }

void RectTransform::LayoutChanged() { ++g_layoutChanges; }
uint64_t RectTransform::layoutChanges() { return g_layoutChanges; }

RectTransform* RectOf(const rt::GameObject& object) { return object.GetComponent<RectTransform>(); }

RectTransform* RectTransform::parentRectTransform() const {
  rt::Transform* p = transform().parent();
  return p ? RectOf(p->gameObject()) : nullptr;
}

Rect RectTransform::parentRect() const {
  const RectTransform* p = parentRectTransform();
  return p ? p->rect() : Rect{};
}

Rect RectTransform::rect() const {
  const uint64_t hierarchy = rt::Transform::hierarchyChanges();
  if (rectCached_ && rectLayout_ == g_layoutChanges && rectHierarchy_ == hierarchy) return rect_;
  const Vec2 parentSize = parentRect().size;
  const Vec2 size = parentSize * (anchorMax_ - anchorMin_) + sizeDelta_;
  rect_ = Rect{-pivot_ * size, size};
  rectLayout_ = g_layoutChanges;
  rectHierarchy_ = hierarchy;
  rectCached_ = true;
  return rect_;
}

Vec2 RectTransform::anchorReference() const {
  const Rect pr = parentRect();
  const Vec2 anchor = anchorMin_ + (anchorMax_ - anchorMin_) * pivot_;
  return pr.min + pr.size * anchor;
}

void RectTransform::WriteLocal(Vec2 reference) const {
  const Vec2 xy = reference + anchoredPosition_;
  rt::Transform& t = transform();
  Vec3 local = t.localPosition();
  written_ = Vec3(xy, local.z);
  hasWritten_ = true;
  writtenLayout_ = g_layoutChanges;
  writtenHierarchy_ = rt::Transform::hierarchyChanges();
  if (local != written_) t.SetLocalPosition(written_);
}

void RectTransform::Sync() const {
  const Vec3 local = transform().localPosition();
  const bool moved = local != written_;
  // Nothing the reference point is made of changed (the parent's rectangle,
  // this element's anchors and pivot: every change counts in the layout or
  // the hierarchy), nor the position written: writing again gives the same.
  if (hasWritten_ && !moved && writtenLayout_ == g_layoutChanges &&
      writtenHierarchy_ == rt::Transform::hierarchyChanges())
    return;
  const Vec2 reference = anchorReference();
  // Someone moved the Transform itself: their position wins. A fresh element
  // starts at anchoredPosition 0 whatever its Transform held.
  if (hasWritten_ && moved) anchoredPosition_ = Vec2(local) - reference;
  WriteLocal(reference);
}

void RectTransform::Refresh() const {
  // Ancestors first, so that each sees its parent's final placement.
  if (const RectTransform* p = parentRectTransform()) p->Refresh();
  Sync();
}

Vec2 RectTransform::anchoredPosition() const {
  Sync();
  return anchoredPosition_;
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
  Sync();
  if (min != anchorMin_ || max != anchorMax_) LayoutChanged();
  anchorMin_ = min;
  anchorMax_ = max;
  WriteLocal();
}
void RectTransform::SetPivot(Vec2 v) {
  Sync();
  if (v != pivot_) LayoutChanged();
  pivot_ = v;
  WriteLocal();
}
void RectTransform::SetAnchoredPosition(Vec2 v) {
  anchoredPosition_ = v;
  WriteLocal();
}
void RectTransform::SetSizeDelta(Vec2 v) {
  Sync();
  if (v != sizeDelta_) LayoutChanged();
  sizeDelta_ = v;
  WriteLocal();
}
void RectTransform::SetSize(Vec2 size) { SetSizeDelta(size - parentRect().size * (anchorMax_ - anchorMin_)); }

void RectTransform::Stretch() {
  Sync();
  LayoutChanged();
  anchorMin_ = Vec2(0.0f);
  anchorMax_ = Vec2(1.0f);
  pivot_ = Vec2(0.5f);
  sizeDelta_ = Vec2(0.0f);
  anchoredPosition_ = Vec2(0.0f);
  WriteLocal();
}

Vec3 RectTransform::position() const {
  Refresh();
  return transform().position();
}

void RectTransform::SetPosition(Vec3 screen) {
  Refresh();
  transform().SetPosition(screen);
  Sync();  // takes the new local position over into anchoredPosition
}

std::array<Vec3, 4> RectTransform::GetWorldCorners() const {
  Refresh();
  const Rect r = rect();
  const rt::Transform& t = transform();
  const Vec2 lo = r.min, hi = r.max();
  return {t.TransformPoint(Vec3(lo.x, lo.y, 0.0f)), t.TransformPoint(Vec3(lo.x, hi.y, 0.0f)),
          t.TransformPoint(Vec3(hi.x, hi.y, 0.0f)), t.TransformPoint(Vec3(hi.x, lo.y, 0.0f))};
}

Vec2 RectTransform::screenCenter() const {
  Refresh();
  return Vec2(transform().TransformPoint(Vec3(rect().center(), 0.0f)));
}

bool RectTransform::ScreenToLocalPoint(Vec2 screen, Vec2& local) const {
  Refresh();
  // The interface is flat: only the x/y part of the placement matters, so a
  // zero z scale (a coin growing from nothing) still inverts.
  const rt::Mat4 m = transform().localToWorld();
  const float a = m[0][0], b = m[1][0], c = m[0][1], d = m[1][1];
  const float det = a * d - b * c;
  if (det == 0.0f) return false;  // collapsed to a line or a point: nothing to hit
  const Vec2 p = screen - Vec2(m[3][0], m[3][1]);
  local = Vec2(d * p.x - b * p.y, -c * p.x + a * p.y) / det;
  return true;
}

bool RectTransform::ContainsScreenPoint(Vec2 screen) const {
  Vec2 local;
  return ScreenToLocalPoint(screen, local) && rect().Contains(local);
}

}  // namespace uikit
