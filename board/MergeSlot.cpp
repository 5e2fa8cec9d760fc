/*
 * Looks up the slot's transform and renderable on waking, then sets tint and texture together;
 * without a renderable, state changes do nothing.
 */
#include "board/MergeSlot.h"

#include "platform/view/Renderable.h"

namespace game {

void MergeSlot::Awake() {
  tr = &transform();
  meshRenderer = gameObject().GetComponent<view::Renderable>();
}

void MergeSlot::SetSlotState(MergeSlotState state, rt::Vec4 color) {
  view::Renderable* r = meshRenderer.get();
  if (!r) return;
  r->material.color = color;
  r->material.mainTexture = state == MergeSlotState::Dotted ? dottedSlot : defaultSlot;
}

}  // namespace game
