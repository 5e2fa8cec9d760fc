#include "app/SaveCommands.h"

#include "platform/store/StoreCommands.h"

namespace app {

// The work lives in the store so that its tests cover the exact output.
int SaveShow(const std::string& file, std::ostream& out, std::ostream& err) {
  return store::SaveShowCommand(file, out, err);
}

int SaveFromJson(const std::string& inJson, const std::string& outDat, std::ostream& out, std::ostream& err) {
  return store::SaveFromJsonCommand(inJson, outDat, out, err);
}

int SettingsShow(const std::string& dataDir, std::ostream& out, std::ostream& err) {
  return store::SettingsShowCommand(dataDir, out, err);
}

}  // namespace app
