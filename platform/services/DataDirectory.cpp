#include "platform/services/DataDirectory.h"

#include <SDL.h>

#include <cstdlib>

namespace services {
namespace {
constexpr const char* kOrg = "RotorTread";
constexpr const char* kApp = "RotorTread";
}  // namespace

std::string DefaultDataDirectory() {
#ifdef __EMSCRIPTEN__
  // The page mounts its IndexedDB-backed folder here before the game starts.
  return "/data";
#endif
  char* path = SDL_GetPrefPath(kOrg, kApp);
  if (!path) return ".";
  std::string dir(path);
  SDL_free(path);
  while (dir.size() > 1 && (dir.back() == '/' || dir.back() == '\\')) dir.pop_back();
  return dir;
}

std::string DefaultDataDirectoryName() {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
  // SDL's rule on Linux: $XDG_DATA_HOME, else $HOME/.local/share, then org/app.
  const char* xdg = std::getenv("XDG_DATA_HOME");
  std::string base;
  if (xdg && *xdg) {
    base = xdg;
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    base = std::string(home) + "/.local/share";
  } else {
    return ".";
  }
  while (base.size() > 1 && base.back() == '/') base.pop_back();
  return base + "/" + kOrg + "/" + kApp;
#else
  return DefaultDataDirectory();
#endif
}

}  // namespace services
