#pragma once
// The bash completion of rendomat-cli, written from its option table, so that an option the
// tool takes is an option the shell offers.

#include <string>

namespace rendomat::cli {

// The completion script as installed in share/bash-completion/completions: the options, the
// values of an option with choices, and files of the kind each option takes.
std::string BashCompletionScript();

} // namespace rendomat::cli
