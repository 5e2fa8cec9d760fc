#include "platform/services/Vibration.h"

namespace services {
namespace {
constexpr size_t kLogCap = 256;
struct State {
  std::function<bool()> gate;
  std::function<void(const VibrationRequest&)> backend;
  std::vector<VibrationRequest> log;
  size_t count = 0;
};
State& S() {
  static State s;
  return s;
}
}  // namespace

void Vibrate(int milliseconds, int amplitude) {
  State& s = S();
  if (s.gate && !s.gate()) return;
  const VibrationRequest r{milliseconds, amplitude};
  ++s.count;
  if (s.log.capacity() < kLogCap) s.log.reserve(kLogCap);
  if (s.log.size() == kLogCap) s.log.erase(s.log.begin());
  s.log.push_back(r);
  if (s.backend) s.backend(r);
}

void SetVibrationGate(std::function<bool()> gate) { S().gate = std::move(gate); }
void SetVibrationBackend(std::function<void(const VibrationRequest&)> backend) { S().backend = std::move(backend); }
const std::vector<VibrationRequest>& VibrationLog() { return S().log; }
size_t VibrationCount() { return S().count; }
void ClearVibrationLog() {
  S().log.clear();
  S().count = 0;
}

}  // namespace services
