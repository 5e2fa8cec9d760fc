/*
 * Keeps the player's place in the level table, shows the location that goes with it and fills the
 * arena with that level's enemy squads. Start restores the counters from the save, and NextLevel
 * and PrevLevel move them, switch location and music, and save again. LoadLevel takes squads and
 * units from the object pool and PlaceSquad spreads them around the circle. The squads stay in
 * botsInLevel until RemoveAllBots, and the counting methods look at those still active. Level
 * numbers start at 1, so level n is allLevels[n - 1].
 */
#include "core/LevelController.h"

#include <cmath>

#include "battle/BotZone.h"
#include "battle/CircleZone.h"
#include "board/Entity.h"
#include "core/AudioManager.h"
#include "core/GameController.h"
#include "core/ObjectPooling.h"
#include "core/Saturate.h"
#include "core/SaveLoadManager.h"
#include "platform/anim/Animator.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavWorld.h"
#include "platform/runtime/DetMath.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"
#include "ui/UIController.h"

namespace game {

// Relies on the save having been read already, which the order of the service components provides.
// The panel is refreshed at the end so that it shows the corrected values.
void LevelController::Start() {
  const auto& save = SaveLoadManager::Of(runtime()).saveData;
  globalCurrentLevel = save.globalCurrentLevel;
  currentLevel = save.level;
  levelLoop = save.levelLoop;
  // The game never makes these negative: a hand-edited file. A new game's values stand in.
  if (levelLoop < 0) {
    rt::log::Warn("Saved levelLoop " + std::to_string(levelLoop) + " is negative; using 1");
    levelLoop = 1;
  }
  if (globalCurrentLevel < 0) {
    rt::log::Warn("Saved globalCurrentLevel " + std::to_string(globalCurrentLevel) + " is negative; using 1");
    globalCurrentLevel = 1;
  }
  const int count = static_cast<int>(allLevels.size());
  // With 10 levels, a saved 12 becomes 2 and a saved 0 becomes 10. Adding count before the second
  // remainder is needed because % keeps the sign of a negative number. An empty table skips this,
  // as there is nothing to wrap into.
  if (count > 0 && (currentLevel < 1 || currentLevel > count)) {
    // A shortened table or a hand-edited file: wrap into the table, keep the
    // counters. In 64 bits, so that the lowest int has a level before it too.
    const int wrapped = static_cast<int>(((int64_t{currentLevel} - 1) % count + count) % count + 1);
    rt::log::Warn("Saved level " + std::to_string(currentLevel) + " is outside the level table; using level " +
                  std::to_string(wrapped));
    currentLevel = wrapped;
  }
  if (count > 0) SetLocation(allLevels[currentLevel - 1].location);
  UIController::Of(runtime()).UpdateTopPanelInfo();
}

// Keeps adding up between battles as well; LoadLevel sets it back to zero.
void LevelController::FixedUpdate() { timeInLevel += runtime().time().deltaTime; }

// A number outside the table or a level without an animator is ignored, so callers need not check
// first.
void LevelController::FireOnPlatform(int levelNum, const char* trigger) {
  if (levelNum < 1 || levelNum > static_cast<int>(allLevels.size())) return;
  if (auto* a = allLevels[levelNum - 1].platformAnim.get()) a->SetTrigger(trigger);
}

// The old location goes off before the new one comes on. Two levels in a row may share a location,
// and the opposite order would leave it hidden. The trigger goes to currentLevel, so callers
// update that first.
void LevelController::SetLocation(const rt::Ref<rt::GameObject>& location) {
  if (prevLocation) prevLocation->SetActive(false);
  if (location) location->SetActive(true);
  prevLocation = location;
  FireOnPlatform(currentLevel, "Idle");
}

// Passing -1 means the current level. Another number spawns that level's squads without changing
// currentLevel.
void LevelController::LoadLevel(int levelNum) {
  timeInLevel = 0.0f;
  if (levelNum == -1) levelNum = currentLevel;
  // Comes before the platform triggers, because clearing squads sends the platform "Idle", which
  // would otherwise follow the trigger for the new state.
  RemoveAllBots();
  const int state = UIController::Of(runtime()).platformState;
  if (state == 1) FireOnPlatform(levelNum, "Underground");
  if (state == 2) FireOnPlatform(levelNum, "Scale");
  if (levelNum < 1 || levelNum > static_cast<int>(allLevels.size())) return;
  const LevelData& level = allLevels[levelNum - 1];
  const int n = static_cast<int>(level.allBots.size());
  float fraction = 0.0f;  // a running single-precision sum of 1 / n, as the angles are defined
  for (int k = 0; k < n; ++k) {
    rt::GameObject* squadObject = ObjectPooling::Of(runtime()).GetObject("BotZone", true);
    // Advanced before the null check, so a squad the pool cannot supply leaves a gap and the
    // others keep their angles. Four squads stand at 0, 90, 180 and 270 degrees.
    if (k > 0) fraction += 1.0f / static_cast<float>(n);
    if (!squadObject) continue;
    // Recorded before the units are gathered, so RemoveAllBots can put the squad away even if the
    // rest of its setup is skipped.
    botsInLevel.emplace_back(squadObject);
    PlaceSquad(*squadObject, 2.0f * rt::kPi * fraction);
    std::vector<rt::Ref<Entity>> units;
    for (const std::string& name : level.allBots[k].allEntity) {
      rt::GameObject* u = ObjectPooling::Of(runtime()).GetObject(name, true);
      // A unit the pool cannot supply is left out and the squad starts smaller.
      if (!u) continue;
      if (Entity* e = u->GetComponent<Entity>()) units.emplace_back(e);
    }
    BotZone* bot = squadObject->GetComponent<BotZone>();
    if (!bot) continue;
    bot->statsMultiplier = level.statsMultiplier;
    bot->SetEntity(units);
    bot->SetEntityActive();
    bot->MoveToRandomPosition();
  }
}

// Draws random points around the given angle until the squad's agent stands on the navigation
// mesh. Angle 0 points along +z and 90 degrees along +x.
void LevelController::PlaceSquad(rt::GameObject& squad, float angle) {
  BotZone* bot = squad.GetComponent<BotZone>();
  nav::NavAgent* agent = bot ? bot->agent.get() : squad.GetComponent<nav::NavAgent>();
  const float s = rt::det::Sin(angle), c = rt::det::Cos(angle);
  rt::Random& random = runtime().random();
  for (int attempt = 0; attempt < kMaxPlacementTries; ++attempt) {
    const float size = GameController::Of(runtime()).circleZone->zone->localScale().x;
    // The two radii are drawn separately, so the squad can stray from its exact bearing. With a
    // circle of size 60 both lie between 25 and 52.5; at 45 degrees, radii 25 and 50 give about
    // (17.7, 35.4), a bearing near 27 degrees.
    const float r1 = random.Range(25.0f, size - 7.5f);
    const float r2 = random.Range(25.0f, size - 7.5f);
    // The agent is off while the transform moves and on again before the check, so the mesh test
    // applies to the new position. A squad without an agent keeps its first draw.
    if (agent) agent->SetEnabled(false);
    squad.transform().SetPosition(rt::Vec3(s * r1, 0.0f, c * r2));
    if (agent) agent->SetEnabled(true);
    if (!agent || agent->isOnNavMesh()) return;
  }
  // The ring missed the mesh every time: take the nearest mesh point on the same bearing.
  rt::log::Warn("Enemy squad placement gave up after " + std::to_string(kMaxPlacementTries) + " tries");
  if (!agent) return;
  const float size = GameController::Of(runtime()).circleZone->zone->localScale().x;
  // The middle of the ring: 38.75 for a circle of size 60. If no mesh point is found near it, the
  // squad is put on this point itself.
  const float r = 0.5f * (25.0f + size - 7.5f);
  agent->SetEnabled(false);
  const rt::Vec3 wanted(s * r, 0.0f, c * r);
  squad.transform().SetPosition(nav::NavWorld::Of(runtime()).FindNearestPoint(wanted).value_or(wanted));
  agent->SetEnabled(true);
}

// With no squads it returns early and sends no trigger.
void LevelController::RemoveAllBots() {
  if (botsInLevel.empty()) return;
  for (auto& b : botsInLevel)
    if (b && b->activeSelf()) b->SetActive(false);
  botsInLevel.clear();
  FireOnPlatform(currentLevel, "Idle");
}

// Needs a non-empty table. From level 10 of 10 it goes to level 1 and adds a loop, while
// globalCurrentLevel goes on counting.
void LevelController::NextLevel() {
  globalCurrentLevel = SaturatingAdd(globalCurrentLevel, 1);
  ++currentLevel;
  tempCurrentLevel = SaturatingAdd(tempCurrentLevel, 1);
  if (currentLevel > static_cast<int>(allLevels.size())) {
    currentLevel = 1;
    levelLoop = SaturatingAdd(levelLoop, 1);
  }
  SetLocation(allLevels[currentLevel - 1].location);
  AudioManager::Of(runtime()).UpdateMusic();
  UIController::Of(runtime()).UpdateTopPanelInfo();
  SaveLoadManager::Of(runtime()).SaveData();
}

// Also needs a non-empty table. Going back from level 1 lands on the last level and takes a loop
// off; globalCurrentLevel and tempCurrentLevel stay as they are.
void LevelController::PrevLevel() {
  --currentLevel;
  if (currentLevel <= 0) {
    currentLevel = static_cast<int>(allLevels.size());
    levelLoop = SaturatingAdd(levelLoop, -1);
  }
  SetLocation(allLevels[currentLevel - 1].location);
  AudioManager::Of(runtime()).UpdateMusic();
  UIController::Of(runtime()).UpdateTopPanelInfo();
  SaveLoadManager::Of(runtime()).SaveData();
}

bool LevelController::HaveBotsInLevel() const { return BotsInLevel() > 0; }

// Beaten squads may remain in the list, so activity is counted, not the list's length.
int LevelController::BotsInLevel() const {
  int n = 0;
  for (auto& b : botsInLevel)
    if (b && b->activeInHierarchy()) ++n;
  return n;
}

// Adds up the x scale of the active squads, and gives 0 when none is left.
float LevelController::GetBotsSize() const {
  float sum = 0.0f;
  for (auto& b : botsInLevel)
    if (b && b->activeInHierarchy()) sum += b->transform().localScale().x;
  return sum;
}

}  // namespace game
