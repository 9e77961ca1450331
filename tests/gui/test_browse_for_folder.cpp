/*
 * Checks the folder picker: it opens a QFileDialog at the start folder with the given title,
 * returns "" on cancel and the entered folder on accept. A function installed with SetFolderDialog
 * replaces the dialog entirely. The callback passed to WhenDialogShows acts on the dialog in the
 * user's place.
 */
#include "platform/qt/BrowseForFolder.h"

#include "support/TestSupport.h"
#include "support/gui/WhenDialogShows.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QTimer>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace fs = std::filesystem;
using morvek::platform::BrowseForFolder;
using morvek::test::WhenDialogShows;

TEST(BrowseForFolder, OpensAtTheStartFolderAndCancelGivesEmpty) {
    morvek::test::TempDir dir;
    const fs::path start = dir / "start folder";
    fs::create_directories(start);
    QString shownFolder;
    QString shownTitle;
    WhenDialogShows([&](QFileDialog& dialog) {
        shownFolder = dialog.directory().absolutePath();
        shownTitle = dialog.windowTitle();
        dialog.reject();
    });
    // Cancel gives an empty string rather than the start folder.
    EXPECT_EQ(BrowseForFolder("Output directory", start.string(), nullptr), "");
    EXPECT_EQ(shownFolder.toStdString(), start.string());
    EXPECT_EQ(shownTitle.toStdString(), "Output directory");
}

TEST(BrowseForFolder, ReturnsTheChosenFolder) {
    morvek::test::TempDir dir;
    const fs::path chosen = dir / "chosen";
    fs::create_directories(chosen);
    WhenDialogShows([&](QFileDialog& dialog) {
        // Entering the folder is what a user's choice amounts to in folder mode; a selection
        // made through selectFile() races with the dialog's background listing.
        dialog.setDirectory(QString::fromStdString(chosen.string()));
        static_cast<QDialog&>(dialog).accept(); // QFileDialog hides it
    });
    // An empty title is accepted; the result is the folder the dialog was last set to, not the
    // start folder.
    EXPECT_EQ(BrowseForFolder("", dir.str(), nullptr), chosen.string());
}

TEST(BrowseForFolder, AnsweringFunctionStandsInForTheDialog) {
    // The answering function receives the title and start folder unchanged, so "t|/s" proves both
    // were passed through.
    auto previous =
        morvek::platform::SetFolderDialog([](const std::string& title, const std::string& start,
                                             QWidget*) { return title + "|" + start; });
    EXPECT_EQ(BrowseForFolder("t", "/s", nullptr), "t|/s");
    // Restoring the previous function lets later tests in the same process get the real dialog
    // again.
    morvek::platform::SetFolderDialog(previous);
}
