#pragma once
// Names of the files in the data directory. The directory is given without a
// trailing separator (the platform's preference path, or --data-dir).
#include <string>
#include <string_view>

#include "platform/store/AtomicFile.h"

namespace store {

inline constexpr std::string_view kSaveFileName = "SaveData.dat";
inline constexpr std::string_view kSettingsFileName = "settings.json";

// The directory followed directly by "/SaveData.dat"; nothing is normalised.
std::string SavePath(const std::string& dataDir);
// Where the previous good save is kept.
std::string SaveBackupPath(const std::string& dataDir);
std::string SettingsPath(const std::string& dataDir);
// Any other file of the directory: dataDir + "/" + name.
std::string DataFilePath(const std::string& dataDir, std::string_view name);

// Creates the directory (and its parents) when it does not exist yet.
FileResult EnsureDataDir(const std::string& dataDir);

}  // namespace store
