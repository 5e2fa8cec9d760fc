#pragma once
// One hidden window with its OpenGL context for the whole test program.
//
// It is never closed: closing the last context unloads the GL driver, and the
// leak checker would then report the driver's own start-up allocations with
// no module left to recognise them by.
#include <string>

#include "platform/render/Window.h"

namespace render::testing {

// nullptr (with the reason) when this machine cannot open one.
inline Window* SharedWindow(std::string& reason) {
  static std::string error;
  static Window* window = [] {
    WindowOptions options;
    options.width = 180;
    options.height = 320;
    options.hidden = true;
    options.allowOffscreen = true;
    options.vsync = false;
    return Window::Create(options, error).release();
  }();
  reason = error;
  return window;
}

}  // namespace render::testing
