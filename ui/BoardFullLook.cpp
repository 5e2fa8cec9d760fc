#include "ui/BoardFullLook.h"

#include "board/MergeGrid.h"
#include "ui/Motion.h"

namespace game {
namespace {
bool BoardFull(rt::Runtime& runtime) {
  const MergeGrid* grid = MergeGrid::Find(runtime);
  return grid && !grid->HaveEmptySlots();
}
}  // namespace

void BoardFullLook::FixedUpdate() {
  if (fullPanel) fullPanel->SetActive(BoardFull(runtime()));
}

void BoardFullLook::OnPressed() {
  const MergeGrid* grid = MergeGrid::Find(runtime());
  // A tap refused for a merge or a drag stays silent, as before.
  if (!grid || grid->isMerging || grid->isDrag || !BoardFull(runtime())) return;
  if (shake) shake->Shake();
}

}  // namespace game
