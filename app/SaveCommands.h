#pragma once
// The save and settings commands of the command line:
//   rotortread save show FILE
//   rotortread save from-json IN.json OUT.dat
//   rotortread settings show [--data-dir DIR]
// Each returns the exit status: 0, or 1 after one line on err.
#include <iosfwd>
#include <string>

namespace app {

int SaveShow(const std::string& file, std::ostream& out, std::ostream& err);
int SaveFromJson(const std::string& inJson, const std::string& outDat, std::ostream& out, std::ostream& err);
int SettingsShow(const std::string& dataDir, std::ostream& out, std::ostream& err);

}  // namespace app
