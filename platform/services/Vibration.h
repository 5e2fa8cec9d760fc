#pragma once
// Device vibration. Requests pass a gate (the game's "vibration" setting) and
// then reach the device backend; accepted requests are also kept for tests.
#include <cstddef>
#include <functional>
#include <vector>

namespace services {

struct VibrationRequest {
  int milliseconds;
  int amplitude;
};

void Vibrate(int milliseconds, int amplitude);

// While the gate answers false, requests do nothing. Without a gate every request passes.
void SetVibrationGate(std::function<bool()> gate);
// The device: SDL haptics or rumble in the window build; nothing headless.
void SetVibrationBackend(std::function<void(const VibrationRequest&)> backend);
// The most recent accepted requests (bounded, oldest dropped).
const std::vector<VibrationRequest>& VibrationLog();
size_t VibrationCount();  // all accepted requests since the last clear
void ClearVibrationLog();

}  // namespace services
