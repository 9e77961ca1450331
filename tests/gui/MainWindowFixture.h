#pragma once
// The converter started on a temporary program folder, with every dialog, folder browser and
// shell call answered by the test instead of shown or opened.

#include "platform/Shell.h"
#include "platform/qt/BrowseForFolder.h"
#include "rendomat/core/ConversionState.h"
#include "rendomat/persistence/InputFileList.h"
#include "rendomat/ui/MainProgram.h"
#include "rendomat/ui/MainWindow.h"
#include "rendomat/ui/shared/DialogService.h"
#include "support/TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QWidget>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace rendomat::test {

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        DialogService::instance().reset();
        DialogService::instance().setTestMode(true);
        previousOpener_ = morvek::platform::SetShellOpener(
            [this](const std::string& target) { opened.push_back(target); });
        previousFolderDialog_ = morvek::platform::SetFolderDialog(
            [this](const std::string&, const std::string& start, QWidget*) {
                browseStarts.push_back(start);
                return browseAnswer;
            });
        programDir = morvek::test::MakeProgramFolder(tmp);
    }

    void TearDown() override {
        program.reset();
        morvek::platform::SetShellOpener(previousOpener_);
        morvek::platform::SetFolderDialog(previousFolderDialog_);
        DialogService::instance().setTestMode(false);
        DialogService::instance().reset();
    }

    // Starts the converter (the main window and whatever windows `windows` makes).
    TFormMain&
    Start(const std::string& commandLineFile = {},
          const RendomatProgram::WindowFactories& windows = RendomatProgram::DefaultWindows()) {
        return StartWith({commandLineFile, std::nullopt}, windows);
    }
    TFormMain&
    StartWith(const StartArguments& start,
              const RendomatProgram::WindowFactories& windows = RendomatProgram::DefaultWindows()) {
        program = std::make_unique<RendomatProgram>(programDir.string(), start, windows);
        return program->Main();
    }

    AppContext& Ctx() { return program->Context(); }
    QAction* Act(const char* name) { return program->Main().Action(QString::fromLatin1(name)); }
    template <typename W> W* Find(const char* name) {
        return program->Main().findChild<W*>(QString::fromLatin1(name));
    }

    morvek::test::TempDir tmp;
    std::filesystem::path programDir;
    std::unique_ptr<RendomatProgram> program;
    std::vector<std::string> opened;       // what the shell was asked to open
    std::vector<std::string> browseStarts; // start folders of the folder browser
    std::string browseAnswer;              // what the folder browser answers (empty: cancel)

private:
    morvek::platform::ShellOpener previousOpener_;
    morvek::platform::FolderDialog previousFolderDialog_;
};

} // namespace rendomat::test
