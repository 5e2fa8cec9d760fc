/*
 * Forwards each board call to a std::function held in one process-wide BoardHooks. The slot is
 * tested before the call because invoking an empty std::function throws std::bad_function_call.
 * Slots are looked up afresh through Hooks() on every call, so one that is filled, replaced or
 * reset takes effect from the next call.
 */
#include "board/BoardHooks.h"

namespace game {

// Built on first use, so it is ready even for callers that run during static initialisation.
BoardHooks& Hooks() {
  static BoardHooks hooks;
  return hooks;
}

// Assigns in place, so references already obtained from Hooks() stay valid and see the emptied
// slots.
void ResetBoardHooks() { Hooks() = BoardHooks{}; }

namespace hooks {

void ShowCardInfo(const std::string& name, bool isNewCard) {
  if (Hooks().showCardInfo) Hooks().showCardInfo(name, isNewCard);
}
void UpdateTopPanelInfo() {
  if (Hooks().updateTopPanelInfo) Hooks().updateTopPanelInfo();
}
bool IsUIBlockingPointer() { return Hooks().isUIBlockingPointer && Hooks().isUIBlockingPointer(); }
int TutorialCurrentStep() { return Hooks().tutorialCurrentStep ? Hooks().tutorialCurrentStep() : 0; }
int TutorialGetCurrentStep() { return Hooks().tutorialGetCurrentStep ? Hooks().tutorialGetCurrentStep() : -1; }
void TutorialNextStep() {
  if (Hooks().tutorialNextStep) Hooks().tutorialNextStep();
}
void MergeHandSetFirst(Entity* ent) {
  if (Hooks().mergeHandSetFirst) Hooks().mergeHandSetFirst(ent);
}
void MergeHandSetSecondTarget(Entity* ent) {
  if (Hooks().mergeHandSetSecondTarget) Hooks().mergeHandSetSecondTarget(ent);
}
rt::Vec2 PointerScreenPosition() {
  return Hooks().pointerScreenPosition ? Hooks().pointerScreenPosition() : rt::Vec2(0.0f);
}

void SaveData() {
  if (Hooks().saveData) Hooks().saveData();
}
void SpawnFlyCoin(Entity& ent) {
  if (Hooks().spawnFlyCoin) Hooks().spawnFlyCoin(ent);
}
void UnitArrived(Entity& ent, bool merged) {
  if (Hooks().unitArrived) Hooks().unitArrived(ent, merged);
}
std::vector<std::pair<std::string, int>> SavedEntities() {
  return Hooks().savedEntities ? Hooks().savedEntities() : std::vector<std::pair<std::string, int>>{};
}

}  // namespace hooks
}  // namespace game
