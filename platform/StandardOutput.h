#pragma once
// Whether what a command-line program printed reached its standard output. Output to a file or
// a pipe sits in a buffer, so a full disk shows only when the buffer is written, often as the
// program ends, where nobody looks.

#include "platform/Process.h"

#include <optional>

namespace morvek::platform {

// Writes out what std::cout holds. The failure of this or of any earlier write to standard
// output, with the system's message when it is known; nullopt when everything went out.
std::optional<OsError> FlushStandardOutput();

} // namespace morvek::platform
