#pragma once
// SaveData.dat in the data directory: loading with fallback to the backup,
// and crash-safe writing that keeps the previous good file as the backup.
// Nothing here logs; the caller logs what happened (LoadResult::logLine).
#include <functional>
#include <string>

#include "platform/store/AtomicFile.h"
#include "platform/store/SaveRecord.h"

namespace store {

enum class LoadStatus {
  Missing,              // no save and no backup: new-save defaults
  Loaded,               // SaveData.dat read
  RecoveredFromBackup,  // SaveData.dat missing or unreadable, SaveData.dat.bak read
  Corrupt,              // nothing readable: new-save defaults
};

struct LoadResult {
  LoadStatus status = LoadStatus::Missing;
  SaveData data;
  // One line saying what went wrong and what was done about it; empty for
  // Missing and Loaded.
  std::string logLine;
};

// Checks that a decoded record makes sense to the game (level in the level
// table, slots 1 to 16, no slot twice). Returns why not, or "" when usable.
// A record it refuses is handled like an unreadable file.
using RecordCheck = std::function<std::string(const SaveData&)>;

struct SaveFile {
  // An unreadable SaveData.dat is renamed to SaveData.dat.corrupt (.corrupt.1,
  // .corrupt.2 ... if taken, never overwriting), then the backup is tried.
  // Writes no file otherwise.
  static LoadResult Load(const std::string& dataDir, const RecordCheck& check = {});

  // Refuses records that could not be read back (CheckLimits). When the
  // current SaveData.dat reads, it first becomes SaveData.dat.bak; then the
  // file is replaced crash-safely. On failure the files on disk hold the
  // previous state.
  static FileResult Write(const std::string& dataDir, const SaveData& data);

  // True when SaveData.dat or its backup is on disk (progress exists).
  static bool AnyExists(const std::string& dataDir);
};

}  // namespace store
