#pragma once
// The folder-choice dialog.

#include <functional>
#include <string>

class QWidget;

namespace morvek::platform {

// Lets the user choose an existing folder, starting at `startFolder` (the dialog's own default
// place when empty). Returns the chosen folder, or an empty text when the user cancels.
std::string BrowseForFolder(const std::string& title, const std::string& startFolder,
                            QWidget* owner);

// What BrowseForFolder shows. Tests put an answering function in place of the modal dialog;
// an empty function restores the dialog. Returns the previous one.
using FolderDialog = std::function<std::string(const std::string& title,
                                               const std::string& startFolder, QWidget* owner)>;
FolderDialog SetFolderDialog(FolderDialog dialog);

} // namespace morvek::platform
