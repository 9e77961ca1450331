#pragma once
// The converter's shortcut on the user's desktop: a desktop entry file that starts the
// program from its own folder.
//
// A shell folder is named as the settings of the desktop name it ("Desktop"); a name this
// platform does not know gives no folder, and the operations then do nothing (or report false).
// Failures are silent.

#include <string>

namespace morvek::platform {

// The file name of the converter's desktop shortcut.
inline constexpr const char* DesktopShortcutName = "Morvek Rendomat.desktop";

// The user's desktop folder (XDG_DESKTOP_DIR, else $HOME/Desktop); empty when unknown.
std::string GetDesktopDir();

// The folder behind a shell-folder name ("Desktop"), empty for an unknown name.
std::string ShellFolderPath(const std::string& folderName);

bool ShortcutExists(const std::string& folderName, const std::string& linkName);
// Writes (or overwrites) a desktop entry `linkName` in the folder, creating the folder when
// missing. The entry starts `target` without arguments, in the target's folder, and is named
// after `description`, with the image file `icon` when one is given; the file is made
// executable, as desktops require of a trusted launcher.
void CreateShortcut(const std::string& description, const std::string& target,
                    const std::string& folderName, const std::string& linkName,
                    const std::string& icon = {});
void DeleteShortcut(const std::string& folderName, const std::string& linkName);

// The text of a desktop entry that starts `target` (exposed for tests).
std::string DesktopEntryText(const std::string& description, const std::string& target,
                             const std::string& icon = {});
// `path` as one argument of an Exec line, quoted and escaped, as it stands in the file.
std::string DesktopExecArgument(const std::string& path);
// A text as the value of a string key, escaped, as it stands in the file.
std::string DesktopStringValue(const std::string& text);

} // namespace morvek::platform
