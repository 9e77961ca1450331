#pragma once
// Replacing a file as a whole, so that a crash or a full disk never leaves half of it.

#include <functional>
#include <string>
#include <string_view>

namespace morvek::platform {

// Writes `bytes` to a new file beside `path` and renames it over `path`. An existing file
// keeps its permission bits; a symbolic link at `path` keeps pointing at the replaced file.
// On failure the old file is left untouched and `error` holds the system's message.
bool ReplaceFileAtomically(const std::string& path, const std::string& bytes, std::string& error);

// Takes the next piece of the new file's bytes; false once a write failed.
using ByteSink = std::function<bool(std::string_view)>;
// The same replacement for contents too long to hold in memory at once: `produce` hands them
// to the sink it gets, piece by piece.
bool ReplaceFileAtomically(const std::string& path,
                           const std::function<void(const ByteSink&)>& produce, std::string& error);

// The moments of a replacement after which a crash leaves a different file behind: the new
// bytes are written to the temporary file, they are on the disk, the temporary file has taken
// the target's place.
enum class ReplaceStep { Written, Synced, Renamed };

// Called at each of those moments by every later replacement in this process; nullptr for
// none. Lets a test stop a saver at a chosen moment and kill it there.
using ReplaceStepHook = void (*)(ReplaceStep);
void SetReplaceStepHook(ReplaceStepHook hook);

} // namespace morvek::platform
