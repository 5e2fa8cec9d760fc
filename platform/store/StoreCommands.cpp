/*
 * Converts between stored files and one-line JSON for the command line. A command reads its whole
 * input, decodes it, and only then prints or writes the result. The first step that fails reports
 * through Error and ends the command, so nothing reaches out on failure.
 */
#include "platform/store/StoreCommands.h"

#include <ostream>
#include <string_view>

#include "platform/store/AtomicFile.h"
#include "platform/store/DataDir.h"
#include "platform/store/Nrbf.h"
#include "platform/store/SaveRecord.h"
#include "platform/store/SettingsStore.h"

namespace store {

namespace {

// 1 << 20 is 1,048,576 bytes, the read limit for both record JSON and the settings file.
constexpr std::size_t kMaxJsonBytes = 1 << 20;

// Returns the failing exit status itself, so a command can report and stop with a single return
// statement.
int Error(std::ostream& err, const std::string& line) {
  err << "rotortread: " << line << '\n';
  return 1;
}

// The view copies nothing, so bytes must outlive it.
std::string_view AsText(const std::vector<uint8_t>& bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// One message whether the file is missing or unreadable.
bool ReadInput(const std::string& path, std::size_t maxBytes, ReadFileResult& file, std::ostream& err) {
  file = ReadWholeFile(path, maxBytes);
  if (file.status == ReadFileResult::Status::Ok) return true;
  Error(err, file.status == ReadFileResult::Status::Missing ? path + ": no such file" : file.error);
  return false;
}

}  // namespace

int SaveShowCommand(const std::string& file, std::ostream& out, std::ostream& err) {
  ReadFileResult input;
  if (!ReadInput(file, kMaxSaveFileBytes, input, err)) return 1;
  const ReadResult r = DecodeSave(input.bytes);
  if (!r.ok) return Error(err, file + ": not a readable save file: " + r.error);
  out << RecordToJson(r.data) << '\n';
  return 0;
}

int SaveFromJsonCommand(const std::string& inJson, const std::string& outDat, std::ostream& out, std::ostream& err) {
  (void)out;
  ReadFileResult input;
  if (!ReadInput(inJson, kMaxJsonBytes, input, err)) return 1;
  const JsonResult r = RecordFromJson(AsText(input.bytes));
  if (!r.ok) return Error(err, inJson + ": " + r.error);
  // Reached only once the JSON has parsed, so rejected input leaves an existing outDat as it was.
  const FileResult w = ReplaceFile(outDat, EncodeSave(r.data));
  if (!w.ok) return Error(err, w.error);
  return 0;
}

int SettingsShowCommand(const std::string& dataDir, std::ostream& out, std::ostream& err) {
  const std::string path = SettingsPath(dataDir);
  const ReadFileResult file = ReadWholeFile(path, kMaxJsonBytes, false);
  // Not read through ReadInput, which reports a missing file as an error: here it means no
  // settings yet, and the command succeeds.
  if (file.status == ReadFileResult::Status::Missing) {
    out << "{}\n";
    return 0;
  }
  if (file.status != ReadFileResult::Status::Ok) return Error(err, file.error);
  const SettingsParse parsed = ParseSettings(AsText(file.bytes));
  if (!parsed.ok) return Error(err, path + ": " + parsed.error);
  out << SettingsToJson(parsed.values, false) << '\n';
  return 0;
}

}  // namespace store
