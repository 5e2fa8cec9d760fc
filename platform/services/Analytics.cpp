#include "platform/services/Analytics.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <memory>
#include <system_error>

#include <nlohmann/json.hpp>

#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"

namespace services {
namespace {
constexpr size_t kKeptEvents = 512;

std::string NowIso8601() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t t = std::chrono::system_clock::to_time_t(now);
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm tm{};
  gmtime_r(&t, &tm);
  char buf[64];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                tm.tm_hour, tm.tm_min, tm.tm_sec, static_cast<int>(ms));
  return buf;
}
std::string ErrnoText() { return std::error_code(errno, std::generic_category()).message(); }

// The report file, opened for appending only if it is a regular file: never
// through a link, never blocking on a FIFO. -1 with `error` set otherwise.
int OpenReportFile(const std::string& path, int extraFlags, struct stat& st, std::string& error) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | extraFlags, 0644);
  if (fd < 0) {
    error = errno == ELOOP ? "it is a link" : ErrnoText();
    return -1;
  }
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    error = "it is not a regular file";
    ::close(fd);
    return -1;
  }
  return fd;
}

// Where the last whole line of the open file ends (0 when it has none).
off_t EndOfLastWholeLine(const std::string& path, off_t size) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return size;
  char buf[4096];
  off_t end = size;
  while (end > 0) {
    const off_t from = end > static_cast<off_t>(sizeof buf) ? end - static_cast<off_t>(sizeof buf) : 0;
    const ssize_t n = ::pread(fd, buf, static_cast<size_t>(end - from), from);
    if (n <= 0) break;
    for (ssize_t i = n - 1; i >= 0; --i) {
      if (buf[i] == '\n') {
        ::close(fd);
        return from + i + 1;
      }
    }
    end = from;
  }
  ::close(fd);
  return 0;
}

}  // namespace

void Analytics::SetOutputFile(std::string path) {
  path_ = std::move(path);
  if (path_.empty()) return;
  // A crash or a full disk in an earlier run may have left half a line at the
  // end; what follows would be glued to it.
  struct stat st {};
  std::string error;
  const int fd = OpenReportFile(path_, 0, st, error);
  if (fd < 0) return;  // missing is fine; anything else is said at the first report
  if (st.st_size > 0) {
    const off_t keep = EndOfLastWholeLine(path_, st.st_size);
    if (keep != st.st_size && ::ftruncate(fd, keep) == 0)
      rt::log::Warn("Analytics file " + path_ + " ended in a torn line; cut back to its last whole line (" +
                    std::to_string(st.st_size - keep) + " bytes dropped)");
  }
  ::close(fd);
}

void Analytics::WriteLines() {
  struct stat st {};
  std::string error;
  const int fd = OpenReportFile(path_, O_CREAT, st, error);
  if (fd < 0) {
    rt::log::Warn("Analytics not written to " + path_ + ": " + error);
    return;
  }
  off_t size = st.st_size;
  for (const auto& e : buffer_) {
    // One write per line, so that a line is either all there or cut away.
    const std::string line = ToJsonLine(e) + '\n';
    ssize_t n;
    do {
      n = ::write(fd, line.data(), line.size());
    } while (n < 0 && errno == EINTR);
    if (n != static_cast<ssize_t>(line.size())) {
      error = n < 0 ? ErrnoText() : "short write";
      if (::ftruncate(fd, size) != 0 && n > 0) error += ", and the partial line could not be cut";
      rt::log::Warn("Analytics not written to " + path_ + ": " + error);
      break;
    }
    size += n;
  }
  ::close(fd);
}

Analytics& Analytics::Of(rt::Runtime& runtime) {
  return runtime.FindOrMake<Analytics>([] { return std::make_shared<Analytics>(); });
}

void Analytics::ReportEvent(const std::string& name, const AnalyticsParams& params) {
  buffer_.push_back(AnalyticsEvent{name, params, clock_ ? clock_() : NowIso8601()});
}

std::string Analytics::ToJsonLine(const AnalyticsEvent& e) {
  nlohmann::ordered_json params = nlohmann::ordered_json::object();
  for (const auto& [key, value] : e.params) {
    if (const auto* i = std::get_if<int32_t>(&value))
      params[key] = *i;
    else
      params[key] = std::get<std::string>(value);
  }
  nlohmann::ordered_json line;
  line["event"] = e.name;
  line["params"] = std::move(params);
  line["time"] = e.time;
  return line.dump();
}

void Analytics::Send() {
  if (buffer_.empty()) return;
  if (!path_.empty()) WriteLines();
  for (auto& e : buffer_) {
    if (sent_.size() == kKeptEvents) sent_.erase(sent_.begin());
    sent_.push_back(std::move(e));
  }
  buffer_.clear();
}

void Analytics::Reset() {
  buffer_.clear();
  sent_.clear();
  path_.clear();
  clock_ = nullptr;
}

}  // namespace services
