#include "platform/store/AtomicFile.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <random>
#include <filesystem>
#include <system_error>

namespace store {

namespace {

CrashHook& Hook() {
  static CrashHook hook;
  return hook;
}

std::string ErrnoText(const std::string& what, const std::string& path) {
  return what + " " + path + ": " + std::error_code(errno, std::generic_category()).message();
}

bool WriteAll(int fd, const uint8_t* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

// A fresh file next to `path`, created exclusively: a name planted in advance
// (a link, a FIFO, another process's temporary file) is never opened, only
// skipped. The name is returned in `tmp`; -1 with errno set on failure.
int CreateTemporary(const std::string& path, std::string& tmp) {
  static uint64_t counter = 0;
  static const uint64_t salt = std::random_device{}();
  for (int attempt = 0; attempt < 100; ++attempt) {
    uint64_t x = salt ^ (static_cast<uint64_t>(::getpid()) << 32) ^ (++counter * 0x9E3779B97F4A7C15ull);
    x ^= static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    char suffix[17];
    std::snprintf(suffix, sizeof suffix, "%016llx", static_cast<unsigned long long>(x));
    tmp = path + ".tmp." + std::string(suffix, 8);
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

std::string DirectoryOf(const std::string& path) {
  const std::string dir = std::filesystem::path(path).parent_path().string();
  return dir.empty() ? "." : dir;
}

}  // namespace

void SetCrashHookForTesting(CrashHook hook) {
  Hook() = std::move(hook);
}

ReadFileResult ReadWholeFile(const std::string& path, std::size_t maxBytes, bool followLinks) {
  ReadFileResult r;
  // Non-blocking, so that a FIFO in the file's place cannot hang the open; a
  // regular file reads the same either way.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | (followLinks ? 0 : O_NOFOLLOW));
  if (fd < 0) {
    if (errno == ENOENT) {
      r.status = ReadFileResult::Status::Missing;
    } else if (errno == ELOOP && !followLinks) {
      r.error = path + " is a link, not a regular file";
    } else {
      r.error = ErrnoText("cannot open", path);
    }
    return r;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    r.error = path + " is not a regular file";
    ::close(fd);
    return r;
  }
  if (static_cast<uint64_t>(st.st_size) > maxBytes) {
    r.error = path + " is larger than " + std::to_string(maxBytes) + " bytes";
    ::close(fd);
    return r;
  }
  // Read up to one byte past the limit in case the file grew since fstat.
  r.bytes.resize(static_cast<std::size_t>(st.st_size) + 1);
  std::size_t got = 0;
  for (;;) {
    if (got == r.bytes.size()) {
      if (r.bytes.size() > maxBytes) break;
      r.bytes.resize(std::min(maxBytes + 1, r.bytes.size() * 2));
    }
    const ssize_t n = ::read(fd, r.bytes.data() + got, r.bytes.size() - got);
    if (n < 0) {
      if (errno == EINTR) continue;
      r.error = ErrnoText("cannot read", path);
      ::close(fd);
      r.bytes.clear();
      return r;
    }
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  ::close(fd);
  if (got > maxBytes) {
    r.error = path + " is larger than " + std::to_string(maxBytes) + " bytes";
    r.bytes.clear();
    return r;
  }
  r.bytes.resize(got);
  r.status = ReadFileResult::Status::Ok;
  return r;
}

FileResult ReplaceFile(const std::string& path, std::span<const uint8_t> bytes) {
  FileResult r;
  std::string tmp;
  const int fd = CreateTemporary(path, tmp);
  if (fd < 0) {
    r.error = ErrnoText("cannot create", tmp);
    return r;
  }
  if (!WriteAll(fd, bytes.data(), bytes.size())) {
    r.error = ErrnoText("cannot write", tmp);
  } else if (::fsync(fd) != 0) {
    r.error = ErrnoText("cannot flush", tmp);
  }
  if (::close(fd) != 0 && r.error.empty()) r.error = ErrnoText("cannot close", tmp);
  if (!r.error.empty()) {
    ::unlink(tmp.c_str());
    return r;
  }
  if (Hook() && Hook()(path)) {
    r.error = "simulated crash before renaming " + tmp;
    return r;
  }
  if (::rename(tmp.c_str(), path.c_str()) != 0) {
    r.error = ErrnoText("cannot rename over", path);
    ::unlink(tmp.c_str());
    return r;
  }
  // The rename is only durable once the directory entry is on disk too. Some
  // file systems refuse to flush a directory; the new content is in place
  // either way, so that is not a failure.
  const int dfd = ::open(DirectoryOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
#ifdef __EMSCRIPTEN__
  // In a browser the folder lives in memory until the page copies it to IndexedDB.
  EM_ASM({ if (Module.rotortreadPersist) Module.rotortreadPersist(); });
#endif
  r.ok = true;
  return r;
}

FileResult ReplaceFile(const std::string& path, std::string_view text) {
  return ReplaceFile(path, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

std::string KeepAside(const std::string& path, const std::string& suffix, std::string& error) {
  std::string target = path + suffix;
  std::error_code ec;
  for (int n = 1; std::filesystem::symlink_status(target, ec).type() != std::filesystem::file_type::not_found; ++n) {
    if (ec) {
      error = "cannot check " + target + ": " + ec.message();
      return {};
    }
    target = path + suffix + "." + std::to_string(n);
  }
  if (::rename(path.c_str(), target.c_str()) != 0) {
    error = ErrnoText("cannot rename", path);
    return {};
  }
  return target;
}

}  // namespace store
