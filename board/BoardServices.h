#pragma once
// What the board asks of the rest of the game, as three small interfaces the
// board owns: the interface on screen, the tutorial, and the player's progress.
// The scene implements them (core/SceneServices) and sets them on the runtime;
// tests set fakes. Every default is the safe "nothing there" answer, so a board
// without a scene runs on its own.
#include <string>
#include <utility>
#include <vector>

#include "board/Fwd.h"
#include "platform/runtime/Fwd.h"
#include "platform/runtime/Math.h"

namespace game {

class BoardInterface {
 public:
  virtual ~BoardInterface() = default;
  // The runtime's, or one that answers every default.
  static BoardInterface& Of(rt::Runtime& runtime);

  virtual void ShowCardInfo(const std::string& /*name*/, bool /*isNewCard*/) {}
  virtual void UpdateTopPanelInfo() {}
  // A panel or an interface control has the pointer, so the board leaves it alone.
  virtual bool IsUIBlockingPointer() const { return false; }
  // A unit placed with its arrival effect: `merged` for a merge's result, else
  // a purchase. Only the look follows.
  virtual void UnitArrived(Entity& /*ent*/, bool /*merged*/) {}
  // The pointer's screen position in pixels (bottom-left origin), as the
  // scene's pointer input last saw it.
  virtual rt::Vec2 PointerScreenPosition() const { return rt::Vec2(0.0f); }
};

class BoardTutorial {
 public:
  virtual ~BoardTutorial() = default;
  static BoardTutorial& Of(rt::Runtime& runtime);

  virtual int CurrentStep() const { return 0; }      // 0 without a tutorial
  virtual int GetCurrentStep() const { return -1; }  // -1 without a tutorial (as when it is done)
  virtual void NextStep() {}
  // The merge hand's first unit, and the unit it points to next.
  virtual void MergeHandSetFirst(Entity* /*ent*/) {}
  virtual void MergeHandSetSecondTarget(Entity* /*ent*/) {}
};

class BoardProgress {
 public:
  virtual ~BoardProgress() = default;
  static BoardProgress& Of(rt::Runtime& runtime);

  virtual void SaveData() {}
  // The saved board as (entityName, indexInMerge).
  virtual std::vector<std::pair<std::string, int>> SavedEntities() const { return {}; }
  // A coin flies from a defeated enemy unit to the money counter.
  virtual void SpawnFlyCoin(Entity& /*ent*/) {}
};

}  // namespace game
