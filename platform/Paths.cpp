/*
 * Answers where the running executable, the current, temporary, home, data, cache, desktop and
 * videos folders are, and finds programs on the search path. Environment variables come first; the
 * home folder falls back to the user database, and the data, cache and user folders are built on
 * it. Desktop and videos are read from user-dirs.dirs through FolderFromUserDirs, which parses a
 * given text, so it can also be called without the file. Failures give an empty string or nullopt,
 * not an error.
 */
#include "platform/Paths.h"

#include "platform/Environment.h"

#include <cerrno>
#include <fstream>
#include <pwd.h>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace morvek::platform {

namespace {

// readlink neither adds a terminating zero nor reports truncation, so a result that fills the
// whole buffer may be cut: the buffer doubles (4096, 8192, ...) until the length is below its
// size. Any error gives an empty string.
std::string ReadLink(const char* path) {
    std::vector<char> buffer(4096);
    for (;;) {
        ssize_t n = readlink(path, buffer.data(), buffer.size());
        if (n < 0)
            return "";
        if (static_cast<std::size_t>(n) < buffer.size())
            return std::string(buffer.data(), static_cast<std::size_t>(n));
        buffer.resize(buffer.size() * 2);
    }
}

// An unset variable yields "", so callers need only test for empty.
std::string NonEmptyEnv(const char* name) {
    auto value = GetEnv(name);
    return value ? *value : "";
}

// The folder `name` of the user's user-dirs.dirs, nullopt when not configured there.
std::optional<std::string> ConfiguredUserFolder(const std::string& name, const std::string& home) {
    // Unlike the data and cache folders, a relative XDG_CONFIG_HOME is used as it stands.
    std::string config = NonEmptyEnv("XDG_CONFIG_HOME");
    if (config.empty())
        config = home + "/.config";
    std::ifstream in(config + "/user-dirs.dirs");
    if (!in)
        return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return FolderFromUserDirs(text.str(), name, home);
}

bool IsExecutableFile(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
           access(path.c_str(), X_OK) == 0;
}

} // namespace

std::string ExecutablePath() {
    return ReadLink("/proc/self/exe");
}

std::string CurrentDirectory() {
    std::vector<char> buffer(4096);
    // getcwd fails with ERANGE when the buffer is too short, so it doubles and retries; any other
    // error gives an empty string.
    while (!getcwd(buffer.data(), buffer.size())) {
        if (errno != ERANGE)
            return "";
        buffer.resize(buffer.size() * 2);
    }
    return buffer.data();
}

std::string TempDirectory() {
    std::string dir = NonEmptyEnv("TMPDIR");
    return dir.empty() ? "/tmp" : dir;
}

std::string HomeDirectory() {
    std::string home = NonEmptyEnv("HOME");
    if (!home.empty())
        return home;
    // getpwuid_r stores the entry's strings in this buffer; no entry or an error gives an empty
    // string.
    std::vector<char> buffer(16384);
    passwd entry;
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
        found->pw_dir)
        return found->pw_dir;
    return "";
}

std::string DataDirectory() {
    const std::string data = NonEmptyEnv("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is ignored: "data" gives $HOME/.local/share.
    return data.starts_with('/') ? data : HomeDirectory() + "/.local/share";
}

std::string CacheDirectory() {
    const std::string cache = NonEmptyEnv("XDG_CACHE_HOME");
    return cache.starts_with('/') ? cache : HomeDirectory() + "/.cache";
}

std::optional<std::string> DesktopFromUserDirs(const std::string& userDirsText,
                                               const std::string& home) {
    return FolderFromUserDirs(userDirsText, "XDG_DESKTOP_DIR", home);
}

std::optional<std::string> FolderFromUserDirs(const std::string& userDirsText,
                                              const std::string& name, const std::string& home) {
    std::istringstream in(userDirsText);
    std::string line;
    const std::string key = name + "=";
    while (std::getline(in, line)) {
        // Leading blanks are skipped, and lines not starting with the key there (comments, other
        // keys) are passed over; the first match decides.
        std::size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line.compare(start, key.size(), key) != 0)
            continue;
        std::string value = line.substr(start + key.size());
        // Trailing CR and spaces go before the quotes are removed:
        // "XDG_DESKTOP_DIR=\"$HOME/Work/\"" with home /home/a gives /home/a/Work.
        while (!value.empty() && (value.back() == '\r' || value.back() == ' '))
            value.pop_back();
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        if (value.rfind("$HOME", 0) == 0)
            value = home + value.substr(5);
        // Only "$HOME/..." and absolute paths are valid in that file.
        if (value.empty() || value[0] != '/')
            return std::nullopt;
        // Trailing slashes are dropped, but "/" stays "/".
        while (value.size() > 1 && value.back() == '/')
            value.pop_back();
        return value;
    }
    return std::nullopt;
}

std::string DesktopDirectory() {
    const std::string home = HomeDirectory();
    return ConfiguredUserFolder("XDG_DESKTOP_DIR", home).value_or(home + "/Desktop");
}

std::string VideosDirectory() {
    const std::string home = HomeDirectory();
    return ConfiguredUserFolder("XDG_VIDEOS_DIR", home).value_or(home);
}

std::string FindInSearchPath(const std::string& name) {
    if (name.empty() || name.find('/') != std::string::npos)
        return "";
    // Without PATH, the system's own default search path, as exec would use.
    const std::optional<std::string> variable = GetEnv("PATH");
    // A PATH that is set but empty has only an empty entry, which is skipped, so nothing is found.
    const std::string path = variable ? *variable : "/bin:/usr/bin";
    std::size_t start = 0;
    // The <= visits the entry after a final colon; start = end + 1 then passes the size and ends
    // the loop.
    while (start <= path.size()) {
        std::size_t end = path.find(':', start);
        if (end == std::string::npos)
            end = path.size();
        std::string folder = path.substr(start, end - start);
        if (!folder.empty()) {
            // PATH "bin:/usr/bin" with "x" found in bin returns the current folder + "/bin/x".
            std::string candidate = folder + (folder.back() == '/' ? "" : "/") + name;
            if (IsExecutableFile(candidate))
                return candidate.front() == '/' ? candidate : CurrentDirectory() + "/" + candidate;
        }
        start = end + 1;
    }
    return "";
}

} // namespace morvek::platform
