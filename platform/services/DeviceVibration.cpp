/*
 * Turns a vibration request into rumble on every haptic device that supports it, or on the opened
 * game pads when there is none. Play scales the amplitude, lets OpenHaptics refresh the shared
 * device list, then drives one group or the other. The destructor closes the devices before it
 * shuts the subsystem down.
 */
#include "platform/services/DeviceVibration.h"

#include <SDL2/SDL.h>

#include <algorithm>

namespace services {

// Amplitude 2 gives 0.5 and 3 gives 0.75; 4 and above give full strength, zero and below give 0.
float DeviceVibration::Strength(int amplitude) { return std::clamp(static_cast<float>(amplitude) / 4.0f, 0.0f, 1.0f); }

DeviceVibration::DeviceVibration() {
  haptics_ = SDL_InitSubSystem(SDL_INIT_HAPTIC) == 0;
  OpenHaptics();
}

DeviceVibration::~DeviceVibration() {
  for (void* d : devices_) SDL_HapticClose(static_cast<SDL_Haptic*>(d));
  if (haptics_) SDL_QuitSubSystem(SDL_INIT_HAPTIC);
}

void DeviceVibration::OpenHaptics() {
  if (!haptics_) return;
  const int count = SDL_NumHaptics();
  // Devices are reopened only when their number changes; the initial -1 makes the first call go
  // through.
  if (count == seenHaptics_) return;
  seenHaptics_ = count;
  for (void* d : devices_) SDL_HapticClose(static_cast<SDL_Haptic*>(d));
  devices_.clear();
  for (int i = 0; i < count; ++i) {
    SDL_Haptic* h = SDL_HapticOpen(i);
    if (!h) continue;
    if (SDL_HapticRumbleSupported(h) == SDL_TRUE && SDL_HapticRumbleInit(h) == 0)
      devices_.push_back(h);
    else
      SDL_HapticClose(h);
  }
}

void DeviceVibration::Play(const VibrationRequest& request) {
  const float strength = Strength(request.amplitude);
  if (strength <= 0.0f || request.milliseconds <= 0) return;
  const Uint32 ms = static_cast<Uint32>(request.milliseconds);
  OpenHaptics();  // a device plugged in since the last request
  for (void* d : devices_) SDL_HapticRumblePlay(static_cast<SDL_Haptic*>(d), strength, ms);
  if (!devices_.empty()) return;
  // Pads the window has opened: their rumble motors, low and high alike.
  const Uint16 motor = static_cast<Uint16>(strength * 0xFFFF);
  for (int i = 0; i < SDL_NumJoysticks(); ++i) {
    if (!SDL_IsGameController(i)) continue;
    // Finds only pads that are already open; others yield null and are skipped.
    if (SDL_GameController* pad = SDL_GameControllerFromInstanceID(SDL_JoystickGetDeviceInstanceID(i)))
      SDL_GameControllerRumble(pad, motor, motor, ms);
  }
}

}  // namespace services
