#pragma once
// The progress and error windows driven by a real batch engine, with a host that records the
// main window's part.

#include "other_windows_fixture.h"
#include "rendomat/core/BatchRun.h"
#include "rendomat/core/ConversionState.h"
#include "rendomat/encoder/ErrorLog.h"
#include "rendomat/persistence/InputFileList.h"
#include "rendomat/ui/errors/Errors.h"
#include "rendomat/ui/progress/Progress.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>

namespace rendomat::test {

namespace fs = std::filesystem;

// The main window's part of the front end, reduced to what these tests need; the progress and
// error windows play their own parts.
class TestHost : public QuietBatchHost {
public:
    void ShowMessage(const std::string& text) override { messages.push_back(text); }
    void ProcessMessages() override {
        QCoreApplication::processEvents();
        if (onProcessMessages)
            onProcessMessages();
    }

    std::vector<std::string> messages;
    std::function<void()> onProcessMessages;
};

class ProgressRunTest : public OtherWindowsTest {
protected:
    explicit ProgressRunTest() {
        fs::create_directories(dir / "tmp");
        context.State = &state;
        context.Errors = &errorLog;
        context.InputList = &list;
        list.SetReadyText(strings.Main.Ready);
        settings.OutDirIsInDir = false;
        settings.OutDir = (dir / "out").string();
        mainWindow.setWindowTitle(MainWindowCaption);
        mainWindow.show();
        progressWindow.emplace(context, &mainWindow);
        errorsWindow.emplace(context, &mainWindow);
    }
    TFormProgress& progress() { return *progressWindow; }
    TFormErrors& errors() { return *errorsWindow; }
    void MakeRun(BatchRunServices services = BatchRunServices::Real()) {
        run.emplace(params, strings, state, list, errorLog,
                    BatchRunFrontEnd{host, progress(), errors()}, std::move(services));
        context.Batch = &*run;
    }
    fs::path AddClip(const std::string& name, double seconds) {
        fs::create_directories(dir / "in");
        const std::string d = std::to_string(seconds);
        const fs::path path = morvek::test::MakeMedia(
            dir / "in" / name, {"-f", "lavfi", "-i", "testsrc=d=" + d + ":s=160x120:r=25", "-f",
                                "lavfi", "-i", "sine=d=" + d, "-c:v", "mpeg4", "-c:a", "mp2"});
        list.AddToList(path.string());
        list.SetChecked(list.Count() - 1, true);
        return path;
    }
    QString Label(const char* name) { return progress().findChild<QLabel*>(name)->text(); }
    void ClickAbort() {
        QTest::mouseClick(progress().findChild<QPushButton*>("btnAbort"), Qt::LeftButton);
    }

    // Each test has its own temporary folder, so two-pass folders of parallel tests never meet.
    morvek::test::ScopedEnv tmpDir{"TMPDIR", (dir / "tmp").string()};
    ConversionState state;
    ErrorLog errorLog;
    InputFileList list;
    BatchRunSettings settings;
    // Created once the context holds the objects they follow.
    std::optional<TFormProgress> progressWindow;
    std::optional<TFormErrors> errorsWindow;
    TestHost host;
    std::optional<BatchRun> run;
};

} // namespace rendomat::test
