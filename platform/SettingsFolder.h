#pragma once
// Where a program of the suite keeps what it writes (its settings, profiles and window
// position): beside itself when it may write there, as a portable folder or a build folder
// allows, else in the user's configuration folder, as an installed program must. Each program
// asks once at start and keeps the answer.

#include <string>

namespace morvek::platform {

// $XDG_CONFIG_HOME when it is an absolute path, else $HOME/.config.
std::string ConfigDirectory();

// True when the effective user may create files in `folder`. The superuser, whom the system
// lets write anywhere, is held to the folder's write bits, so a folder made read-only stays so.
bool IsWritableFolder(const std::string& folder);

// The suite's folder in the user's configuration folder: ConfigDirectory() + "/morvek".
std::string UserSettingsDirectory();

// Empty when `programDir` is writable (everything stays beside the program) or missing, else
// UserSettingsDirectory(). Nothing is created.
std::string SettingsFolderFor(const std::string& programDir);

} // namespace morvek::platform
