#pragma once
// Where a program of the suite keeps what it writes (its settings, profiles and window
// position): beside itself in a portable folder or a build folder that it may write to, else in
// the user's configuration folder: always for an installed program, whoever runs it (the
// superuser could write beside it, and the package manager would leave those files behind), and
// for a folder the user may not write to. Each program asks once at start and keeps the answer.

#include <string>

namespace morvek::platform {

// $XDG_CONFIG_HOME when it is an absolute path, else $HOME/.config.
std::string ConfigDirectory();

// True when the effective user may create files in `folder`. The superuser, whom the system
// lets write anywhere, is held to the folder's write bits, so a folder made read-only stays so.
bool IsWritableFolder(const std::string& folder);

// The suite's folder in the user's configuration folder: ConfigDirectory() + "/morvek".
std::string UserSettingsDirectory();

// The file the install writes into each program folder it fills. A portable folder and the
// build folder have none.
inline constexpr const char* InstalledMarkerName = "morvek-installed";

// True when `programDir` holds the install's marker file.
bool IsInstalledProgramFolder(const std::string& programDir);

// UserSettingsDirectory() for an installed program folder or one that exists but is not
// writable; else empty (everything stays beside the program). Nothing is created.
std::string SettingsFolderFor(const std::string& programDir);

} // namespace morvek::platform
