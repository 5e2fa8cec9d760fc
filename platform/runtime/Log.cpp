#include "platform/runtime/Log.h"

#include <spdlog/spdlog.h>

#include <cstdio>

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
  if (!Quiet()) {
    spdlog::log(level, "{}", line);
  } else if (level >= spdlog::level::warn) {
    // Quiet runs (autoplay, simulations) still say what went wrong, on
    // standard error so that their standard output stays the game's alone.
    std::fprintf(stderr, "rotortread: %s: %.*s\n", level == spdlog::level::warn ? "warning" : "error",
                 static_cast<int>(line.size()), line.data());
  }
}
}  // namespace

void Info(std::string_view line) { Emit(spdlog::level::info, line); }
void Warn(std::string_view line) { Emit(spdlog::level::warn, line); }
void Error(std::string_view line) { Emit(spdlog::level::err, line); }
void SetSink(Sink sink) { TheSink() = std::move(sink); }
void SetQuiet(bool quiet) { Quiet() = quiet; }

}  // namespace rt::log
