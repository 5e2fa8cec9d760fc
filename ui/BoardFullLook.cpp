#include "ui/BoardFullLook.h"

#include "board/MergeGrid.h"
#include "ui/Motion.h"

namespace game {
namespace {
bool BoardFull() {
  const MergeGrid* grid = MergeGrid::Instante();
  return grid && !grid->HaveEmptySlots();
}
}  // namespace

void BoardFullLook::FixedUpdate() {
  if (fullPanel) fullPanel->SetActive(BoardFull());
}

void BoardFullLook::OnPressed() {
  const MergeGrid* grid = MergeGrid::Instante();
  // A tap refused for a merge or a drag stays silent, as before.
  if (!grid || grid->isMerging || grid->isDrag || !BoardFull()) return;
  if (shake) shake->Shake();
}

}  // namespace game
