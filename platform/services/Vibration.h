#pragma once
// Device vibration, one per runtime. Requests pass a gate (the game's
// "vibration" setting) and then reach the device backend; accepted requests
// are also kept for tests.
#include <cstddef>
#include <functional>
#include <vector>

#include "platform/runtime/Fwd.h"

namespace services {

struct VibrationRequest {
  int milliseconds;
  int amplitude;
};

class Vibration {
 public:
  // The runtime's, made on first use.
  static Vibration& Of(rt::Runtime& runtime);
  Vibration();

  void Vibrate(int milliseconds, int amplitude);
  // While the gate answers false, requests do nothing. Without a gate every request passes.
  void SetGate(std::function<bool()> gate) { gate_ = std::move(gate); }
  // The device: SDL haptics or rumble in the window build; nothing headless.
  void SetBackend(std::function<void(const VibrationRequest&)> backend) { backend_ = std::move(backend); }
  // The most recent accepted requests (bounded, oldest dropped).
  const std::vector<VibrationRequest>& Log() const { return log_; }
  size_t Count() const { return count_; }  // all accepted requests since the last clear
  void ClearLog();

 private:
  std::function<bool()> gate_;
  std::function<void(const VibrationRequest&)> backend_;
  std::vector<VibrationRequest> log_;
  size_t count_ = 0;
};

}  // namespace services
