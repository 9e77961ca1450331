#pragma once
// rendomat-cli from its arguments to its exit code.

#include <iosfwd>
#include <string>
#include <vector>

namespace rendomat::cli {

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;
inline constexpr int kExitUsage = 2;

// Runs the tool for the arguments after the program name, with the program folder
// `programDir`. Returns the exit code: 0 every file succeeded, 1 a file failed or standard
// output could not be written, 2 bad usage, 128 + the signal number after an interrupt (130
// for Ctrl+C).
int RunCli(const std::vector<std::string>& args, const std::string& programDir);

} // namespace rendomat::cli
