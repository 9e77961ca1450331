#pragma once
// A program folder and the program-wide objects the converter's small windows read, with an
// empty main window as their owner. Dialogs run in test mode and nothing is opened for real.

#include "platform/Shell.h"
#include "rendomat/localization/LangIniList.h"
#include "rendomat/localization/LanguageSwitch.h"
#include "rendomat/settings/AppParams.h"
#include "rendomat/ui/shared/AppContext.h"
#include "rendomat/ui/shared/DialogService.h"
#include "support/TestSupport.h"

#include <QWidget>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rendomat::test {

class OtherWindowsTest : public ::testing::Test {
protected:
    OtherWindowsTest() {
        programDir = morvek::test::MakeProgramFolder(dir).string();
        InitAppParams(params, programDir);
        langs.PrepareLangIniList(params.LangDir);
        context.ProgramDir = programDir;
        context.Params = &params;
        context.Strings = &strings;
        context.LangList = &langs;
        context.LangObservers = &observers;
        context.Dialogs = &DialogService::instance();
        DialogService::instance().reset();
        DialogService::instance().setTestMode(true);
        previousOpener = morvek::platform::SetShellOpener(
            [this](const std::string& target) { opened.push_back(target); });
        mainWindow.resize(800, 600);
        mainWindow.move(100, 100);
    }
    ~OtherWindowsTest() override {
        morvek::platform::SetShellOpener(previousOpener);
        DialogService::instance().reset();
    }

    morvek::test::TempDir dir;
    std::string programDir;
    TAppParams params;
    TAppStrings strings;
    TLangIniList langs;
    TLangObservers observers;
    AppContext context;
    QWidget mainWindow;
    std::vector<std::string> opened;
    morvek::platform::ShellOpener previousOpener;
};

} // namespace rendomat::test
