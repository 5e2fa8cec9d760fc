/*
 * Runs the screenshot and icon commands: check the size, produce the image, write it as a PNG.
 * Each failure prints one line to standard error and returns 1.
 */
#include "app/Commands.h"

#include <iostream>

#include "app/Screenshot.h"
#include "art/AppIcon.h"
#include "platform/render/Renderer.h"

namespace app {

bool ParseSize(const std::string& text, int& width, int& height) {
  const size_t x = text.find('x');
  if (x == std::string::npos || x == 0 || x + 1 >= text.size()) return false;
  try {
    size_t a = 0, b = 0;
    width = std::stoi(text.substr(0, x), &a);
    height = std::stoi(text.substr(x + 1), &b);
    // stoi stops quietly at the first character it can't use, so the consumed lengths are compared
    // with the whole parts: "540x960" gives 3 and 3, while "540x960px" consumes 3 of 5 and is
    // refused.
    if (a != x || b != text.size() - x - 1) return false;
  } catch (...) {
    // stoi throws on text without a number and on values beyond int; both count as a bad size.
    return false;
  }
  return width >= 16 && height >= 16 && width <= 8192 && height <= 8192;
}

int RunScreenshot(const ScreenshotOptions& options) {
  int width = 0, height = 0;
  if (!ParseSize(options.size, width, height)) {
    std::cerr << "rotortread: --size must be WxH with both from 16 to 8192, not '" << options.size << "'\n";
    return 1;
  }
  std::string error;
  auto shot = Screenshot::Take({options.scene, width, height, options.seed, options.contentDir}, error);
  // Rendering and writing share one error string; the short circuit keeps the first failure's
  // message and never touches a null shot.
  if (!shot || !render::WritePng(options.out, shot->image(), error)) {
    std::cerr << "rotortread: screenshot: " << error << '\n';
    return 1;
  }
  return 0;
}

int RunIcon(const IconOptions& options) {
  if (options.size < 16 || options.size > 1024) {
    std::cerr << "rotortread: icon: --size must be from 16 to 1024, not " << options.size << '\n';
    return 1;
  }
  std::string error;
  if (!render::WritePng(options.out, art::DrawAppIcon(options.size), error)) {
    std::cerr << "rotortread: icon: " << error << '\n';
    return 1;
  }
  return 0;
}

}  // namespace app
