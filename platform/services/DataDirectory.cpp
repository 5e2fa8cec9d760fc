#include "platform/services/DataDirectory.h"

#include <SDL.h>

namespace services {

std::string DefaultDataDirectory() {
  char* path = SDL_GetPrefPath("RotorTread", "RotorTread");
  if (!path) return ".";
  std::string dir(path);
  SDL_free(path);
  while (dir.size() > 1 && (dir.back() == '/' || dir.back() == '\\')) dir.pop_back();
  return dir;
}

}  // namespace services
