#include "platform/runtime/Log.h"

#include <spdlog/spdlog.h>

namespace rt::log {
namespace {
Sink& TheSink() {
  static Sink s;
  return s;
}
bool& Quiet() {
  static bool q = false;
  return q;
}
void Emit(spdlog::level::level_enum level, std::string_view line) {
  if (TheSink()) TheSink()(line);
  if (!Quiet()) spdlog::log(level, "{}", line);
}
}  // namespace

void Info(std::string_view line) { Emit(spdlog::level::info, line); }
void Warn(std::string_view line) { Emit(spdlog::level::warn, line); }
void Error(std::string_view line) { Emit(spdlog::level::err, line); }
void SetSink(Sink sink) { TheSink() = std::move(sink); }
void SetQuiet(bool quiet) { Quiet() = quiet; }

}  // namespace rt::log
