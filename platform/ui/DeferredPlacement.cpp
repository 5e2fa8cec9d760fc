#include "platform/ui/DeferredPlacement.h"

#include <cstddef>

namespace uikit {
namespace {
// Every registered placement; registration happens when a scene is built, so
// a frame never grows it.
std::vector<DeferredPlacement*>& Registered() {
  static std::vector<DeferredPlacement*> list;
  return list;
}
}  // namespace

DeferredPlacement::~DeferredPlacement() { DeferOn(nullptr); }

void DeferredPlacement::DeferOn(const Canvas* canvas) {
  std::erase(Registered(), this);
  canvas_ = canvas;
  if (canvas) Registered().push_back(this);
}

void DeferredPlacement::CatchUp(const Canvas& canvas) {
  // By index: a placement never registers another, but stays safe if one did.
  auto& list = Registered();
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i]->canvas_ == &canvas) list[i]->PlaceNow();
}

}  // namespace uikit
