// The progress window as the front end of a run: its state at creation, its settings, the
// output area that only changes at its end, and the Abort / Close button.

#include "rendomat/ui/progress/Progress.h"

#include "other_windows_fixture.h"
#include "rendomat/core/ConversionState.h"
#include "rendomat/core/ProgressTexts.h"
#include "rendomat/encoder/Monitor.h"
#include "rendomat/persistence/ProgramSettings.h"
#include "rendomat/ui/progress/ProgressOutput.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>

namespace rendomat {
namespace {

class ProgressTest : public test::OtherWindowsTest {
protected:
    ProgressTest() { context.State = &state; }
    ConversionState state;
};

QString Text(const QWidget& window, const char* name) {
    return window.findChild<QLabel*>(name)->text();
}

TEST_F(ProgressTest, StartsEmptyWithItsTextsAndTheNormalBarColour) {
    TFormProgress window(context, &mainWindow);
    EXPECT_EQ(window.windowTitle(), "Conversion");
    EXPECT_EQ(Text(window, "lblStatusDesc"), "Status:");
    EXPECT_EQ(Text(window, "lblProgress"), "Progress:");
    EXPECT_EQ(window.findChild<QPushButton*>("btnAbort")->text(), "Abort");
    EXPECT_EQ(window.findChild<QCheckBox*>("chHideEncoderOutput")->text(),
              "Don't show encoder output");
    for (const char* name : {"lblStatus", "lblInputFile", "lblOutputFile"})
        EXPECT_TRUE(Text(window, name).isEmpty()) << name;
    EXPECT_TRUE(window.ShownOutput().isEmpty());
    EXPECT_GE(window.minimumWidth(), 600) << "and as wide as the longest status";
    EXPECT_EQ(window.minimumHeight(), 200);
    EXPECT_EQ(window.findChild<QProgressBar*>("pbFile")->palette().color(QPalette::Highlight),
              QColor(0x2D, 0x3F, 0x68));
    window.show();
    EXPECT_FALSE(window.findChild<QPushButton*>("Button1")->isVisible());
    EXPECT_FALSE(window.findChild<QPushButton*>("Button2")->isVisible());
    EXPECT_EQ(context.Windows.Progress, &window);
}

TEST_F(ProgressTest, ReadsBackItsSettingsOnlyFromAnExistingFile) {
    {
        TFormProgress window(context, &mainWindow);
        EXPECT_FALSE(window.HideEncoderOutput());
        EXPECT_EQ(window.height(), 460);
    }
    morvek::test::WriteFile(params.IniFile,
                            "[PROGRESS]\r\nDontShowEncoderOutput=1\r\nLeft=5\r\nTop=6\r\n"
                            "Width=1700\r\nHeight=300\r\n");
    TFormProgress window(context, &mainWindow);
    EXPECT_TRUE(window.HideEncoderOutput());
    const QSize area = QGuiApplication::primaryScreen()->availableGeometry().size();
    const QSize expected = QSize(1700, 300).boundedTo(area).expandedTo(window.minimumSize());
    EXPECT_EQ(window.size(), expected);
    ProgressWindowSettings stored;
    window.StoreSettings(stored);
    EXPECT_TRUE(stored.DontShowEncoderOutput);
    EXPECT_EQ(QSize(stored.Width, stored.Height), expected);
}

// A size beyond any screen (a hand-edited or damaged file) opens at most as large as the screen's
// available area, and that is what is written back.
TEST_F(ProgressTest, StoredSizeBeyondTheScreenOpensWithinIt) {
    morvek::test::WriteFile(params.IniFile,
                            "[PROGRESS]\r\nWidth=2147483647\r\nHeight=2147483647\r\n");
    TFormProgress window(context, &mainWindow);
    const QSize area = QGuiApplication::primaryScreen()->availableGeometry().size();
    EXPECT_EQ(window.size(), area.expandedTo(window.minimumSize()));
}

TEST_F(ProgressTest, OutputAreaChangesOnlyAtItsEnd) {
    TFormProgress window(context, &mainWindow);
    ProgressView& view = window;
    view.OutputAreaAppend("Input #0");
    view.OutputAreaAppend("frame=  1 fps=0");
    view.OutputAreaTruncate(1); // the status line is rewritten in place
    view.OutputAreaAppend("frame= 25 fps=25");
    view.OutputAreaTruncate(10);
    EXPECT_EQ(window.ShownOutput(), "Input #0\nframe= 25 fps=25");
    view.OutputAreaAppend("");
    view.OutputAreaAppend("muxing overhead: 1%");
    EXPECT_EQ(window.ShownOutput(), "Input #0\nframe= 25 fps=25\n\nmuxing overhead: 1%");
    view.OutputAreaTruncate(0);
    EXPECT_TRUE(window.ShownOutput().isEmpty());
    view.OutputAreaAppend("next file");
    EXPECT_EQ(window.ShownOutput(), "next file");
}

TEST_F(ProgressTest, LongOutputKeepsTheNewestLinesAndItsCount) {
    TFormProgress window(context, &mainWindow);
    ProgressView& view = window;
    const int total = ProgressOutput::kShownLines + 1500;
    for (int i = 1; i <= total; ++i) {
        view.OutputAreaAppend("line " + std::to_string(i));
        view.OutputAreaAppend("frame=" + std::to_string(i));
        view.OutputAreaTruncate(static_cast<std::size_t>(i));
    }
    ProgressOutput* output = window.Output();
    EXPECT_EQ(output->LineCount(), static_cast<std::size_t>(total));
    // The last status line was taken back.
    EXPECT_EQ(output->document()->blockCount(), ProgressOutput::kShownLines - 1);
    EXPECT_TRUE(window.ShownOutput().endsWith("\nline " + QString::number(total)));
    view.OutputAreaTruncate(static_cast<std::size_t>(total - 2));
    EXPECT_TRUE(window.ShownOutput().endsWith("\nline " + QString::number(total - 2)));
    // Taking back more than is still shown empties the area.
    view.OutputAreaTruncate(10);
    EXPECT_TRUE(window.ShownOutput().isEmpty());
    EXPECT_EQ(output->LineCount(), 10u);
}

TEST_F(ProgressTest, PlaceholderStandsInWhileTheLinesStayCurrent) {
    TFormProgress window(context, &mainWindow);
    ProgressView& view = window;
    view.OutputAreaAppend("one");
    view.ShowOutputPlaceholder(strings.Main.PleaseWait);
    view.OutputAreaAppend("two");
    EXPECT_EQ(window.ShownOutput(), "Please wait...");
    view.ShowOutputLines();
    EXPECT_EQ(window.ShownOutput(), "one\ntwo");
}

TEST_F(ProgressTest, LabelsTitlesAndColoursFollowTheRun) {
    TFormProgress window(context, &mainWindow);
    ProgressWindowView& progress = *context.Windows.Progress;
    progress.ShowProgressWindow();
    EXPECT_TRUE(window.isVisible());
    progress.SetInputFileText("/in/a.flv");
    progress.SetOutputFileText("/out/a.avi");
    progress.SetStatusText("Converting file: 1 / 3");
    progress.SetStatusColour(0x0000FF);
    progress.SetProgressPosition(5);
    progress.SetProgressCaption("Progress: 5%");
    progress.SetApplicationTitle("5% Morvek Rendomat 1.6");
    progress.SetProgressBarColour(0xFF0000);
    progress.SetProgressVisible(false);
    progress.SetAbortCaption("Close");
    EXPECT_EQ(Text(window, "lblInputFile"), "/in/a.flv");
    EXPECT_EQ(Text(window, "lblOutputFile"), "/out/a.avi");
    EXPECT_EQ(Text(window, "lblStatus"), "Converting file: 1 / 3");
    EXPECT_EQ(window.findChild<QLabel*>("lblStatus")->palette().color(QPalette::WindowText),
              QColor(Qt::red));
    EXPECT_EQ(window.findChild<QProgressBar*>("pbFile")->value(), 5);
    EXPECT_EQ(window.windowTitle(), "Progress: 5%");
    EXPECT_EQ(mainWindow.windowTitle(), "5% Morvek Rendomat 1.6");
    EXPECT_EQ(window.findChild<QProgressBar*>("pbFile")->palette().color(QPalette::Highlight),
              QColor(Qt::blue));
    EXPECT_FALSE(window.findChild<QProgressBar*>("pbFile")->isVisible());
    EXPECT_FALSE(window.findChild<QLabel*>("lblProgress")->isVisible());
    EXPECT_EQ(window.findChild<QPushButton*>("btnAbort")->text(), "Close");
}

// The main window shows the same title in its tray hint and the batch's share on its task-bar
// entry; it learns both from the progress window, never from the engine.
TEST_F(ProgressTest, TellsTheMainWindowTheTitleAndTheBatchShareItShows) {
    struct Watcher : RunProgressWatcher {
        std::vector<std::string> titles;
        std::vector<int> percents;
        void ApplicationTitleShown(const std::string& title) override { titles.push_back(title); }
        void BatchProgressShown(int percent) override { percents.push_back(percent); }
    } watcher;
    TFormProgress window(context, &mainWindow);
    window.SetApplicationTitle("no one told");
    context.Windows.Main = &watcher;
    window.SetApplicationTitle("5% Morvek Rendomat 1.6");
    window.SetBatchProgress(40, "File 2 / 3");
    window.SetStatusText("Converting file: 2 / 3");
    context.Windows.Main = nullptr;
    EXPECT_EQ(watcher.titles, std::vector<std::string>{"5% Morvek Rendomat 1.6"});
    EXPECT_EQ(watcher.percents, std::vector<int>{40});
    EXPECT_EQ(mainWindow.windowTitle(), "5% Morvek Rendomat 1.6");
}

TEST_F(ProgressTest, AbortGoesToTheRunAndClosesOnlyWithoutOne) {
    TFormProgress window(context, &mainWindow);
    int aborts = 0;
    window.SetAbortHandler([&] {
        ++aborts;
        return !state.Converting;
    });
    window.show();
    state.Converting = true;
    QTest::mouseClick(window.findChild<QPushButton*>("btnAbort"), Qt::LeftButton);
    EXPECT_EQ(aborts, 1);
    EXPECT_TRUE(window.isVisible());
    // Closing the window during a run aborts it and hides the window.
    window.close();
    EXPECT_EQ(aborts, 2);
    EXPECT_FALSE(window.isVisible());

    state.Converting = false;
    window.show();
    QTest::mouseClick(window.findChild<QPushButton*>("btnAbort"), Qt::LeftButton);
    EXPECT_FALSE(window.isVisible());
}

// The line at the top of the output area.
QString TopLine(const ProgressOutput& output) {
    return output.cursorForPosition(QPoint(1, 1)).block().text();
}

// The area follows new lines; a user who scrolled up keeps the lines in view, also while the
// oldest lines drop off, until scrolling back to the bottom.
TEST_F(ProgressTest, OutputFollowsNewLinesUnlessTheUserScrolledUp) {
    TFormProgress window(context, &mainWindow);
    window.show();
    ProgressView& view = window;
    ProgressOutput& output = *window.Output();
    QScrollBar& bar = *output.verticalScrollBar();
    int next = 1;
    auto add = [&](int count) {
        for (const int end = next + count; next < end; ++next) {
            view.OutputAreaAppend("line " + std::to_string(next));
            view.OutputAreaAppend("frame=" + std::to_string(next)); // rewritten in place
            view.OutputAreaTruncate(output.LineCount() - 1);
        }
    };
    add(300);
    ASSERT_GT(bar.maximum(), 0);
    EXPECT_EQ(bar.value(), bar.maximum());
    // Also the lines that arrive while "Please wait..." or nothing at all is shown.
    view.ShowOutputPlaceholder("Please wait...");
    add(100);
    view.ShowOutputLines();
    EXPECT_EQ(bar.value(), bar.maximum());
    window.hide();
    add(100);
    window.show();
    EXPECT_EQ(bar.value(), bar.maximum());

    // The second time the oldest lines drop off while the user looks at others.
    for (const int before : {150, ProgressOutput::kShownLines}) {
        bar.setValue(bar.maximum());
        add(before);
        bar.setValue(bar.value() - 40);
        const QString top = TopLine(output);
        add(150);
        EXPECT_EQ(TopLine(output), top) << "after " << next - 1 << " lines";
        EXPECT_LT(bar.value(), bar.maximum());
    }
    ASSERT_GT(output.LineCount(), static_cast<std::size_t>(ProgressOutput::kShownLines));

    bar.setValue(bar.maximum());
    add(20);
    EXPECT_EQ(bar.value(), bar.maximum());
}

// At its narrowest the window still shows the whole status of a long batch, in every shipped
// language.
TEST_F(ProgressTest, StatusLineFitsTheNarrowestWindowInEveryLanguage) {
    TFormProgress window(context, &mainWindow);
    window.show();
    QLabel& status = *window.findChild<QLabel*>("lblStatus");
    EncodeInfo info;
    info.fileNo = 118;
    info.fileCount = 120;
    info.twoPass = true;
    info.passNo = 2;
    info.totalFrames = 270000; // three hours at 25 frames a second
    for (const char* language : {"English", "German", "French", "Spanish", "Polish"}) {
        SCOPED_TRACE(language);
        ASSERT_TRUE(SwitchLanguage(language, langs, strings, params.LanguageIni, observers));
        window.SetStatusText(
            BuildProgressStatus(ProgressTextsFor(strings), info, 269999, "1450", 100));
        window.resize(window.minimumWidth(), window.height());
        window.layout()->activate();
        const int needed = status.fontMetrics().horizontalAdvance(status.text());
        EXPECT_GE(status.contentsRect().width(), needed);
        EXPECT_LE(status.mapTo(&window, QPoint(status.width(), 0)).x(), window.width());
    }
}

} // namespace
} // namespace rendomat
