#pragma once
#include <string>

namespace services {

// The platform's per-user application directory (SDL's preference path),
// without a trailing separator; "." when the platform offers none. SDL
// creates the directory when it is missing.
std::string DefaultDataDirectory();

// The same path, worked out without creating anything: for help texts and
// commands that only read.
std::string DefaultDataDirectoryName();

}  // namespace services
