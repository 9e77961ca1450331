/*
 * Decides where a program's files go: an install marker file, or an existing folder it cannot
 * write to, sends them to the user's configuration folder; otherwise they stay beside the program.
 */
#include "platform/SettingsFolder.h"

#include "platform/Environment.h"
#include "platform/Paths.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace morvek::platform {

std::string ConfigDirectory() {
    const std::string config = GetEnv("XDG_CONFIG_HOME").value_or("");
    // A relative or empty XDG_CONFIG_HOME is ignored; for example, "cfg" gives HOME + "/.config".
    return config.starts_with('/') ? config : HomeDirectory() + "/.config";
}

bool IsWritableFolder(const std::string& folder) {
    struct stat info;
    // An empty folder name is checked as the root folder.
    const std::string path = folder.empty() ? "/" : folder;
    if (stat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
        return false;
    if (faccessat(AT_FDCWD, path.c_str(), W_OK | X_OK, AT_EACCESS) != 0)
        return false;
    // Root usually passes the access check whatever the mode, so it also needs a write bit set: a
    // 0555 folder counts as not writable for it.
    return geteuid() != 0 || (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0;
}

std::string UserSettingsDirectory() {
    return ConfigDirectory() + "/morvek";
}

bool IsInstalledProgramFolder(const std::string& programDir) {
    struct stat info;
    const std::string marker = programDir + "/" + InstalledMarkerName;
    return stat(marker.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::string SettingsFolderFor(const std::string& programDir) {
    if (IsInstalledProgramFolder(programDir))
        return UserSettingsDirectory();
    struct stat info;
    const std::string path = programDir.empty() ? "/" : programDir;
    // A folder that is not there (a program folder named by a caller) keeps the usual layout.
    if (stat(path.c_str(), &info) != 0 || IsWritableFolder(path))
        return {};
    return UserSettingsDirectory();
}

} // namespace morvek::platform
