#pragma once
// Replacing a file as a whole, so that a crash or a full disk never leaves half of it.

#include <string>

namespace morvek::platform {

// Writes `bytes` to a new file beside `path` and renames it over `path`. An existing file
// keeps its permission bits; a symbolic link at `path` keeps pointing at the replaced file.
// On failure the old file is left untouched and `error` holds the system's message.
bool ReplaceFileAtomically(const std::string& path, const std::string& bytes, std::string& error);

// The moments of a replacement after which a crash leaves a different file behind: the new
// bytes are written to the temporary file, they are on the disk, the temporary file has taken
// the target's place.
enum class ReplaceStep { Written, Synced, Renamed };

// Called at each of those moments by every later replacement in this process; nullptr for
// none. Lets a test stop a saver at a chosen moment and kill it there.
using ReplaceStepHook = void (*)(ReplaceStep);
void SetReplaceStepHook(ReplaceStepHook hook);

} // namespace morvek::platform
