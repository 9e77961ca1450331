#pragma once
// Looking up and acting on the converter's own child processes by their executable, used to
// stop an encoder that does not react to its quit key.
//
// Only direct children of this process are ever touched; other copies of the same program on
// the computer are left alone. Paths are compared after resolving symbolic links, without
// regard to letter case.

#include <cstdint>
#include <string>

#include "platform/Process.h"

namespace rendomat {

// Full path of a process's executable, empty when unknown.
std::string GetProcessFileName(morvek::platform::ProcessId id);

// Kills (SIGKILL) every child of ours whose executable is `path`. A path without a folder part
// is expanded against the current folder, or, when no such file is there, looked up in PATH as
// a child started by that name would be. True when at least one process was killed.
bool TerminateApp(const std::string& path);

// Windows priority class values accepted by SetFFmpegPriority.
inline constexpr std::uint32_t IDLE_PRIORITY_CLASS = 0x40;
inline constexpr std::uint32_t BELOW_NORMAL_PRIORITY_CLASS = 0x4000;
inline constexpr std::uint32_t NORMAL_PRIORITY_CLASS = 0x20;
inline constexpr std::uint32_t ABOVE_NORMAL_PRIORITY_CLASS = 0x8000;
inline constexpr std::uint32_t HIGH_PRIORITY_CLASS = 0x80;
inline constexpr std::uint32_t REALTIME_PRIORITY_CLASS = 0x100;

// Gives every child of ours whose executable is `path` the priority of the class (mapped to
// a niceness: idle 19, below normal 10, normal 0, above normal -5, high -10, realtime -20).
// True when the call for the last matching process succeeded; false for an unknown class or
// when nothing matched.
bool SetFFmpegPriority(const std::string& path, std::uint32_t priorityClass);

} // namespace rendomat
