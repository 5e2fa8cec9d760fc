#include "platform/services/Vibration.h"

#include <memory>

#include "platform/runtime/Runtime.h"

namespace services {
namespace {
constexpr size_t kLogCap = 256;
}  // namespace

Vibration& Vibration::Of(rt::Runtime& runtime) {
  return runtime.FindOrMake<Vibration>([] { return std::make_shared<Vibration>(); });
}

// Sized once, so that a buzz in a running battle never grows it.
Vibration::Vibration() { log_.reserve(kLogCap); }

void Vibration::Vibrate(int milliseconds, int amplitude) {
  if (gate_ && !gate_()) return;
  const VibrationRequest r{milliseconds, amplitude};
  ++count_;
  if (log_.size() == kLogCap) log_.erase(log_.begin());
  log_.push_back(r);
  if (backend_) backend_(r);
}

void Vibration::ClearLog() {
  log_.clear();
  count_ = 0;
}

}  // namespace services
