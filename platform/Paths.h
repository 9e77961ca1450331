#pragma once
// Where things are: the running executable, the current, temporary, home and desktop
// folders, and programs on the search path.

#include <optional>
#include <string>

namespace morvek::platform {

// Full path of the running executable (the resolved /proc/self/exe).
std::string ExecutablePath();
// The process's current folder; empty when it cannot be determined.
std::string CurrentDirectory();
// $TMPDIR when set and not empty, else "/tmp".
std::string TempDirectory();
// $HOME, else the home folder of the user database; empty when neither is known.
std::string HomeDirectory();
// $XDG_CACHE_HOME when it is an absolute path, else $HOME/.cache: for files the program can
// make again.
std::string CacheDirectory();
// $XDG_DATA_HOME when it is an absolute path, else $HOME/.local/share: the user's share of
// what a package would install (icons, menu entries).
std::string DataDirectory();
// XDG_DESKTOP_DIR of user-dirs.dirs (in $XDG_CONFIG_HOME, else ~/.config) with $HOME
// expanded, else $HOME/Desktop.
std::string DesktopDirectory();
// Desktop folder as configured in the given user-dirs.dirs text, nullopt when not configured.
std::optional<std::string> DesktopFromUserDirs(const std::string& userDirsText,
                                               const std::string& home);
// The folder `name` (XDG_VIDEOS_DIR, ...) as configured in the given user-dirs.dirs text,
// nullopt when not configured.
std::optional<std::string> FolderFromUserDirs(const std::string& userDirsText,
                                              const std::string& name, const std::string& home);
// XDG_VIDEOS_DIR of user-dirs.dirs (as for the desktop folder), else $HOME, where the desktop
// puts what has no folder of its own. Nothing is created.
std::string VideosDirectory();
// Full path of an executable file named `name` in a folder of $PATH (without PATH: /bin and
// /usr/bin); empty when none. Empty entries of $PATH (the current folder) are not searched, so
// a program is never found in whatever folder the user stands in; a relative folder is made
// absolute. The one search for programs: finding the encoder and starting any child use it.
std::string FindInSearchPath(const std::string& name);

} // namespace morvek::platform
