#pragma once
// The converter's command line: a file to put on the list and, from the launcher, the output
// page to open with.

#include "rendomat/settings/EncoderSettings.h"

#include <optional>
#include <string>
#include <vector>

namespace rendomat {

struct StartArguments {
    // The first argument that is not an option; empty when none.
    std::string File;
    // `--output-format AVI|MPG` (or `--output-format=...`, any letter case); a value naming no
    // page is ignored, as the window has no terminal to tell.
    std::optional<OutputFormatKind> OutputFormat;
};

// `arguments` without the program's own name.
StartArguments ParseStartArguments(const std::vector<std::string>& arguments);

} // namespace rendomat
