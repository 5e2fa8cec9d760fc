#pragma once
// The progress record: loaded when the scene is created, written from the live
// state whenever another part asks.
#include <string>

#include "core/Singleton.h"
#include "platform/store/SaveRecord.h"

namespace game {

using SaveData = store::SaveData;
using EntityData = store::EntityData;

class SaveLoadManager : public Singleton<SaveLoadManager> {
 public:
  store::SaveData saveData;
  // Why the latest write failed; empty when it succeeded or none was tried.
  std::string lastSaveError;
  int failedSaves = 0;  // writes of this run that failed

  void LoadData();
  // Named like the record; writes the live state (nothing while the first
  // tutorial is still running).
  void SaveData();

  // Where the save of `runtime`'s game lives; the data directory, set before
  // the scene is built. Empty keeps the progress in memory only.
  static void SetDataDirectory(rt::Runtime& runtime, std::string dir);
  static const std::string& DataDirectory(rt::Runtime& runtime);

 protected:
  void Awake() override;

 private:
  void RestoreTutorialFlags();
};

}  // namespace game
