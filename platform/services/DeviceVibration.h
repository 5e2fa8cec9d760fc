#pragma once
// Vibration on this machine for the window build: a haptic device's rumble
// where SDL finds one, else the rumble of the game pads that are plugged in;
// nothing at all when there are neither. Headless runs never install it.
//
//   services::DeviceVibration device;
//   services::Vibration::Of(runtime).SetBackend([&device](const auto& r) { device.Play(r); });
#include <vector>

#include "platform/services/Vibration.h"

namespace services {

class DeviceVibration {
 public:
  DeviceVibration();
  ~DeviceVibration();
  DeviceVibration(const DeviceVibration&) = delete;
  DeviceVibration& operator=(const DeviceVibration&) = delete;

  void Play(const VibrationRequest& request);

  // The game asks for amplitudes of 2 and 3 (a short tap, a firmer one); the
  // device gets a share of its full strength, 0 to 1.
  static float Strength(int amplitude);

 private:
  void OpenHaptics();
  bool haptics_ = false;        // the haptic subsystem is up
  std::vector<void*> devices_;  // SDL_Haptic* with rumble
  int seenHaptics_ = -1;
};

}  // namespace services
