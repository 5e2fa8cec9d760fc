#include "platform/ui/EventSystem.h"

#include <algorithm>

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace uikit {
namespace {
std::vector<EventSystem*>& Enabled() {
  static std::vector<EventSystem*> list;
  return list;
}
void Forget(EventSystem* e) { std::erase(Enabled(), e); }

bool TakesPress(const rt::GameObject& o, Vec2 p, std::vector<const rt::Transform*>* tested) {
  // The first graphic comes from the object's remembered lookup (most objects
  // of a canvas draw nothing, or draw one thing): only past it is each
  // component cast.
  const Graphic* first = o.GetComponent<Graphic>();
  if (!first) return false;
  bool takes = first->raycastTarget && first->isActiveAndEnabled();
  if (!takes) {
    bool past = false;
    for (const auto& c : o.components()) {
      if (!past) {
        past = c.get() == first;
        continue;
      }
      const auto* g = dynamic_cast<const Graphic*>(c.get());
      if (g && g->raycastTarget && g->isActiveAndEnabled()) {
        takes = true;
        break;
      }
    }
  }
  if (!takes) return false;
  const RectTransform* rt = RectOf(o);
  if (!rt) return false;
  if (tested) tested->push_back(&o.transform());
  return rt->ContainsScreenPoint(p);
}

// Reverse draw order (later children first, then the element itself), so the
// first hit is the one drawn on top.
rt::GameObject* FirstHit(rt::GameObject& o, Vec2 p, std::vector<const rt::Transform*>* tested) {
  if (!o.activeInHierarchy()) return nullptr;
  const auto& children = o.transform().children();
  for (auto it = children.rbegin(); it != children.rend(); ++it)
    if (rt::GameObject* hit = FirstHit((*it)->gameObject(), p, tested)) return hit;
  return TakesPress(o, p, tested) ? &o : nullptr;
}

bool Implements(const rt::GameObject& o, auto isHandler) {
  for (const auto& c : o.components())
    if (c->isActiveAndEnabled() && isHandler(c.get())) return true;
  return false;
}

// The first object, `from` or above it, with an active and enabled component implementing H.
template <class H>
rt::GameObject* FindUp(rt::GameObject* from) {
  for (rt::GameObject* o = from; o;) {
    if (Implements(*o, [](rt::Component* c) { return dynamic_cast<H*>(c) != nullptr; })) return o;
    rt::Transform* parent = o->transform().parent();
    o = parent ? &parent->gameObject() : nullptr;
  }
  return nullptr;
}

// Calls `call` on every active and enabled handler H of the target, as each
// component of an element may want the same press (a button and its effect).
template <class H, class F>
void Send(const rt::Ref<rt::GameObject>& target, F call) {
  rt::GameObject* o = target.get();
  if (!o || !o->activeInHierarchy()) return;
  // By index and re-checked: a handler may add components, or destroy the
  // object (outside a frame the runtime frees it at once).
  for (size_t i = 0; target && i < o->components().size(); ++i) {
    rt::Component* c = o->components()[i].get();
    if (!c->isActiveAndEnabled()) continue;
    if (auto* h = dynamic_cast<H*>(c)) call(*h);
  }
}
}  // namespace

EventSystem::~EventSystem() { Forget(this); }
void EventSystem::OnEnable() {
  Forget(this);
  Enabled().push_back(this);
}
void EventSystem::OnDisable() { Forget(this); }
void EventSystem::OnDestroy() { Forget(this); }

EventSystem* EventSystem::Find(const rt::Runtime& runtime) {
  for (EventSystem* e : Enabled())
    if (&e->runtime() == &runtime) return e;
  return nullptr;
}

EventSystem& EventSystem::Ensure(rt::Runtime& runtime) {
  if (EventSystem* e = Find(runtime)) return *e;
  return runtime.CreateObject("EventSystem").AddComponent<EventSystem>();
}

rt::GameObject* EventSystem::Raycast(Vec2 screen) const { return Cast(screen, nullptr); }

rt::GameObject* EventSystem::Cast(Vec2 screen, std::vector<const rt::Transform*>* tested) const {
  std::vector<Canvas*>& canvases = canvases_;
  Canvas::Active(runtime(), canvases);
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it)
    if (rt::GameObject* hit = FirstHit((*it)->gameObject(), screen, tested)) return hit;
  return nullptr;
}

bool EventSystem::IsPointerOverUI(Vec2 screen) const { return Raycast(screen) != nullptr; }
bool EventSystem::SameElementsAsLastCast() const {
  if (!hover_.valid || hover_.interface != rt::Transform::interfaceChanges() ||
      hover_.hierarchy != rt::Transform::hierarchyChanges() || hover_.layout != RectTransform::layoutChanges())
    return false;
  // Canvases come and go, and are ordered, outside the counts.
  Canvas::Active(runtime(), canvases_);
  canvasesNow_.clear();
  for (const Canvas* c : canvases_) canvasesNow_.push_back({c, c->sortingOrder, c->transform().version()});
  return canvasesNow_ == hoverCanvases_;
}

bool EventSystem::PlacedAsLastCast() const {
  // No object was destroyed (the hierarchy count), so these are all alive.
  for (size_t i = 0; i < hoverTested_.size(); ++i)
    if (hoverTested_[i]->version() != hoverVersions_[i]) return false;
  return true;
}

bool EventSystem::Retest(bool& over) const {
  // The same elements take presses in the same order, so a cast would test
  // these first, and stop at the first under the pointer.
  for (size_t i = 0; i < hoverTested_.size(); ++i) {
    const RectTransform* r = RectOf(hoverTested_[i]->gameObject());
    if (r && r->ContainsScreenPoint(lastPosition_)) {
      hoverTested_.resize(i + 1);
      over = true;
      return true;
    }
  }
  // None is: the answer stands only if the last cast had tested every element.
  over = false;
  return !hover_.over;
}

void EventSystem::KeepVersions() const {
  // Taken after the cast: reading a placement may write an element's derived position.
  hoverVersions_.clear();
  for (const rt::Transform* t : hoverTested_) hoverVersions_.push_back(t->version());
}

bool EventSystem::IsPointerOverUI() const {
  if (!seenPointer_) return false;
  if (SameElementsAsLastCast()) {
    if (hover_.position == lastPosition_ && PlacedAsLastCast()) return hover_.over;
    bool over = false;
    if (Retest(over)) {
      KeepVersions();
      hover_.over = over;
      hover_.position = lastPosition_;
      return over;
    }
  }
  hoverTested_.clear();
  hover_.over = Cast(lastPosition_, &hoverTested_) != nullptr;
  KeepVersions();
  hover_.valid = true;
  hover_.position = lastPosition_;
  hover_.interface = rt::Transform::interfaceChanges();
  hover_.hierarchy = rt::Transform::hierarchyChanges();
  hover_.layout = RectTransform::layoutChanges();
  hoverCanvases_.clear();
  for (const Canvas* c : canvases_) hoverCanvases_.push_back({c, c->sortingOrder, c->transform().version()});
  return hover_.over;
}

EventSystem::Pointer* EventSystem::Slot(int id, bool claim) {
  for (Pointer& p : pointers_)
    if (p.id == id) return &p;
  if (!claim) return nullptr;
  // Reuse the slot released longest ago; all held means the press is dropped.
  Pointer* best = nullptr;
  for (Pointer& p : pointers_)
    if (!p.down && (!best || p.lastUse < best->lastUse)) best = &p;
  if (best) {
    *best = Pointer();
    best->id = id;
  }
  return best;
}

const EventSystem::Pointer* EventSystem::Slot(int id) const {
  for (const Pointer& p : pointers_)
    if (p.id == id) return &p;
  return nullptr;
}

bool EventSystem::ConsumedPointer(int id) const {
  const Pointer* p = Slot(id);
  return p && p->consumed;
}

bool EventSystem::IsPressed(int id) const {
  const Pointer* p = Slot(id);
  return p && p->down;
}

PointerEvent EventSystem::MakeEvent(const Pointer& p, Vec2 delta, rt::GameObject* hit) const {
  return PointerEvent{p.id, p.position, p.pressPosition, delta, hit};
}

void EventSystem::PointerDown(int id, Vec2 screen) {
  lastPosition_ = screen;
  seenPointer_ = true;
  Pointer* p = Slot(id, true);
  if (!p) return;
  if (p->down) PointerUp(id, p->position);  // the release of the last press never came
  p->down = true;
  p->dragging = false;
  p->position = p->pressPosition = screen;
  p->lastUse = ++useCounter_;

  rt::GameObject* hit = Raycast(screen);
  p->consumed = hit != nullptr;
  p->downTarget = FindUp<IPointerDownHandler>(hit);
  p->clickTarget = FindUp<IPointerClickHandler>(hit);
  p->dragTarget = FindUp<IDragHandler>(hit);
  const PointerEvent e = MakeEvent(*p, Vec2(0.0f), hit);

  // A press elsewhere than on a control clears the selection (ending an edit).
  Selectable* chosen = nullptr;
  for (rt::GameObject* o = hit; o && !chosen;) {
    for (const auto& c : o->components()) {
      auto* s = dynamic_cast<Selectable*>(c.get());
      if (s && s->isActiveAndEnabled()) {
        chosen = s->interactable ? s : nullptr;
        o = nullptr;  // the nearest control decides, even when it is not interactable
        break;
      }
    }
    if (o) {
      rt::Transform* parent = o->transform().parent();
      o = parent ? &parent->gameObject() : nullptr;
    }
  }
  const rt::Ref<EventSystem> self(this);
  SetSelected(chosen);
  if (!self) return;
  Send<IPointerDownHandler>(p->downTarget, [&](IPointerDownHandler& h) { h.OnPointerPress(e); });
}

void EventSystem::Move(Pointer& p, Vec2 screen) {
  const Vec2 delta = screen - p.position;
  p.position = screen;
  if (!p.dragTarget) return;
  const PointerEvent e = MakeEvent(p, delta, nullptr);
  if (!p.dragging) {
    if (glm::length(screen - p.pressPosition) < dragThreshold) return;
    p.dragging = true;
    const rt::Ref<EventSystem> self(this);
    Send<IDragHandler>(p.dragTarget, [&](IDragHandler& h) { h.OnBeginDrag(e); });
    if (!self) return;
  }
  Send<IDragHandler>(p.dragTarget, [&](IDragHandler& h) { h.OnDrag(e); });
}

void EventSystem::PointerMove(int id, Vec2 screen) {
  lastPosition_ = screen;
  seenPointer_ = true;
  Pointer* p = Slot(id, false);
  if (!p || !p->down || screen == p->position) return;
  Move(*p, screen);
}

void EventSystem::PointerUp(int id, Vec2 screen) {
  lastPosition_ = screen;
  seenPointer_ = true;
  Pointer* p = Slot(id, false);
  if (!p || !p->down) return;
  if (screen != p->position) Move(*p, screen);
  p->down = false;
  p->lastUse = ++useCounter_;
  rt::GameObject* hit = Raycast(screen);
  const PointerEvent e = MakeEvent(*p, Vec2(0.0f), hit);
  // Take what the release needs before any handler runs: a handler may press again.
  const bool wasDragging = p->dragging;
  p->dragging = false;
  const rt::Ref<rt::GameObject> down = p->downTarget, click = p->clickTarget, drag = p->dragTarget;

  const rt::Ref<EventSystem> self(this);  // a handler may tear the whole scene down
  Send<IPointerUpHandler>(down, [&](IPointerUpHandler& h) { h.OnPointerRelease(e); });
  if (!self) return;
  rt::GameObject* clickNow = FindUp<IPointerClickHandler>(hit);
  if (clickNow && clickNow == click.get())
    Send<IPointerClickHandler>(click, [&](IPointerClickHandler& h) { h.OnPointerClick(e); });
  if (!self) return;
  if (wasDragging) Send<IDragHandler>(drag, [&](IDragHandler& h) { h.OnEndDrag(e); });
}

Selectable* EventSystem::selected() const { return selected_.get(); }

void EventSystem::SetSelected(Selectable* selectable) {
  Selectable* old = selected_.get();
  if (old == selectable) return;
  selected_ = selectable;
  if (old) old->OnDeselect();
  if (selectable && selected_.get() == selectable) selectable->OnSelect();
}

bool EventSystem::isEditingText() const {
  auto* field = dynamic_cast<InputField*>(selected_.get());
  return field && field->isFocused();
}

void EventSystem::TextInput(std::string_view utf8) {
  auto* field = dynamic_cast<InputField*>(selected_.get());
  if (field && field->isFocused()) field->OnTextInput(utf8);
}

void EventSystem::KeyDown(Key key) {
  auto* field = dynamic_cast<InputField*>(selected_.get());
  if (field && field->isFocused()) field->OnKey(key);
}

}  // namespace uikit
