#include "app/Commands.h"

#include <iostream>

#include "app/SaveCommands.h"
#include "platform/services/DataDirectory.h"
#include "platform/store/DataDir.h"
#include "platform/store/SaveFile.h"
#include "platform/store/SaveRecord.h"

namespace app {

bool ParseSize(const std::string& text, int& width, int& height) {
  const size_t x = text.find('x');
  if (x == std::string::npos || x == 0 || x + 1 >= text.size()) return false;
  try {
    size_t a = 0, b = 0;
    width = std::stoi(text.substr(0, x), &a);
    height = std::stoi(text.substr(x + 1), &b);
    if (a != x || b != text.size() - x - 1) return false;
  } catch (...) {
    return false;
  }
  return width >= 16 && height >= 16 && width <= 8192 && height <= 8192;
}

// Until the window is there, playing loads the progress headless and shows it.
int RunPlay(const PlayOptions& options) {
  const std::string dir = options.dataDir.empty() ? services::DefaultDataDirectory() : options.dataDir;
  const store::LoadResult r = store::SaveFile::Load(dir);
  if (!r.logLine.empty()) std::cerr << r.logLine << '\n';
  const store::SaveData data = r.status == store::LoadStatus::Missing ? store::NewSaveDefaults() : r.data;
  std::cout << "Rotor & Tread (headless): progress in " << dir << '\n' << store::RecordToJson(data) << '\n';
  return 0;
}



int RunScreenshot(const ScreenshotOptions&) {
  std::cerr << "rotortread: screenshot is not available yet\n";
  return 1;
}

}  // namespace app
