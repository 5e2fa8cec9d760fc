#pragma once
// The command-line tools over the store. Each writes its result to out, or
// one line to err and returns 1; bad input never crashes and never leaves a
// partial output file.
#include <iosfwd>
#include <string>

namespace store {

// Prints the save file's record as one line of JSON, keys in record order.
int SaveShowCommand(const std::string& file, std::ostream& out, std::ostream& err);
// Reads a record from JSON and writes it as a save file (crash-safe replace).
int SaveFromJsonCommand(const std::string& inJson, const std::string& outDat, std::ostream& out, std::ostream& err);
// Prints the stored settings of the data directory as one line of JSON;
// reads only, so a bad file is reported and left where it is.
int SettingsShowCommand(const std::string& dataDir, std::ostream& out, std::ostream& err);

}  // namespace store
