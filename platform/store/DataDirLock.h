#pragma once
// One game per data directory: an advisory lock on a file of the directory,
// held for the whole run. Two games on one directory would overwrite each
// other's progress and share temporary files.
#include <memory>
#include <string>
#include <string_view>

namespace store {

inline constexpr std::string_view kLockFileName = "rotortread.lock";

class DataDirLock {
 public:
  enum class Status {
    Held,    // this process holds the lock until the object goes
    Busy,    // another process holds it
    NoLock,  // no lock file could be made (a read-only directory): nothing can be written there anyway
  };

  // Takes the lock without waiting. `error` says why on Busy and NoLock.
  static std::unique_ptr<DataDirLock> Take(const std::string& dataDir, Status& status, std::string& error);
  ~DataDirLock();
  DataDirLock(const DataDirLock&) = delete;
  DataDirLock& operator=(const DataDirLock&) = delete;

 private:
  explicit DataDirLock(int fd) : fd_(fd) {}
  int fd_ = -1;
};

}  // namespace store
