// Whole conversions started from the main window's Convert action with the real encoder.

#include "MainWindowFixture.h"

#include "platform/Shell.h"
#include "rendomat/encoder/ConRun.h"
#include "rendomat/encoder/ErrorLog.h"
#include "rendomat/localization/AppStrings.h"
#include "rendomat/localization/LanguageSwitch.h"
#include "rendomat/settings/AppParams.h"
#include "rendomat/ui/InputListModel.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTableView>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <future>

namespace rendomat::test {
namespace {

namespace fs = std::filesystem;

class MainConvertTest : public MainWindowTest {
protected:
    // Starts the window with the given window factories, adds a fresh clip of the given length and
    // sends output to a folder inside the temporary folder.
    TFormMain& StartWithClip(double seconds, const RendomatProgram::WindowFactories& windows =
                                                 RendomatProgram::DefaultWindows()) {
        TFormMain& form = Start({}, windows);
        clip = morvek::test::MakeClip(tmp / "clip.mp4", seconds);
        form.AddToList(clip.string());
        outDir = tmp / "out";
        // The output folder option is chosen before the path is typed into its field.
        Find<QRadioButton>("rbOutDir")->click();
        Find<QLineEdit>("edOutDir")->setText(QString::fromStdString(outDir.string()));
        form.show();
        return form;
    }

    fs::path clip;
    fs::path outDir;
};

TEST_F(MainConvertTest, ConvertActionEncodesTheCheckedFile) {
    TFormMain& form = StartWithClip(1.0);
    // The checks below run right after trigger, so they rely on trigger returning only when the
    // run has ended.
    Act("actConvert")->trigger();

    const fs::path output = outDir / "clip.avi";
    ASSERT_TRUE(fs::exists(output));
    // The output in the chosen folder keeps the clip's name with an .avi extension and holds an
    // h264 video and an mp3 audio stream.
    EXPECT_EQ(morvek::test::ProbeStreams(output),
              (std::vector<std::string>{"h264,video", "mp3,audio"}));
    EXPECT_EQ(Ctx().InputList->Entry(0).Texts.Status, Ctx().Strings->Main.Done);
    EXPECT_FALSE(Ctx().State->Converting);
    EXPECT_TRUE(Act("actConvert")->isEnabled());
    EXPECT_TRUE(Find<QWidget>("lv")->isEnabled());
    EXPECT_EQ(form.windowTitle().toStdString(), "Morvek Rendomat 1.6");
    // After the run, the tray hint is back to the plain program name.
    EXPECT_EQ(form.TrayHint().toStdString(), "Morvek Rendomat") << "as at start-up";
    EXPECT_TRUE(DialogService::instance().messages().empty());
}

// A language switch re-words the rows' statuses and the error log's headings, those of the run
// before it included: the rows keep what became of them, not the words.
TEST_F(MainConvertTest, StatusesAndErrorLogFollowALanguageSwitch) {
    StartWithClip(1.0);
    const fs::path broken = tmp / "broken.mp4";
    morvek::test::WriteFile(broken, "not a video");
    Ctx().InputList->AddToList(broken.string());
    // The third row names a file that was never made and is unchecked, so the run leaves it
    // untouched and it keeps its first status.
    Ctx().InputList->AddToList((tmp / "later.mp4").string());
    Ctx().InputList->SetChecked(2, false);
    Act("actConvert")->trigger();

    auto status = [&](int row) { return Ctx().InputList->Entry(row).Texts.Status; };
    ASSERT_EQ(status(0), "Done");
    ASSERT_EQ(status(1).rfind("Error (", 0), 0u) << status(1);
    // Keeps what follows "Error", e.g. " (n)" from "Error (n)", so the German status can be
    // checked as "Fehler" plus the same text.
    const std::string code = status(1).substr(std::string("Error").size());
    auto hasLine = [&](const std::string& start) {
        const std::vector<std::string>& lines = Ctx().Errors->Lines();
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& l) { return l.rfind(start, 0) == 0; });
    };
    ASSERT_TRUE(hasLine("Error # 1"));
    ASSERT_TRUE(hasLine("Date & Time: "));

    ASSERT_TRUE(SwitchLanguage("German", *Ctx().LangList, *Ctx().Strings, Ctx().Params->LanguageIni,
                               *Ctx().LangObservers));
    const QAbstractItemModel* model = Find<QTableView>("lv")->model();
    // Done, the failed row with its kept code, and the untouched row, as the German words show
    // them.
    const std::string shown[] = {"Fertig", "Fehler" + code, "Bereit"};
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(status(row), shown[row]);
        // The list model's status column must show the same words as the entries.
        EXPECT_EQ(model->index(row, InputListModel::ColStatus).data().toString().toStdString(),
                  shown[row]);
    }
    EXPECT_TRUE(hasLine("Fehler # 1"));
    EXPECT_TRUE(hasLine("Datum & Uhrzeit: "));
    EXPECT_FALSE(hasLine("Error # 1"));
    // The open error window's memo is re-worded too, not only the log's lines.
    const auto* log = Ctx().Windows.Window(AppWindowId::Errors)->findChild<QPlainTextEdit*>("me");
    ASSERT_NE(log, nullptr);
    EXPECT_TRUE(log->toPlainText().contains(QStringLiteral("Fehler # 1")));
}

// The engine is handed the progress and error windows that exist; a run started before they do
// (or in a build without them) shows nothing of itself and still converts.
TEST_F(MainConvertTest, ConvertsWithoutTheProgressAndErrorWindows) {
    // Empty window factories give neither a progress window nor an error window.
    TFormMain& form = StartWithClip(1.0, RendomatProgram::WindowFactories{});
    ASSERT_EQ(Ctx().Windows.Progress, nullptr);
    ASSERT_EQ(Ctx().Windows.Errors, nullptr);
    Act("actConvert")->trigger();

    EXPECT_TRUE(fs::exists(outDir / "clip.avi"));
    EXPECT_EQ(Ctx().InputList->Entry(0).Texts.Status, Ctx().Strings->Main.Done);
    EXPECT_FALSE(Ctx().State->Converting);
    // The run's batch object is gone once the run ends.
    EXPECT_EQ(Ctx().Batch, nullptr) << "no run is left for an Abort to reach";
    EXPECT_TRUE(Act("actConvert")->isEnabled());
    EXPECT_EQ(form.TrayHint().toStdString(), "Morvek Rendomat");
}

// A name typed without an extension gets the kind of the chosen filter, not always ".sh".
TEST_F(MainConvertTest, SaveBatFollowsTheChosenFilter) {
    StartWithClip(1.0);
    // Runs once for each filter: the name is typed without an extension, and the chosen filter
    // decides whether ".bat" or ".sh" is added and which first line is written.
    for (const bool bat : {true, false}) {
        const fs::path typed = tmp / (bat ? "as batch" : "as script");
        const QString chosen =
            bat ? QStringLiteral("Batch files (*.bat)") : QStringLiteral("Shell scripts (*.sh)");
        DialogService::instance().setNextFileName(QString::fromStdString(typed.string()));
        DialogService::instance().setNextChosenFilter(chosen);
        Act("actSaveBAT")->trigger();
        EXPECT_TRUE(
            DialogService::instance().fileRequests().back().filter.split(";;").contains(chosen));
        const std::string text = morvek::test::ReadFile(typed.string() + (bat ? ".bat" : ".sh"));
        EXPECT_EQ(text.rfind(bat ? "@echo off\r\n" : "#!/bin/sh\n", 0), 0u) << text;
    }
    EXPECT_TRUE(DialogService::instance().messages().empty());
}

TEST_F(MainConvertTest, ClosingDuringAConversionStopsTheEncoderBeforeTheProgramEnds) {
    // A 30-second clip keeps the encoder busy when the timer fires after 800 ms.
    TFormMain& form = StartWithClip(30.0);
    DialogService::instance().setNextAnswer(QMessageBox::Abort); // "Abort it and close?"
    bool runningWhenClosed = false;
    QTimer::singleShot(800, &form, [&] {
        runningWhenClosed = Ctx().State->Converting;
        form.close();
        // Close is asked for while the run is going; the window stays open until the encoder has
        // been stopped.
        EXPECT_FALSE(form.Closed()); // not while the run is still going
    });
    Act("actConvert")->trigger();

    ASSERT_TRUE(runningWhenClosed);
    EXPECT_TRUE(form.Closed());
    EXPECT_FALSE(Ctx().State->Converting);
    // No child process is left once the program has closed.
    EXPECT_EQ(CurrentChildProcessId(), 0);
    EXPECT_EQ(Ctx().InputList->Entry(0).Texts.Status, Ctx().Strings->Main.Aborted);
    EXPECT_TRUE(fs::exists(programDir / "rendomat.ini"));
}

// Answers only once the window has handled an event posted while the request waits: a window
// that waited on its own thread would never handle it.
class AnswerAfterTheWindowMoved : public morvek::platform::PowerService {
public:
    AnswerAfterTheWindowMoved(QObject& window, bool accept) : window_(window), accept_(accept) {}
    // Posts a call to the window's thread and blocks this thread until that call has run, so
    // windowLive becomes true only if the window kept handling events while the answer was
    // awaited.
    bool PowerOff() override {
        QMetaObject::invokeMethod(
            &window_, [this] { handled_.set_value(); }, Qt::QueuedConnection);
        // A bound only for the broken case, which would otherwise wait for ever.
        windowLive =
            handled_.get_future().wait_for(std::chrono::minutes(1)) == std::future_status::ready;
        return accept_;
    }
    // Atomic because it is set on the thread that calls PowerOff and read by the test after the
    // run.
    std::atomic<bool> windowLive = false;

private:
    QObject& window_;
    bool accept_;
    std::promise<void> handled_;
};

TEST_F(MainConvertTest, PowerOffKeepsTheWindowLiveAndARefusalKeepsTheProgramOpen) {
    for (const bool accept : {true, false}) {
        SCOPED_TRACE(accept ? "accepted" : "refused");
        TFormMain& form = StartWithClip(1.0);
        // The dialog service is shared by both passes, so messages are counted from here.
        const std::size_t messagesBefore = DialogService::instance().messages().size();
        AnswerAfterTheWindowMoved power(form, accept);
        // The service that was set before is put back after the run so later code does not reach
        // the local object.
        morvek::platform::PowerService* previous = morvek::platform::SetPowerService(&power);
        Find<QComboBox>("cbAfterConversion")->setCurrentIndex(2);
        Act("actConvert")->trigger();
        morvek::platform::SetPowerService(previous);

        EXPECT_TRUE(power.windowLive);
        // An accepted power-off closes the program; a refused one keeps it open and shows exactly
        // one message, the refusal text.
        EXPECT_EQ(form.Closed(), accept);
        const auto& messages = DialogService::instance().messages();
        ASSERT_EQ(messages.size() - messagesBefore, accept ? 0u : 1u);
        if (!accept) {
            EXPECT_EQ(messages.back().text.toStdString(), Ctx().Strings->Main.PowerOffRefused);
        }
    }
}

} // namespace
} // namespace rendomat::test
