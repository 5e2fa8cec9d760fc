#pragma once
// The level table and the player's place in it: shows the level's location,
// places its enemy squads at a battle start, removes them afterwards and moves
// through the table, starting it over after its last level.
#include <cstdint>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "platform/anim/Fwd.h"
#include "platform/audio/AudioClip.h"
#include "platform/runtime/GameObject.h"

namespace game {

struct BotZoneData {
  std::vector<std::string> allEntity;  // unit names of the catalogue
};

struct LevelData {
  rt::Ref<rt::GameObject> location;
  rt::Ref<anim::Animator> platformAnim;
  audio::AudioClip locationMusic;
  float statsMultiplier = 1.0f;
  std::vector<BotZoneData> allBots;
};

class LevelController : public Singleton<LevelController> {
 public:
  std::vector<LevelData> allLevels;
  std::vector<rt::Ref<rt::GameObject>> botsInLevel;
  int32_t globalCurrentLevel = 0;
  int32_t currentLevel = 0;
  int32_t levelLoop = 0;
  int32_t tempCurrentLevel = 1;
  float timeInLevel = 0.0f;
  rt::Ref<rt::GameObject> prevLocation;

  // Bound on the placement retries of one squad; after it the squad takes the
  // nearest point of the navigation mesh at the same angle.
  static constexpr int kMaxPlacementTries = 50;

  void LoadLevel(int levelNum);
  void NextLevel();
  void PrevLevel();
  void RemoveAllBots();
  bool HaveBotsInLevel() const;
  int BotsInLevel() const;
  float GetBotsSize() const;

 protected:
  void Start() override;
  void FixedUpdate() override;

 private:
  void SetLocation(const rt::Ref<rt::GameObject>& location);
  void FireOnPlatform(int levelNum, const char* trigger);
  void PlaceSquad(rt::GameObject& squad, float angle);
};

}  // namespace game
