/*
 * Opens the lock file, checks that it is a regular file and takes an exclusive lock on it without
 * waiting. On success the descriptor passes to the returned object, whose destructor closes it; on
 * failure Take closes what it opened and returns null with status and error set.
 */
#include "platform/store/DataDirLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "platform/store/DataDir.h"

namespace store {

std::unique_ptr<DataDirLock> DataDirLock::Take(const std::string& dataDir, Status& status, std::string& error) {
  const std::string path = DataFilePath(dataDir, kLockFileName);
  // O_NOFOLLOW refuses a link in the file's place, and O_NONBLOCK keeps the open from hanging on a
  // FIFO.
  const int flags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | flags, 0644);
  // A lock file left by an earlier run can still be locked through a
  // read-only descriptor where the directory is not writable.
  if (fd < 0 && (errno == EACCES || errno == EROFS || errno == EPERM)) fd = ::open(path.c_str(), O_RDONLY | flags);
  if (fd < 0) {
    status = Status::NoLock;
    error = "cannot open " + path + ": " + std::error_code(errno, std::generic_category()).message();
    return nullptr;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    status = Status::NoLock;
    error = path + " is not a regular file";
    return nullptr;
  }
  int rc;
  do {
    rc = ::flock(fd, LOCK_EX | LOCK_NB);
  } while (rc != 0 && errno == EINTR);
  if (rc != 0) {
    const bool busy = errno == EWOULDBLOCK;
    // The message is taken before close, which may overwrite errno.
    const std::string why = std::error_code(errno, std::generic_category()).message();
    ::close(fd);
    status = busy ? Status::Busy : Status::NoLock;
    error = busy ? "the data directory " + dataDir + " is in use by another game"
                 : "cannot lock " + path + ": " + why;
    return nullptr;
  }
  status = Status::Held;
  // The constructor is private, so std::make_unique cannot be used here.
  return std::unique_ptr<DataDirLock>(new DataDirLock(fd));
}

DataDirLock::~DataDirLock() {
  if (fd_ >= 0) ::close(fd_);  // closing releases the lock
}

}  // namespace store
