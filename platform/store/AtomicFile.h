#pragma once
// File access for the data directory: bounded reads, crash-safe replaces and
// keeping a bad file aside under a name that never overwrites an earlier one.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace store {

struct FileResult {
  bool ok = false;
  std::string error;
};

struct ReadFileResult {
  enum class Status { Ok, Missing, Failed };
  Status status = Status::Failed;
  std::vector<uint8_t> bytes;
  std::string error;
};

// Reads a regular file of at most maxBytes; anything bigger is a failure, and
// so is anything that is not a regular file (a FIFO or a device is refused
// without blocking on it). Files of the data directory are read with
// followLinks false, so that a planted link reads as "not a regular file".
ReadFileResult ReadWholeFile(const std::string& path, std::size_t maxBytes, bool followLinks = true);

// Writes a temporary file of a fresh name next to path (created exclusively,
// never through a link), flushes it to disk, renames it over path and flushes
// the directory, so path holds either the old or the new content, never a mix.
// On failure path is untouched and the temporary file is removed.
FileResult ReplaceFile(const std::string& path, std::span<const uint8_t> bytes);
FileResult ReplaceFile(const std::string& path, std::string_view text);

// Renames path to path + suffix, or, when that exists, to the first free of
// path + suffix + ".1", ".2", ... Returns the new name, or "" with error set.
std::string KeepAside(const std::string& path, const std::string& suffix, std::string& error);

// Tests only: called after the temporary file is on disk and before the
// rename. Returning true stops the replace there, as a crash would, leaving
// the temporary file behind. An empty hook switches it off.
using CrashHook = std::function<bool(const std::string& target)>;
void SetCrashHookForTesting(CrashHook hook);

}  // namespace store
