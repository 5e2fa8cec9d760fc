/*
 * Builds file paths by plain concatenation, so "/data" gives "/data/SaveData.dat" and its backup
 * "/data/SaveData.dat.bak", and creates the directory on request.
 */
#include "platform/store/DataDir.h"

#include <filesystem>
#include <system_error>

namespace store {

std::string DataFilePath(const std::string& dataDir, std::string_view name) {
  std::string path = dataDir;
  path += '/';
  path += name;
  return path;
}

std::string SavePath(const std::string& dataDir) {
  return DataFilePath(dataDir, kSaveFileName);
}

std::string SaveBackupPath(const std::string& dataDir) {
  return SavePath(dataDir) + ".bak";
}

std::string SettingsPath(const std::string& dataDir) {
  return DataFilePath(dataDir, kSettingsFileName);
}

FileResult EnsureDataDir(const std::string& dataDir) {
  FileResult r;
  std::error_code ec;
  if (std::filesystem::is_directory(dataDir, ec)) {
    r.ok = true;
    return r;
  }
  // The return value is also false when there was nothing to create, so ec alone decides whether
  // this failed.
  std::filesystem::create_directories(dataDir, ec);
  if (ec) {
    r.error = "cannot create the data directory " + dataDir + ": " + ec.message();
    return r;
  }
  r.ok = true;
  return r;
}

}  // namespace store
