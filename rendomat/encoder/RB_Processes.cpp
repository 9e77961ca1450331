/*
 * Finds this process's direct children whose executable matches a given program path, then kills
 * them or changes their niceness. The given path is made absolute with links resolved, upper-cased
 * in ASCII, and compared with each listed process's upper-cased executable path. TerminateApp and
 * SetFFmpegPriority both select processes through MatchingChildren, so processes with other
 * parents are never touched. A priority class is mapped to a niceness first, and an unknown class
 * returns before any process is looked up.
 */
#include "rendomat/encoder/RB_Processes.h"

#include <csignal>
#include <filesystem>
#include <optional>

namespace rendomat {

namespace platform = morvek::platform;
namespace fs = std::filesystem;

namespace {

// Only a to z change, so the comparison ignores case for ASCII letters alone.
std::string UpperAscii(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return text;
}

// The path the way /proc reports a running executable: absolute, symbolic links resolved.
std::string ResolvedTarget(const std::string& path) {
    std::error_code ec;
    std::string full;
    // For a bare name, a file in the current folder wins, then the platform lookup; if both fail,
    // the current-folder path is used as a last resort.
    if (path.find('/') == std::string::npos) {
        fs::path inCurrent = fs::current_path(ec) / path;
        full = (!ec && fs::exists(inCurrent, ec)) ? inCurrent.string() : std::string();
        if (full.empty())
            full = platform::ResolveProgramPath(path);
        if (full.empty())
            full = inCurrent.string();
    } else {
        full = platform::ResolveProgramPath(path);
    }
    // weakly_canonical resolves links in the existing part of the path; on error the lexically
    // normalized path is used, which drops "." and ".." but keeps links.
    fs::path resolved = fs::weakly_canonical(full, ec);
    return ec ? fs::path(full).lexically_normal().string() : resolved.string();
}

// Our direct children running the executable at `path`.
std::vector<platform::ProcessId> MatchingChildren(const std::string& path) {
    std::vector<platform::ProcessId> result;
    // An empty path matches nothing and returns before the process list is read.
    if (path.empty())
        return result;
    const platform::ProcessId own = platform::CurrentProcessId();
    const std::string target = UpperAscii(ResolvedTarget(path));
    for (const auto& process : platform::ListProcesses()) {
        if (process.parentPid == own && !process.exePath.empty() &&
            UpperAscii(process.exePath) == target)
            result.push_back(process.pid);
    }
    return result;
}

std::optional<int> NiceOfClass(std::uint32_t priorityClass) {
    switch (priorityClass) {
    case IDLE_PRIORITY_CLASS:
        return 19;
    case BELOW_NORMAL_PRIORITY_CLASS:
        return 10;
    case NORMAL_PRIORITY_CLASS:
        return 0;
    case ABOVE_NORMAL_PRIORITY_CLASS:
        return -5;
    case HIGH_PRIORITY_CLASS:
        return -10;
    case REALTIME_PRIORITY_CLASS:
        return -20;
    default:
        return std::nullopt;
    }
}

} // namespace

std::string GetProcessFileName(platform::ProcessId id) {
    return platform::ProcessExePath(id);
}

bool TerminateApp(const std::string& path) {
    bool result = false;
    // A failed kill does not stop the loop, and one success is enough for true.
    for (platform::ProcessId pid : MatchingChildren(path))
        if (platform::KillProcess(pid, SIGKILL))
            result = true;
    return result;
}

bool SetFFmpegPriority(const std::string& path, std::uint32_t priorityClass) {
    std::optional<int> nice = NiceOfClass(priorityClass);
    if (!nice)
        return false;
    bool result = false;
    // Each call overwrites the result: with three matches where the first fails and the last
    // succeeds, the result is true.
    for (platform::ProcessId pid : MatchingChildren(path))
        result = platform::SetProcessNice(pid, *nice);
    return result;
}

} // namespace rendomat
