#pragma once
// Programmer errors are loud: a broken rule stops the program with a message
// that says what is wrong and how to mend it. On in every build, tests and
// sanitizer builds included (they define NDEBUG, which would silence assert).
#include <string_view>

namespace rt {

// Writes `message` to standard error and aborts.
[[noreturn]] void Fail(std::string_view message);

#define RT_CHECK(condition, message) \
  do {                               \
    if (!(condition)) ::rt::Fail(message); \
  } while (false)

}  // namespace rt
