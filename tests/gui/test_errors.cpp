// The error log window: entries as the batch adds them, Clear log, Save log.

#include "rendomat/ui/errors/Errors.h"

#include "other_windows_fixture.h"
#include "rendomat/encoder/ErrorLog.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include <filesystem>

namespace rendomat {
namespace {

namespace fs = std::filesystem;

// Points the context's error log at this fixture's own log in the constructor body, before any
// test builds a TFormErrors, so each window reads the entries the tests add.
class ErrorsTest : public test::OtherWindowsTest {
protected:
    ErrorsTest() { context.Errors = &log; }
    // Adds a failure the way the batch run does.
    void Fail(const std::string& output) {
        // The output is prefixed with an exit code line, so each entry shows "ExitCode: 1" above
        // the output, and the entry takes the number that IncrementErrorCount returns.
        log.AddErrorLogEntry("ExitCode: 1\r\n" + output, log.IncrementErrorCount());
    }
    // Fixed date and time texts make every "Date & Time" line the same, so the expected lines can
    // be written out in full.
    ErrorLog log{[] { return ErrorLogTimeTexts{"2013-04-03", "14:05:09"}; }};
};

TEST_F(ErrorsTest, TwoFailuresAreNumberedAndCounted) {
    TFormErrors window(context, &mainWindow);
    EXPECT_EQ(window.windowTitle(), "Errors");
    EXPECT_TRUE(window.Memo()->toPlainText().isEmpty());
    Fail("first output");
    Fail("second output");
    // The test sets the caption itself from the log's count, as the batch does after a failure;
    // with two failures the title reads "Errors (2)".
    context.Windows.Errors->SetErrorWindowCaption(
        ErrorLogCaption(strings.Errors.Caption, log.ErrorCount()));
    EXPECT_EQ(window.windowTitle(), "Errors (2)");
    // The memo joins lines with '\n', so the "\r\n" inside an entry's output also splits into
    // separate lines; each entry gives six lines: heading, 10-dash rule, date line, exit code,
    // output and a 69-dash separator.
    const QStringList lines = window.Memo()->toPlainText().split('\n');
    const QStringList expected = {
        "Error # 1",   "----------",    "Date & Time: 2013-04-03 / 14:05:09",
        "ExitCode: 1", "first output",  QString(69, '-'),
        "Error # 2",   "----------",    "Date & Time: 2013-04-03 / 14:05:09",
        "ExitCode: 1", "second output", QString(69, '-')};
    EXPECT_EQ(lines, expected);
}

TEST_F(ErrorsTest, ClearLogEmptiesTheLinesButKeepsTheCount) {
    TFormErrors window(context, &mainWindow);
    Fail("output");
    // Clear log empties only the shown text; the log keeps its count, so the next failure is
    // numbered 2, not 1.
    QTest::mouseClick(window.findChild<QPushButton*>("btnClearLog"), Qt::LeftButton);
    EXPECT_TRUE(window.Memo()->toPlainText().isEmpty());
    EXPECT_EQ(log.ErrorCount(), 1);
    Fail("next");
    EXPECT_TRUE(window.Memo()->toPlainText().startsWith("Error # 2"));
}

TEST_F(ErrorsTest, SaveLogWritesEveryLineAndReportsAFailedWrite) {
    TFormErrors window(context, &mainWindow);
    Fail("output");
    auto& dialogs = DialogService::instance();

    // An empty name acts as a cancelled dialog; the request is still recorded, with the program
    // folder's Rendomat_Errors.log as the suggested path.
    dialogs.setNextFileName("");
    window.actSaveLogExecute();
    ASSERT_EQ(dialogs.fileRequests().size(), 1u);
    EXPECT_EQ(dialogs.fileRequests().back().directory,
              QString::fromStdString(programDir + "/Rendomat_Errors.log"));
    EXPECT_EQ(dialogs.fileRequests().back().filter, "Log file (*.log)");

    const fs::path file = dir / "saved.log";
    dialogs.setNextFileName(QString::fromStdString(file.string()));
    QTest::mouseClick(window.findChild<QPushButton*>("btnSaveLog"), Qt::LeftButton);
    const std::string saved = morvek::test::ReadFile(file);
    // The saved file uses "\r\n" line endings, unlike the '\n' lines in the memo.
    EXPECT_TRUE(saved.starts_with("Error # 1\r\n----------\r\n")) << saved;
    EXPECT_TRUE(saved.ends_with(std::string(69, '-') + "\r\n"));
    EXPECT_TRUE(dialogs.messages().empty());

    // The "missing" folder is never created, so this write fails; it must give exactly one message
    // and keep the log's six lines.
    dialogs.setNextFileName(QString::fromStdString((dir / "missing" / "x.log").string()));
    window.actSaveLogExecute();
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(log.Lines().size(), 6u) << "a failed save leaves the log alone";
}

// The encoder's lines are often wider than the window; it opens on their start.
TEST_F(ErrorsTest, OpensOnTheStartOfItsLines) {
    TFormErrors window(context, &mainWindow);
    // 300 characters make one line wider than the memo, so the horizontal scroll bar has a range,
    // which the next assert needs.
    Fail("Input #0, flv, from '" + std::string(300, 'x') + ".flv':");
    mainWindow.show();
    context.Windows.Show(AppWindowId::Errors);
    ASSERT_GT(window.Memo()->horizontalScrollBar()->maximum(), 0);
    EXPECT_EQ(window.Memo()->horizontalScrollBar()->value(), 0);
    EXPECT_EQ(window.Memo()->verticalScrollBar()->value(),
              window.Memo()->verticalScrollBar()->maximum())
        << "the newest entry is in view";
}

TEST_F(ErrorsTest, ClosesOnEscAndOnClose) {
    TFormErrors window(context, &mainWindow);
    mainWindow.show();
    context.Windows.Show(AppWindowId::Errors);
    // Waits until the window is active so the Escape key goes to it and not to the main window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_FALSE(window.isVisible());
    context.Windows.Show(AppWindowId::Errors);
    QTest::mouseClick(window.findChild<QPushButton*>("btnClose"), Qt::LeftButton);
    EXPECT_FALSE(window.isVisible());
}

} // namespace
} // namespace rendomat
