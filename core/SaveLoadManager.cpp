#include "core/SaveLoadManager.h"

#include <memory>

#include "board/Entity.h"
#include "board/MergeGrid.h"
#include "core/GameController.h"
#include "core/LevelController.h"
#include "core/Prefs.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/store/SaveFile.h"

namespace game {
namespace {
// The runtime's data directory; one never set is the working directory.
struct SaveDirectory {
  std::string dir = ".";
};
std::string& DataDir(rt::Runtime& runtime) {
  return runtime.FindOrMake<SaveDirectory>([] { return std::make_shared<SaveDirectory>(); }).dir;
}
}  // namespace

void SaveLoadManager::SetDataDirectory(rt::Runtime& runtime, std::string dir) { DataDir(runtime) = std::move(dir); }
const std::string& SaveLoadManager::DataDirectory(rt::Runtime& runtime) { return DataDir(runtime); }

void SaveLoadManager::Awake() {
  Singleton<SaveLoadManager>::Awake();
  LoadData();
}

void SaveLoadManager::LoadData() {
  if (!Prefs::Of(runtime()).HasKey(prefkey::kVibration)) Prefs::Of(runtime()).SetInt(prefkey::kVibration, 1);
  if (!Prefs::Of(runtime()).HasKey(prefkey::kSound)) Prefs::Of(runtime()).SetInt(prefkey::kSound, 1);
  // Without a data directory (simulations) the game keeps its progress in memory only.
  const std::string& dir = DataDir(runtime());
  const store::LoadResult result = dir.empty() ? store::LoadResult{} : store::SaveFile::Load(dir);
  if (!result.logLine.empty()) {
    if (result.status == store::LoadStatus::Unreadable)
      rt::log::Error(result.logLine);
    else
      rt::log::Warn(result.logLine);
  }
  switch (result.status) {
    case store::LoadStatus::Loaded:
    case store::LoadStatus::RecoveredFromBackup:
      saveData = result.data;
      rt::log::Info("Game data loaded!");
      RestoreTutorialFlags();
      break;
    case store::LoadStatus::Missing:
    case store::LoadStatus::Corrupt:
      saveData = store::NewSaveDefaults();
      rt::log::Info("Empty save data. Creating New");
      if (result.status == store::LoadStatus::Corrupt) RestoreTutorialFlags();
      break;
    case store::LoadStatus::Unreadable:
      // The file is kept as it is and every save refuses to replace it; the
      // game plays on in memory from the backup or a new save.
      saveData = result.data;
      RestoreTutorialFlags();
      break;
  }
}

// A save file exists only once the first tutorial's merge step has ended. If the
// settings were lost since, the tutorial would run again on a board that may
// not hold two level-1 tanks and could never be finished: put its flag back,
// with the unlock flags of the saved units.
void SaveLoadManager::RestoreTutorialFlags() {
  if (Prefs::Of(runtime()).HasKey(prefkey::kFirstTutorial)) return;
  Prefs::Of(runtime()).SetInt(prefkey::kFirstTutorial, 1);
  for (const auto& e : saveData.allEntity)
    if (!Prefs::Of(runtime()).HasKey(e.entityName)) Prefs::Of(runtime()).SetInt(e.entityName, 1);
  rt::log::Warn("Settings were missing; the finished tutorial was restored from the save");
}

void SaveLoadManager::SaveData() {
  if (!Prefs::Of(runtime()).HasKey(prefkey::kFirstTutorial)) return;
  const LevelController& lc = LevelController::Of(runtime());
  store::SaveData record;
  record.level = lc.currentLevel;
  record.levelLoop = lc.levelLoop;
  record.globalCurrentLevel = lc.globalCurrentLevel;
  record.money = GameController::Of(runtime()).moneyCount;
  const MergeGrid& grid = MergeGrid::Of(runtime());
  record.allEntity.reserve(static_cast<size_t>(grid.GetEntityCount()));
  for (size_t i = 0; i < grid.allEntity.size(); ++i)
    if (const Entity* e = grid.allEntity[i].get())
      record.allEntity.push_back(store::EntityData{e->entityName, static_cast<int32_t>(i + 1)});
  const std::string& dir = DataDir(runtime());
  if (dir.empty()) return;
  const store::FileResult written = store::SaveFile::Write(dir, record);
  if (!written.ok) {
    // The progress stays in memory; the next save tries again.
    lastSaveError = written.error;
    ++failedSaves;
    rt::log::Error("Game data could not be saved: " + written.error);
    return;
  }
  lastSaveError.clear();
  rt::log::Info("Game data saved!");
}

}  // namespace game
