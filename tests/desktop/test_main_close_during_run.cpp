// The main window closed while a conversion runs, on a real display with a window manager: by
// the user through the window manager (the question first), or from outside by a signal (a
// logout, a closed terminal, `kill`: no question). The encoder prints one status line and then
// nothing, and never reads "q", so the run is still going whenever the close arrives.

#include "gui/MainWindowFixture.h"
#include "platform/qt/TerminationNotifier.h"
#include "rendomat/core/BatchRun.h"
#include "rendomat/settings/AppParams.h"
#include "support/FaultSupport.h"
#include "support/desktop/DesktopInput.h"

#include <QMessageBox>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <csignal>
#include <functional>

namespace rendomat::test {
namespace {

namespace fs = std::filesystem;
using morvek::test::PressKeys;
using morvek::test::ScopedFault;

constexpr int kDeadlineMs = 20000;

class MainCloseDuringRunTest : public MainWindowTest {
protected:
    TFormMain& StartShown() {
        TFormMain& form = Start();
        Ctx().Params->FFmpegExe = std::string(MORVEK_TEST_TOOLS_DIR) + "/fault_encoder";
        form.AddToList(morvek::test::MakeClip(tmp / "clip.mp4", 1.0).string());
        form.show();
        EXPECT_TRUE(Activate(form));
        return form;
    }

    // The window itself, not one of its tool windows, has the keys.
    static bool Activate(QWidget& window) {
        window.raise();
        window.activateWindow();
        return QTest::qWaitFor([&] { return QApplication::activeWindow() == &window; },
                               kDeadlineMs);
    }

    // Runs the conversion; `close` runs once, inside the run, as soon as the encoder has printed.
    void ConvertAndCloseOnce(const std::function<void()>& close) {
        QTimer watch;
        bool done = false;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (done || !Ctx().State->Converting || !EncoderPrinted())
                return;
            done = true;
            close();
        });
        watch.start(20);
        Act("actConvert")->trigger();
        EXPECT_TRUE(done) << "the run ended before the close";
    }

    bool EncoderPrinted() {
        const std::vector<std::string>& lines = Ctx().State->EncoderOutput;
        return std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
            return line.find("frame=") != std::string::npos;
        });
    }

    bool QuestionAsked() const {
        for (const RecordedMessage& message : DialogService::instance().messages())
            if (message.text.toStdString() ==
                program->Context().Strings->Main.ConversionRunningClose)
                return true;
        return false;
    }

    fs::path Ini() const { return programDir / "rendomat.ini"; }

    // The run ended as Abort ends it: the row marked, the stand-in ended rather than waited
    // out, nothing converting. Then the program goes, so the next case starts a new one.
    void ExpectStoppedAsByAbortAndRestart(const ScopedFault& fault) {
        EXPECT_EQ(Ctx().InputList->Entry(0).Texts.Status, Ctx().Strings->Main.Aborted);
        EXPECT_FALSE(fault.SatItOut());
        EXPECT_TRUE(fault.AllEndWithin(std::chrono::milliseconds(kDeadlineMs)));
        EXPECT_FALSE(Ctx().State->Converting);
        program.reset();
        fs::remove(Ini());
    }
};

// Through the window manager (Alt+F4 on the main window): the question comes first. Abort
// stops the encoder as the Abort button does and the program ends with its settings saved;
// Cancel leaves the run going and the window open.
TEST_F(MainCloseDuringRunTest, ClosingTheWindowAsksFirst) {
    for (const bool abort : {true, false}) {
        SCOPED_TRACE(abort ? "Abort" : "Cancel");
        ScopedFault fault("hang", tmp / (abort ? "abort-pids" : "cancel-pids"), "200");
        TFormMain& form = StartShown();
        QSignalSpy closed(&form, &TFormMain::closed);
        DialogService::instance().reset();
        DialogService::instance().setNextAnswer(abort ? QMessageBox::Abort : QMessageBox::Cancel);
        bool delivered = false;
        bool abortedByTheAnswer = false;
        ConvertAndCloseOnce([&] {
            // The run's progress window is a tool window of the main one and would take the
            // keys; the main window itself is closed here.
            Ctx().Windows.Hide(AppWindowId::Progress);
            delivered = Activate(form) && PressKeys("alt+F4") &&
                        QTest::qWaitFor([&] { return QuestionAsked(); }, kDeadlineMs);
            abortedByTheAnswer = Ctx().State->AbortRequested;
            // Cancelled, the run would go on for minutes: the test ends it.
            if (!abort && Ctx().Batch != nullptr)
                Ctx().Batch->Abort(BatchRun::AbortMode::Close);
        });

        EXPECT_TRUE(delivered);
        EXPECT_TRUE(QuestionAsked());
        EXPECT_EQ(abortedByTheAnswer, abort);
        EXPECT_EQ(form.Closed(), abort);
        EXPECT_EQ(closed.count(), abort ? 1 : 0);
        EXPECT_EQ(fs::exists(Ini()), abort) << "the settings are saved on closing only";
        ExpectStoppedAsByAbortAndRestart(fault);
    }
}

// SIGTERM and SIGHUP close the window as a user's close with the answer Abort would, without
// asking: the encoder stopped, the row marked, the settings saved, the program ended.
TEST_F(MainCloseDuringRunTest, TerminationSignalClosesWithoutAQuestion) {
    for (const int signal : {SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signal == SIGTERM ? "SIGTERM" : "SIGHUP");
        ScopedFault fault("hang", tmp / ("pids-" + std::to_string(signal)), "200");
        TFormMain& form = StartShown();
        // Wired as the program entry wires it.
        morvek::platform::TerminationNotifier termination;
        QObject::connect(&termination, &morvek::platform::TerminationNotifier::terminationRequested,
                         &form, [&form] { form.CloseUnasked(); });
        QSignalSpy closed(&form, &TFormMain::closed);
        DialogService::instance().reset();
        ConvertAndCloseOnce([&] { ASSERT_EQ(raise(signal), 0); });

        EXPECT_FALSE(QuestionAsked());
        EXPECT_TRUE(DialogService::instance().messages().empty());
        EXPECT_TRUE(form.Closed());
        EXPECT_EQ(closed.count(), 1);
        EXPECT_TRUE(fs::exists(Ini()));
        ExpectStoppedAsByAbortAndRestart(fault);
    }
}

// A signal while the close question is on screen: nobody is there to answer it, and the run
// under it cannot stop while it waits, so the question goes and the program ends.
TEST_F(MainCloseDuringRunTest, TerminationSignalDismissesAnOpenQuestion) {
    ScopedFault fault("hang", tmp / "pids", "200");
    DialogService::instance().setTestMode(false); // the question is a real box
    TFormMain& form = StartShown();
    morvek::platform::TerminationNotifier termination;
    QObject::connect(&termination, &morvek::platform::TerminationNotifier::terminationRequested,
                     &form, [&form] { form.CloseUnasked(); });
    // Connected second, so it runs once the window has had the signal.
    bool questionStayed = false;
    QObject::connect(&termination, &morvek::platform::TerminationNotifier::terminationRequested,
                     &form, [&] {
                         if (QWidget* box = QApplication::activeModalWidget()) {
                             questionStayed = true;
                             box->close();
                         }
                     });
    QTimer signalOnceAsked;
    QObject::connect(&signalOnceAsked, &QTimer::timeout, [&] {
        if (qobject_cast<QMessageBox*>(QApplication::activeModalWidget()) == nullptr)
            return;
        signalOnceAsked.stop();
        ASSERT_EQ(raise(SIGTERM), 0);
    });
    ConvertAndCloseOnce([&] {
        signalOnceAsked.start(20);
        form.close();
    });

    EXPECT_TRUE(QuestionAsked());
    EXPECT_FALSE(questionStayed);
    EXPECT_TRUE(form.Closed());
    EXPECT_TRUE(fs::exists(Ini()));
    EXPECT_EQ(Ctx().InputList->Entry(0).Texts.Status, Ctx().Strings->Main.Aborted);
    EXPECT_TRUE(fault.AllEndWithin(std::chrono::milliseconds(kDeadlineMs)));
}

} // namespace
} // namespace rendomat::test
