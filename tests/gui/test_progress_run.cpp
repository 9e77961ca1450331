// The progress and error windows driven by the batch engine through real encodes: what the
// user sees while a file converts, Abort during and after a run, and failures in the log.

#include "progress_run_fixture.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>

namespace rendomat {
namespace {

namespace fs = std::filesystem;
using test::ProgressRunTest;

TEST_F(ProgressRunTest, RealEncodeShowsItsProgressAndEndsWithClose) {
    AddClip("clip.avi", 4.0);
    MakeRun();
    std::vector<QString> statuses;
    std::vector<QString> captions;
    // This runs each time the run hands control back to the host. Repeated statuses are dropped so
    // the list stays short, while every caption is kept.
    host.onProcessMessages = [&] {
        if (statuses.empty() || statuses.back() != Label("lblStatus"))
            statuses.push_back(Label("lblStatus"));
        captions.push_back(progress().windowTitle());
    };
    run->ConvertExecute(settings);

    // The parts of the encode status are joined by "  ::::  ". One status must carry the file
    // number, the speed, the frame against about 100 frames, and the share complete.
    const QString prefix = "Converting file: 1 / 1  ::::  Speed: ";
    const auto encoding = std::find_if(statuses.begin(), statuses.end(), [&](const QString& s) {
        return s.startsWith(prefix) && s.contains("  ::::  Frame: ") && s.contains(" / ~100") &&
               s.contains("  ::::  Complete: ");
    });
    ASSERT_NE(encoding, statuses.end()) << "statuses seen: " << statuses.size();
    EXPECT_TRUE(std::any_of(captions.begin(), captions.end(),
                            [](const QString& c) { return c.startsWith("Progress: "); }));
    EXPECT_TRUE(progress().isVisible());
    // After the run the window stays open in its final state: Done, a full bar, the Close button,
    // and both titles back to their plain captions.
    EXPECT_EQ(Label("lblStatus"), "Done");
    EXPECT_EQ(Label("lblInputFile"), QString::fromStdString((dir / "in" / "clip.avi").string()));
    EXPECT_EQ(progress().findChild<QProgressBar*>("pbFile")->value(), 100);
    EXPECT_EQ(progress().findChild<QPushButton*>("btnAbort")->text(), "Close");
    EXPECT_EQ(progress().windowTitle(), "Conversion");
    EXPECT_EQ(mainWindow.windowTitle(), MainWindowCaption);
    // The encoder's closing muxing line reaches the output area, but its interactive prompt is
    // filtered out.
    EXPECT_TRUE(progress().ShownOutput().contains("muxing overhead:"));
    EXPECT_FALSE(progress().ShownOutput().contains("Press [q] to stop")) << "noise is filtered";
    EXPECT_FALSE(errors().isVisible());
    EXPECT_TRUE(errorLog.Lines().empty());

    // Abort after the run closes the window.
    ClickAbort();
    EXPECT_FALSE(progress().isVisible());
}

TEST_F(ProgressRunTest, AbortPressedTwiceSendsOneQuit) {
    int quits = 0;
    BatchRunServices services = BatchRunServices::Real();
    auto write = services.WriteChildInput;
    // This wraps the real writer to count each "q" sent to the encoder, then passes the text on
    // unchanged.
    services.WriteChildInput = [&, write](const std::string& text) {
        quits += text == "q";
        return write(text);
    };
    AddClip("long.avi", 20.0);
    AddClip("second.avi", 1.0);
    // The realtime filter slows the 20-second encode, so there is time to press Abort in the
    // middle of the first file.
    settings.Encoder.ADVANCED.AdditionalParams = {"-vf realtime"};
    MakeRun(std::move(services));
    int presses = 0;
    host.onProcessMessages = [&] {
        // Both presses happen in one callback, the first time a frame count shows, before control
        // returns to the run.
        if (presses == 0 && Label("lblStatus").contains("Frame: ")) {
            ClickAbort();
            ClickAbort();
            presses = 2;
        }
    };
    run->ConvertExecute(settings);
    EXPECT_EQ(presses, 2);
    EXPECT_EQ(quits, 1);
    EXPECT_TRUE(progress().isVisible()) << "Abort during a run keeps the window";
    EXPECT_EQ(Label("lblStatus"), "Aborted");
    // The second clip is never started and stays Ready, because Abort stops the whole batch and
    // not only the current file.
    EXPECT_EQ(list.Entry(1).Texts.Status, "Ready");
}

TEST_F(ProgressRunTest, TwoFailuresOpenTheErrorWindowWithTheirCount) {
    // Files holding plain text make the encoder fail on each one. Both are checked, so the batch
    // tries both.
    fs::create_directories(dir / "in");
    for (const char* name : {"broken1.flv", "broken2.flv"}) {
        morvek::test::WriteFile(dir / "in" / name, "not a video");
        list.AddToList((dir / "in" / name).string());
        list.SetChecked(list.Count() - 1, true);
    }
    MakeRun();
    run->ConvertExecute(settings);
    EXPECT_TRUE(errors().isVisible());
    EXPECT_EQ(errors().windowTitle(), "Errors (2)");
    const QString log = errors().Memo()->toPlainText();
    // The log numbers each failure from 1, and each failure carries its exit code.
    EXPECT_TRUE(log.startsWith("Error # 1\n")) << log.toStdString();
    EXPECT_TRUE(log.contains("\nError # 2\n"));
    EXPECT_EQ(log.count("ExitCode: "), 2);
}

} // namespace
} // namespace rendomat
