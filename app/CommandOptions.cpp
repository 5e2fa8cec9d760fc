/*
 * Validates raw option text and reports failures through an error string and a false result,
 * leaving the printing to the caller.
 */
#include "app/CommandOptions.h"

#include <filesystem>
#include <limits>
#include <system_error>

namespace app {

bool ParseSeed(const std::string& text, uint64_t& seed, std::string& error) {
  constexpr uint64_t kMax = std::numeric_limits<uint64_t>::max();
  uint64_t value = 0;
  bool ok = !text.empty();
  for (const char c : text) {
    if (c < '0' || c > '9') {
      ok = false;
      break;
    }
    const uint64_t digit = static_cast<uint64_t>(c - '0');
    // Tests for overflow before multiplying, as unsigned arithmetic would wrap silently. With
    // value 1844674407370955161, a next digit of 5 gives exactly the maximum and passes; for 6 the
    // limit drops to 1844674407370955160 and the text is refused.
    if (value > (kMax - digit) / 10) {
      ok = false;
      break;
    }
    value = value * 10 + digit;
  }
  if (!ok) {
    error = "--seed must be a whole number from 0 to " + std::to_string(kMax) + ", not '" + text + "'";
    return false;
  }
  seed = value;
  return true;
}

bool CheckDataDirOption(const std::string& dir, std::string& error) {
  if (dir.empty()) {
    error = "--data-dir must not be empty";
    return false;
  }
  std::error_code ec;
  const auto status = std::filesystem::status(dir, ec);
  // Must come before the test of ec, which may also be set for a missing path.
  if (status.type() == std::filesystem::file_type::not_found) return true;
  if (ec) {
    error = "--data-dir " + dir + " cannot be used: " + ec.message();
    return false;
  }
  if (status.type() != std::filesystem::file_type::directory) {
    error = "--data-dir " + dir + " is not a directory";
    return false;
  }
  return true;
}

bool SplitSquad(const std::string& text, std::vector<std::string>& names, std::string& error) {
  names.clear();
  size_t start = 0;
  for (;;) {
    const size_t comma = text.find(',', start);
    // For "a,,b" the second name is empty and position 2 is reported. A trailing comma leaves
    // start at the text's end, where substr gives an empty name, so "a," fails as well.
    const std::string name = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    if (name.empty()) {
      error = "--squad has an empty unit name at position " + std::to_string(names.size() + 1) +
              " (names are separated by single commas)";
      return false;
    }
    names.push_back(name);
    if (comma == std::string::npos) return true;
    start = comma + 1;
  }
}

}  // namespace app
