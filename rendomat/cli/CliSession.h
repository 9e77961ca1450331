#pragma once
// What the converter's start-up reads, read the same way for the command-line tool: the
// program folder of the executable, rendomat.ini, the language, and the encoder settings of a
// profile (or of the last session). Nothing is written.

#include "rendomat/cli/CliOptions.h"
#include "rendomat/core/BatchRun.h"
#include "rendomat/localization/AppStrings.h"
#include "rendomat/localization/LangIniList.h"
#include "rendomat/settings/AppParams.h"

#include <stdexcept>
#include <string>

namespace rendomat {
class InputFileList;
}

namespace rendomat::cli {

// A named file that cannot be used: bad usage, reported before anything is touched.
class CliUsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct CliSession {
    TAppParams params;
    TAppStrings strings;
    TLangIniList langList;
    BatchRunSettings run; // encoder settings and the run's choices
};

// Fills the session for the program folder `programDir`. Throws CliUsageError when a file the
// options name (settings, profile, language) cannot be read.
void LoadCliSession(const CliOptions& options, const std::string& programDir, CliSession& session);

// Puts the inputs of the command line on the list, in order. Returns the named files the list
// does not accept (unsupported types; files of a kind no input can be, such as a named pipe,
// are left to the list's TakeRefusedInputs). Throws CliUsageError for a list file that cannot
// be read.
std::vector<std::string> FillInputList(const CliOptions& options, InputFileList& list);

} // namespace rendomat::cli
