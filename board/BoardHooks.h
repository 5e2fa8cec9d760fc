#pragma once
// Calls from the board into services that live in other folders and are
// assembled with the scene (interface, tutorial, pointer). The scene assembly
// fills these in; every default is the safe "nothing there" answer, so the
// board runs on its own in tests.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/runtime/Math.h"

namespace game {

class Entity;

struct BoardHooks {
  // UIController.ShowCardInfo(name, isNewCard) and UpdateTopPanelInfo().
  std::function<void(const std::string& name, bool isNewCard)> showCardInfo;
  std::function<void()> updateTopPanelInfo;
  // UIHoverListener.isUIOverride, or settingsPanel / gameModesPanel /
  // collectionPanel / the cardInfoPanel object active: the interface has the pointer.
  std::function<bool()> isUIBlockingPointer;
  // TutorialController.currentStep, GetCurrentStep() and NextStep().
  std::function<int()> tutorialCurrentStep;
  std::function<int()> tutorialGetCurrentStep;
  std::function<void()> tutorialNextStep;
  // TutorialController.mergeHand: firstEntity = ent, SetSecondTarget(ent).
  std::function<void(Entity* ent)> mergeHandSetFirst;
  std::function<void(Entity* ent)> mergeHandSetSecondTarget;
  // SaveLoadManager.SaveData(), GameController.SpawnFlyCoin(ent), and the
  // saved board (SaveLoadManager.saveData.allEntity) as (entityName, indexInMerge).
  std::function<void()> saveData;
  std::function<void(Entity& ent)> spawnFlyCoin;
  std::function<std::vector<std::pair<std::string, int>>()> savedEntities;
  // A unit placed with its arrival effect: `merged` for a merge's result, else
  // a purchase. Only the look follows (the interface's burst and pulse).
  std::function<void(Entity& ent, bool merged)> unitArrived;
  // The pointer's screen position in pixels (bottom-left origin), as the
  // scene's pointer input last saw it.
  std::function<rt::Vec2()> pointerScreenPosition;
};

// The one set of hooks of the process.
BoardHooks& Hooks();
// Back to the defaults (tests).
void ResetBoardHooks();

// Safe calls: a missing hook does nothing / answers the default.
namespace hooks {
void ShowCardInfo(const std::string& name, bool isNewCard);
void UpdateTopPanelInfo();
bool IsUIBlockingPointer();
int TutorialCurrentStep();      // 0 without a tutorial
int TutorialGetCurrentStep();   // -1 without a tutorial (as when it is done)
void TutorialNextStep();
void MergeHandSetFirst(Entity* ent);
void MergeHandSetSecondTarget(Entity* ent);
rt::Vec2 PointerScreenPosition();
void SaveData();
void SpawnFlyCoin(Entity& ent);
std::vector<std::pair<std::string, int>> SavedEntities();
void UnitArrived(Entity& ent, bool merged);
}  // namespace hooks

}  // namespace game
