#pragma once
// Checks of command-line values that the parser alone would let through.
#include <cstdint>
#include <string>
#include <vector>

namespace app {

// A seed in decimal digits only, 0 to 2^64 - 1: no sign, no wrapping.
bool ParseSeed(const std::string& text, uint64_t& seed, std::string& error);

// A --data-dir value that can be a data directory: not empty, and a
// directory if anything is there already (a missing one is created later).
bool CheckDataDirOption(const std::string& dir, std::string& error);

// Comma-separated unit names; an empty name anywhere is an error.
bool SplitSquad(const std::string& text, std::vector<std::string>& names, std::string& error);

}  // namespace app
