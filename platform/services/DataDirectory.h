#pragma once
#include <string>

namespace services {

// The platform's per-user application directory (SDL's preference path),
// without a trailing separator; "." when the platform offers none.
std::string DefaultDataDirectory();

}  // namespace services
