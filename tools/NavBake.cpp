// rotortread_navbake CONTENT_DIR OUT.cpp: builds the navigation mesh of every
// location in the content with Recast, as the game would when showing it, and
// writes them as C++ data keyed by what they were built from. The game then
// copies a baked mesh instead of building it; a location whose geometry or
// settings differ from the bake's (other content) is built as before.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>

#include "core/GameScene.h"
#include "core/Locations.h"
#include "platform/nav/NavMeshCache.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"

namespace {

constexpr const char* kHead =
    "// Made by rotortread_navbake from the content files at build time.\n"
    "#include \"app/BakedNavMeshes.h\"\n#include \"platform/nav/NavMeshCache.h\"\n\nnamespace {\n";
constexpr const char* kTail = "\nnamespace app {\nvoid RegisterBakedNavMeshes() {\n";

bool WriteFile(const char* path, const std::string& text) {
  std::ofstream file(path, std::ios::binary);
  file << text;
  if (file.flush()) return true;
  std::cerr << "rotortread_navbake: cannot write " << path << '\n';
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: rotortread_navbake CONTENT_DIR OUT.cpp\n";
    return 2;
  }
  rt::log::SetQuiet(true);
  try {
    const auto content = game::LoadGameContent(argv[1]);
    rt::Runtime runtime;
    const auto locations = game::BuildLocations(runtime, content->levels, content->tuning, nullptr, false);
    std::string out = kHead;
    std::string adds;
    char buf[64];
    for (size_t i = 0; i < locations.size(); ++i) {
      const auto* nav = locations[i].root->GetComponent<game::LocationNavigation>();
      std::string error;
      const std::vector<unsigned char> data = nav::BuildNavMeshData(nav->geometry, nav->settings, error);
      if (data.empty()) {
        // The game logs the same failure when it shows the location.
        std::cerr << "rotortread_navbake: location " << locations[i].root->name() << ": " << error << '\n';
        continue;
      }
      out += "const unsigned char kMesh" + std::to_string(i) + "[] = {";
      for (size_t b = 0; b < data.size(); ++b) {
        out += (b % 32 == 0 ? "\n" : "");
        out += std::to_string(data[b]) + ",";
      }
      out += "\n};\n";
      std::snprintf(buf, sizeof buf, "0x%016llxull",
                    static_cast<unsigned long long>(nav::NavMeshKey(nav->geometry, nav->settings)));
      adds += "  nav::AddBakedNavMesh(" + std::string(buf) + ", kMesh" + std::to_string(i) + ");\n";
    }
    out += "}  // namespace\n" + std::string(kTail) + adds + "}\n}  // namespace app\n";
    if (!WriteFile(argv[2], out)) return 1;
  } catch (const std::exception& e) {
    // Broken content is the game's to report, with its own error at start-up;
    // the build goes on without baked meshes.
    std::cerr << "rotortread_navbake: no meshes baked: " << e.what() << '\n';
    return WriteFile(argv[2], std::string(kHead) + "}  // namespace\n" + kTail + "}\n}  // namespace app\n") ? 0 : 1;
  }
  return 0;
}
