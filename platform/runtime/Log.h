#pragma once
// The game's log. Lines go to the console; tests can capture them.
#include <functional>
#include <string>
#include <string_view>

namespace rt::log {

void Info(std::string_view line);
void Warn(std::string_view line);
void Error(std::string_view line);

// Every logged line is also handed to the sink, when one is set (tests).
using Sink = std::function<void(std::string_view)>;
void SetSink(Sink sink);
// Silences the console's information lines (benchmarks, simulations,
// autoplay): warnings and errors still go to standard error. The sink still
// gets every line.
void SetQuiet(bool quiet);

}  // namespace rt::log
