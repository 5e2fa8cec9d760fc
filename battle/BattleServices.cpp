#include "battle/BattleServices.h"

#include "platform/runtime/Runtime.h"

namespace game {

// Without one set, the interface's own defaults answer; they hold no state.
BattleFlow& BattleFlow::Of(rt::Runtime& runtime) {
  static BattleFlow none;
  return runtime.FindOr(none);
}
BattleView& BattleView::Of(rt::Runtime& runtime) {
  static BattleView none;
  return runtime.FindOr(none);
}

}  // namespace game
