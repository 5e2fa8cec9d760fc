#include "platform/services/Analytics.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>

#include <nlohmann/json.hpp>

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
}  // namespace

Analytics& Analytics::Shared() {
  static Analytics a;
  return a;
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
  if (!path_.empty()) {
    std::ofstream out(path_, std::ios::app);
    for (const auto& e : buffer_) out << ToJsonLine(e) << '\n';
  }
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
