#pragma once
// SaveData.dat in the data directory: loading with fallback to the backup,
// and crash-safe writing that keeps the previous good file as the backup.
// Nothing here logs; the caller logs what happened (LoadResult::logLine).
#include <string>

#include "platform/store/AtomicFile.h"
#include "platform/store/SaveRecord.h"

namespace store {

enum class LoadStatus {
  Missing,              // no save and no backup: new-save defaults
  Loaded,               // SaveData.dat read
  RecoveredFromBackup,  // SaveData.dat missing or invalid, SaveData.dat.bak read
  Corrupt,              // nothing readable: new-save defaults
  // SaveData.dat is there but could not be opened or read (no permission, an
  // I/O error, not a regular file). It is left as it is and must not be
  // written over; the data is the backup when that reads, else the defaults.
  Unreadable,
};

struct LoadResult {
  LoadStatus status = LoadStatus::Missing;
  SaveData data;
  // One line saying what went wrong and what was done about it; empty for
  // Missing and Loaded.
  std::string logLine;
};

struct SaveFile {
  // A SaveData.dat that was read and is not a valid save is renamed to
  // SaveData.dat.corrupt (.corrupt.1, .corrupt.2 ... if taken, never
  // overwriting), then the backup is tried. Only the format is judged here:
  // values the game cannot use (a level past the table, negative money) are
  // the game's to repair when it takes the record. Writes no file otherwise.
  static LoadResult Load(const std::string& dataDir);

  // Refuses records that could not be read back (CheckLimits), and refuses to
  // replace a SaveData.dat that exists but cannot be read (it may hold the
  // player's progress). When the current SaveData.dat reads, it first becomes
  // SaveData.dat.bak; then the file is replaced crash-safely. On failure the
  // files on disk hold the previous state.
  static FileResult Write(const std::string& dataDir, const SaveData& data);

  // True when SaveData.dat or its backup is on disk (progress exists).
  static bool AnyExists(const std::string& dataDir);
};

}  // namespace store
