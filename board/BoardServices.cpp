#include "board/BoardServices.h"

#include "platform/runtime/Runtime.h"

namespace game {

// Without one set, the interface's own defaults answer; they hold no state.
BoardInterface& BoardInterface::Of(rt::Runtime& runtime) {
  static BoardInterface none;
  return runtime.FindOr(none);
}
BoardTutorial& BoardTutorial::Of(rt::Runtime& runtime) {
  static BoardTutorial none;
  return runtime.FindOr(none);
}
BoardProgress& BoardProgress::Of(rt::Runtime& runtime) {
  static BoardProgress none;
  return runtime.FindOr(none);
}

}  // namespace game
