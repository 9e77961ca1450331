#pragma once
// Replacing a file as a whole, so that a crash or a full disk never leaves half of it.

#include <string>

namespace morvek::platform {

// Writes `bytes` to a new file beside `path` and renames it over `path`. An existing file
// keeps its permission bits; a symbolic link at `path` keeps pointing at the replaced file.
// On failure the old file is left untouched and `error` holds the system's message.
bool ReplaceFileAtomically(const std::string& path, const std::string& bytes, std::string& error);

} // namespace morvek::platform
