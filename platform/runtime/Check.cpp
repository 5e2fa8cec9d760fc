#include "platform/runtime/Check.h"

#include <cstdio>
#include <cstdlib>

namespace rt {

void Fail(std::string_view message) {
  // Straight to standard error: the log may be the thing that is not set up.
  std::fprintf(stderr, "%.*s\n", static_cast<int>(message.size()), message.data());
  std::fflush(stderr);
  std::abort();
}

}  // namespace rt
