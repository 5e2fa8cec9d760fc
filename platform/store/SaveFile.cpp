/*
 * Loads and stores the save together with one backup. Load tries the main file, then the backup,
 * then falls back to the defaults, and reports through the status and log line which of these the
 * caller got. Write runs the other way: it checks the record, makes sure the directory exists,
 * copies a decodable main file over the backup and replaces the main file last. Both keep
 * "absent", "could not be read" and "read but not decodable" apart, because each calls for a
 * different treatment of the files on disk.
 */
#include "platform/store/SaveFile.h"

#include <filesystem>
#include <system_error>

#include "platform/store/DataDir.h"
#include "platform/store/Nrbf.h"

namespace store {

namespace {

// Outcome of reading one file. Status Ok with an error set means the bytes were read but did not
// decode; Missing leaves error empty.
struct Attempt {
  ReadFileResult::Status status = ReadFileResult::Status::Missing;
  SaveData data;
  std::string error;  // set when the file exists but is not usable
  bool usable() const { return status == ReadFileResult::Status::Ok && error.empty(); }
};

Attempt TryRead(const std::string& path) {
  Attempt a;
  ReadFileResult file = ReadWholeFile(path, kMaxSaveFileBytes, false);
  a.status = file.status;
  if (file.status == ReadFileResult::Status::Missing) return a;
  if (file.status == ReadFileResult::Status::Failed) {
    a.error = file.error;
    return a;
  }
  ReadResult decoded = DecodeSave(file.bytes);
  if (!decoded.ok) {
    a.error = decoded.error;
  } else {
    a.data = std::move(decoded.data);
  }
  return a;
}

std::string FileName(const std::string& path) { return std::filesystem::path(path).filename().string(); }

}  // namespace

LoadResult SaveFile::Load(const std::string& dataDir) {
  LoadResult r;
  const std::string path = SavePath(dataDir);
  const std::string backupPath = SaveBackupPath(dataDir);
  Attempt main = TryRead(path);
  if (main.usable()) {
    r.status = LoadStatus::Loaded;
    r.data = std::move(main.data);
    return r;
  }
  Attempt backup = TryRead(backupPath);
  if (main.status == ReadFileResult::Status::Failed) {
    // Not read is not corrupt: the file may be whole and hold newer progress
    // than the backup, so nothing is moved and nothing will overwrite it.
    r.status = LoadStatus::Unreadable;
    r.data = backup.usable() ? std::move(backup.data) : NewSaveDefaults();
    r.logLine = "Save file cannot be read (" + main.error + "), left untouched; playing from " +
                (backup.usable() ? "the backup " + FileName(backupPath) : std::string("a new save")) +
                " and not saving over it";
    return r;
  }
  // From here an empty line means the main file was missing; the branches below rely on that.
  std::string line;
  if (main.status != ReadFileResult::Status::Missing) {
    std::string error;
    const std::string aside = KeepAside(path, ".corrupt", error);
    line = "Save file unreadable (" + main.error + "), " +
           (aside.empty() ? "could not keep it aside (" + error + ")" : "kept as " + FileName(aside));
  }
  // The backup stays where it is. Once the bad main file has been renamed, the next Write finds
  // none and leaves this backup alone.
  if (backup.usable()) {
    r.status = LoadStatus::RecoveredFromBackup;
    r.data = std::move(backup.data);
    r.logLine = (line.empty() ? std::string("Save file missing") : line) + "; loaded the backup " + FileName(backupPath);
    return r;
  }
  r.data = NewSaveDefaults();
  // Both files absent is an ordinary first start, so there is no log line.
  if (line.empty() && backup.status == ReadFileResult::Status::Missing) {
    r.status = LoadStatus::Missing;
    return r;
  }
  // Also reached when the main file is missing and the backup exists but is not usable.
  r.status = LoadStatus::Corrupt;
  if (line.empty()) line = "Save file missing";
  if (backup.status != ReadFileResult::Status::Missing) line += "; backup unreadable (" + backup.error + ")";
  r.logLine = line + "; starting a new save";
  return r;
}

FileResult SaveFile::Write(const std::string& dataDir, const SaveData& data) {
  FileResult r;
  // Checked before the disk is touched, so a refused record leaves even the directory uncreated.
  r.error = CheckLimits(data);
  if (!r.error.empty()) {
    r.error = "record not written: " + r.error;
    return r;
  }
  r = EnsureDataDir(dataDir);
  if (!r.ok) return r;
  const std::string path = SavePath(dataDir);
  // Only a file that reads is worth keeping; an unreadable one must not push
  // out a good backup.
  const ReadFileResult current = ReadWholeFile(path, kMaxSaveFileBytes, false);
  if (current.status == ReadFileResult::Status::Failed) {
    r.ok = false;
    r.error = "the save file cannot be read (" + current.error + "), so it is not written over";
    return r;
  }
  // The backup must be in place before the main file is replaced. If this step fails, Write stops
  // with the main file untouched.
  if (current.status == ReadFileResult::Status::Ok && DecodeSave(current.bytes).ok) {
    r = ReplaceFile(SaveBackupPath(dataDir), current.bytes);
    if (!r.ok) return r;
  }
  return ReplaceFile(path, EncodeSave(data));
}

bool SaveFile::AnyExists(const std::string& dataDir) {
  std::error_code ec;
  // The error_code overloads report failure as false instead of throwing.
  return std::filesystem::exists(SavePath(dataDir), ec) || std::filesystem::exists(SaveBackupPath(dataDir), ec);
}

}  // namespace store
