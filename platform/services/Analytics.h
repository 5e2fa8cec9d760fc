#pragma once
// The analytics event reporter, one per runtime. Events are
// buffered until Send(); each sent event becomes one line of analytics.jsonl:
// {"event": NAME, "params": {...}, "time": ISO-8601}, keys in report order.
#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "platform/runtime/Fwd.h"

namespace services {

using AnalyticsValue = std::variant<int32_t, std::string>;
// Keys in insertion order, types kept.
using AnalyticsParams = std::vector<std::pair<std::string, AnalyticsValue>>;

struct AnalyticsEvent {
  std::string name;
  AnalyticsParams params;
  std::string time;  // ISO-8601, UTC
};

class Analytics {
 public:
  // The runtime's, made on first use: nothing reported, no output file.
  static Analytics& Of(rt::Runtime& runtime);

  void ReportEvent(const std::string& name, const AnalyticsParams& params);
  // Sends the buffered events now: appends them to the output file.
  void Send();

  // Where sent events go; empty keeps them in memory only. A torn last line
  // left in the file by an earlier run is cut away here, with one log line.
  void SetOutputFile(std::string path);
  const std::string& outputFile() const { return path_; }
  // Clock for the "time" field; tests and simulations pin it.
  void SetClock(std::string (*clock)()) { clock_ = clock; }
  // Sent events of this run (bounded), for tests.
  const std::vector<AnalyticsEvent>& sent() const { return sent_; }
  void Reset();

  static std::string ToJsonLine(const AnalyticsEvent& e);

 private:
  void WriteLines();

  std::string path_;
  std::string (*clock_)() = nullptr;
  std::vector<AnalyticsEvent> buffer_;
  std::vector<AnalyticsEvent> sent_;
};

}  // namespace services
