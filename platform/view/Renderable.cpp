/*
 * Keeps a process-wide list of enabled renderables, each knowing its own index so that it can
 * leave without a search.
 */
#include "platform/view/Renderable.h"

#include "platform/runtime/GameObject.h"

namespace view {
namespace {
std::vector<Renderable*>& Enabled() {
  static std::vector<Renderable*> list;
  return list;
}
}  // namespace

void Renderable::OnEnable() {
  if (slot_ != SIZE_MAX) return;
  slot_ = Enabled().size();
  Enabled().push_back(this);
}

void Renderable::OnDisable() {
  if (slot_ == SIZE_MAX) return;
  auto& list = Enabled();
  Renderable* last = list.back();
  // Leaving slot 0 of A, B, C gives C, B. This may itself be the last entry, so its slot is
  // cleared afterwards.
  list[slot_] = last;
  last->slot_ = slot_;
  list.pop_back();
  slot_ = SIZE_MAX;
}

void Renderable::OnDestroy() { OnDisable(); }
Renderable::~Renderable() { OnDisable(); }

void Renderable::Collect(const rt::Runtime& runtime, std::vector<Renderable*>& out) {
  for (Renderable* r : Enabled())
    if (&r->runtime() == &runtime) out.push_back(r);
}

}  // namespace view

