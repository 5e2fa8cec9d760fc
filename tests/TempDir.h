#pragma once
// A fresh, empty temporary folder of the caller's own. Named by mkdtemp, not by
// the process id: under node every process has the same id (42), so folders
// named by it would be shared by test runs side by side.
#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace rt::testing {

inline std::filesystem::path MakeTempDir(std::string_view tag) {
  std::string name = (std::filesystem::temp_directory_path() / ("rotortread-" + std::string(tag) + "-XXXXXX")).string();
  if (!::mkdtemp(name.data())) throw std::runtime_error("cannot make a temporary folder from " + name);
  return name;
}

}  // namespace rt::testing
