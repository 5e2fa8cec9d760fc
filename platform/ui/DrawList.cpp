/*
 * Flattens the active canvases into quads by walking each object tree depth first. Graphics on an
 * object add their quads through AddLocal, which projects them to screen space. The tint is handed
 * down the recursion by value, so it reaches descendants but not siblings.
 */
#include "platform/ui/DrawList.h"

#include <cmath>

#include "platform/runtime/DetMath.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/DeferredPlacement.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace uikit {

void DrawList::Build(const rt::Runtime& runtime) {
  quads_.clear();
  time_ = runtime.time().unscaledTime;
  Canvas::Active(runtime, canvases_);
  for (const Canvas* c : canvases_) Append(*c);
}

void DrawList::Append(const Canvas& canvas) {
  // Set here as well as in Build, because Append can be called on its own.
  time_ = canvas.runtime().time().unscaledTime;
  // Must come before the walk, which would otherwise read elements not yet placed for this frame.
  DeferredPlacement::CatchUp(canvas);
  Visit(canvas.gameObject(), kWhite);
}

void DrawList::Visit(rt::GameObject& object, Color tint) {
  if (!object.activeInHierarchy()) return;
  // Parents are visited first, so refreshing each element in turn brings the
  // whole hierarchy up to date with its layout.
  if (const RectTransform* r = RectOf(object)) r->Refresh();
  // Tints multiply down the tree: a 0.5 channel inside another 0.5 gives 0.25.
  if (const Selectable* s = object.GetComponent<Selectable>(); s && s->isActiveAndEnabled()) tint *= s->tint();

  bool drawn = false;
  rt::Mat4 toScreen(1.0f);
  for (const auto& c : object.components()) {
    const auto* g = dynamic_cast<const Graphic*>(c.get());
    if (!g || !g->isActiveAndEnabled()) continue;
    // The matrix is fetched once, at the first enabled graphic, so objects that draw nothing skip
    // it.
    if (!drawn) {
      toScreen = object.transform().localToWorld();
      drawn = true;
    }
    g->Populate(*this, toScreen, tint);
  }
  for (rt::Transform* child : object.transform().children()) Visit(child->gameObject(), tint);
  // Added after the children, so the caret lies on top of them.
  if (const InputField* f = object.GetComponent<InputField>(); f && f->isActiveAndEnabled()) f->AddCaret(*this, tint);
}

Quad& DrawList::AddLocal(const rt::Mat4& toScreen, Vec2 lo, Vec2 hi, Vec2 uvTopLeft, Vec2 uvBottomRight, Color color,
                        QuadKind kind, std::string_view sprite, const Font* font) {
  auto project = [&](float x, float y) { return Vec2(toScreen * Vec4(x, y, 0.0f, 1.0f)); };
  Quad q;
  q.kind = kind;
  q.corners = {project(lo.x, lo.y), project(lo.x, hi.y), project(hi.x, hi.y), project(hi.x, lo.y)};
  // Same corner order as above. The bottom corners take uvBottomRight.y because v grows downwards.
  q.uv = {Vec2(uvTopLeft.x, uvBottomRight.y), uvTopLeft, Vec2(uvBottomRight.x, uvTopLeft.y), uvBottomRight};
  q.color = color;
  const Vec2 along = q.corners[3] - q.corners[0];
  // The angle of the bottom edge: an edge pointing straight up, along = (0, 10), gives 90. A
  // zero-length edge has no direction and gives 0.
  q.rotation = (along.x == 0.0f && along.y == 0.0f) ? 0.0f : rt::det::Atan2(along.y, along.x) * rt::kRad2Deg;
  q.sprite = sprite;
  q.font = font;
  quads_.push_back(q);
  return quads_.back();
}

}  // namespace uikit
