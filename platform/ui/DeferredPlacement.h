#pragma once
// Elements that a component places only when the interface is looked at,
// not in every frame: a run that draws nothing (a simulation, most tests)
// then never pays for them. The draw list asks every placement of a canvas
// to catch up before it reads that canvas; anything else that reads such
// elements (a test) asks the component itself.
//
// What is placed this way must be what an immediate placement in the last
// frame would have shown, and must take no presses: the event system's casts
// do not wait for it.
#include <vector>

#include "platform/ui/Fwd.h"

namespace uikit {

class DeferredPlacement {
 public:
  // Brings every placement deferred on `canvas` up to date.
  static void CatchUp(const Canvas& canvas);

  DeferredPlacement(const DeferredPlacement&) = delete;
  DeferredPlacement& operator=(const DeferredPlacement&) = delete;

 protected:
  DeferredPlacement() = default;
  ~DeferredPlacement();
  // From now on the draw list of `canvas` asks for this placement (nullptr: none).
  void DeferOn(const Canvas* canvas);
  // Places what is due; nothing when nothing changed since the last call.
  virtual void PlaceNow() = 0;

 private:
  const Canvas* canvas_ = nullptr;
};

}  // namespace uikit
