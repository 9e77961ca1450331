/*
 * Shows the folder-choice dialog through a replaceable function held in a function-local static,
 * so that tests can answer in place of Qt's modal dialog; BrowseForFolder calls whatever is
 * installed at that moment.
 */
#include "platform/qt/BrowseForFolder.h"

#include <QFileDialog>
#include <QString>

#include <utility>

namespace morvek::platform {

namespace {

std::string ShowFolderDialog(const std::string& title, const std::string& startFolder,
                             QWidget* owner) {
    const QString chosen = QFileDialog::getExistingDirectory(owner, QString::fromStdString(title),
                                                             QString::fromStdString(startFolder),
                                                             QFileDialog::ShowDirsOnly);
    return chosen.toStdString();
}

FolderDialog& CurrentDialog() {
    static FolderDialog dialog = ShowFolderDialog;
    return dialog;
}

} // namespace

std::string BrowseForFolder(const std::string& title, const std::string& startFolder,
                            QWidget* owner) {
    return CurrentDialog()(title, startFolder, owner);
}

FolderDialog SetFolderDialog(FolderDialog dialog) {
    // An empty replacement falls back to the Qt dialog, so the held function is never empty and
    // the call in BrowseForFolder cannot throw bad_function_call.
    return std::exchange(CurrentDialog(), dialog ? std::move(dialog) : ShowFolderDialog);
}

} // namespace morvek::platform
