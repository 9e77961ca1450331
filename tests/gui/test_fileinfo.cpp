// The File information window on real files probed with the real encoder and library: the
// stream choices, the groups, the grid, the report and the label links.

#include "rendomat/ui/fileinfo/FileInfo.h"

#include "other_windows_fixture.h"
#include "rendomat/media/Procs.h"

#include <QComboBox>
#include <QLabel>
#include <QScreen>
#include <QTableWidget>
#include <QTest>

#include <filesystem>

namespace rendomat {
namespace {

namespace fs = std::filesystem;

// Probes real files with the encoder whose path comes from the parameters, so the shown values
// come from actual streams.
class FileInfoTest : public test::OtherWindowsTest {
protected:
    ProbeResult Probe(const fs::path& file) {
        return ProbeMediaFile(file.string(), GetFFmpegPath(params), params);
    }
    fs::path TwoAudioClip() { return morvek::test::MakeTwoAudioClip(dir / "two audio.mkv"); }
    static QString Text(const QWidget& window, const char* name) {
        return window.findChild<QLabel*>(name)->text();
    }
};

TEST_F(FileInfoTest, TwoAudioTracksOfferAChoiceThatReProbes) {
    const fs::path file = TwoAudioClip();
    TFormFileInfo window(context, &mainWindow);
    int probes = 0;
    // Replaces the window's prober, counting the calls and checking that each one asks for the
    // shown file, so the test can tell when a stream choice probes again.
    window.SetProber([&](const std::string& path) {
        ++probes;
        EXPECT_EQ(path, file.string());
        return Probe(path);
    });
    context.Windows.FileInfo->UpdateList(Probe(file), 1, 1);

    auto* audio = window.findChild<QComboBox*>("cbAudioStreamNo");
    auto* video = window.findChild<QComboBox*>("cbVideoStreamNo");
    // Two audio streams give an enabled choice of two; a single video stream gives one entry with
    // the box disabled.
    EXPECT_EQ(audio->count(), 2);
    EXPECT_TRUE(audio->isEnabled());
    EXPECT_EQ(video->count(), 1);
    EXPECT_FALSE(video->isEnabled());
    EXPECT_EQ(probes, 0) << "filling the choices probes nothing";
    EXPECT_EQ(Text(window, "lblFileName"), "two audio.mkv");
    EXPECT_EQ(Text(window, "lblDirectory"), QString::fromStdString(dir.str()));
    EXPECT_EQ(Text(window, "lblResolution"), "320 x 240");
    EXPECT_EQ(Text(window, "lblNumberOfAudioStreams"), "2");
    // Sampling rates are written with a space between thousands groups.
    EXPECT_EQ(Text(window, "lblSamplingRate"), "44 100 Hz");
    EXPECT_EQ(Text(window, "lblAudioStreamIndex"), "1");

    // Choosing the second audio stream probes once more and refills only the audio group; its
    // stream index in the file is 2 because the video stream is 0.
    audio->setCurrentIndex(1);
    EXPECT_EQ(probes, 1);
    EXPECT_EQ(audio->currentIndex(), 1);
    EXPECT_EQ(Text(window, "lblSamplingRate"), "22 050 Hz");
    EXPECT_EQ(Text(window, "lblAudioStreamIndex"), "2");
    EXPECT_EQ(Text(window, "lblResolution"), "320 x 240") << "the video group stays";

    // The grid has one row per stream, here video #0:0 and audio #0:1 and #0:2; the second audio
    // stream is mp2.
    auto* grid = window.findChild<QTableWidget*>("val");
    ASSERT_EQ(grid->rowCount(), 3);
    EXPECT_EQ(grid->item(2, 0)->text(), "Stream #0:2");
    EXPECT_TRUE(grid->item(2, 1)->text().startsWith("Audio: mp2"))
        << grid->item(2, 1)->text().toStdString();
}

TEST_F(FileInfoTest, AudioOnlyFileLeavesTheVideoGroupEmpty) {
    const fs::path file = morvek::test::MakeMedia(
        dir / "tone.mp3", {"-f", "lavfi", "-i", "sine=d=2", "-c:a", "libmp3lame"});
    TFormFileInfo window(context, &mainWindow);
    // Audio only: the video labels stay empty and the video choice gets no entries, while the
    // audio group is filled.
    window.UpdateList(Probe(file), 0, 0);
    for (const char* name : {"lblVideoCodec", "lblResolution", "lblFPS", "lblVideoFrames"})
        EXPECT_TRUE(Text(window, name).isEmpty()) << name;
    EXPECT_EQ(window.findChild<QComboBox*>("cbVideoStreamNo")->count(), 0);
    EXPECT_FALSE(Text(window, "lblAudioCodec").isEmpty());

    // ClearAll empties the labels and removes every grid row.
    window.ClearAll();
    EXPECT_TRUE(Text(window, "lblAudioCodec").isEmpty());
    EXPECT_EQ(window.findChild<QTableWidget*>("val")->rowCount(), 0);
}

// A file the encoder cannot read says so, with the encoder's reason, instead of blank fields
// alone; the next file shown takes the words away.
TEST_F(FileInfoTest, FileThatCannotBeReadSaysWhy) {
    const fs::path clip = morvek::test::MakeClip(dir / "clip.mp4", 1);
    const fs::path broken = dir / "broken.mp4";
    // Keeping only the first 3000 bytes of a good clip makes a file the encoder rejects, and its
    // reason includes "moov atom not found".
    morvek::test::WriteFile(broken, morvek::test::ReadFile(clip).substr(0, 3000));
    TFormFileInfo window(context, &mainWindow);
    // The window is shown so that isVisible reflects the label's own state; a label inside a
    // hidden window never counts as visible.
    window.show();
    auto* unreadable = window.findChild<QLabel*>("lblUnreadable");
    ASSERT_NE(unreadable, nullptr);
    EXPECT_FALSE(unreadable->isVisible());

    window.UpdateList(Probe(broken), 1, 1);
    EXPECT_TRUE(unreadable->isVisible());
    EXPECT_TRUE(unreadable->text().startsWith("The file could not be read: "))
        << unreadable->text().toStdString();
    EXPECT_TRUE(unreadable->text().contains("moov atom not found"))
        << unreadable->text().toStdString();

    // Showing a readable file hides the label and empties its text.
    window.UpdateList(Probe(clip), 1, 1);
    EXPECT_FALSE(unreadable->isVisible());
    EXPECT_TRUE(unreadable->text().isEmpty());
}

TEST_F(FileInfoTest, SaveWritesTheReportOfTheShownFile) {
    const fs::path file = TwoAudioClip();
    TFormFileInfo window(context, &mainWindow);
    window.UpdateList(Probe(file), 1, 1);
    auto& dialogs = DialogService::instance();

    // An empty name cancels; the suggested path is the shown file's name with "_info.txt" added,
    // in the same folder.
    dialogs.setNextFileName("");
    window.actSaveExecute();
    EXPECT_EQ(dialogs.fileRequests().back().directory,
              QString::fromStdString(file.string() + "_info.txt"));
    EXPECT_FALSE(fs::exists(file.string() + "_info.txt")) << "cancelled: nothing written";

    const fs::path report = dir / "report.txt";
    dialogs.setNextFileName(QString::fromStdString(report.string()));
    window.actSaveExecute();
    const std::string text = morvek::test::ReadFile(report);
    // The written report is compared with a report built from a fresh probe, and it has a heading
    // for the second audio stream between "\r\n" line ends.
    EXPECT_EQ(text, FileInfoReportText(Probe(file), strings.FileInfo));
    EXPECT_NE(text.find("\r\nAUDIO STREAM 2\r\n"), std::string::npos);
}

TEST_F(FileInfoTest, LabelLinksOpenTheFileAndTheFolder) {
    const fs::path file = morvek::test::MakeMedia(
        dir / "tone.mp3", {"-f", "lavfi", "-i", "sine=d=1", "-c:a", "libmp3lame"});
    TFormFileInfo window(context, &mainWindow);
    window.UpdateList(Probe(file), 1, 1);
    // Clicking the name label opens the file and clicking the folder label opens its folder, in
    // that order in the fixture's opened list.
    QTest::mouseClick(window.findChild<QLabel*>("lblFileName"), Qt::LeftButton);
    QTest::mouseClick(window.findChild<QLabel*>("lblDirectory"), Qt::LeftButton);
    const std::vector<std::string> expected = {file.string(), dir.str()};
    EXPECT_EQ(opened, expected);

    fs::remove(file);
    opened.clear();
    // With the file removed, clicking the name opens nothing.
    window.lblFileNameClick();
    EXPECT_TRUE(opened.empty()) << "a file that is gone is not opened";
}

// The save dialog names its pattern once, and a report that cannot be written is told in the
// user's language.
TEST_F(FileInfoTest, SaveDialogAndItsFailureSpeakTheUsersLanguage) {
    const fs::path file = morvek::test::MakeClip(dir / "clip.mp4", 1.0);
    // The language is switched before the window is built, so both the filter text and the failure
    // message come from the German strings.
    ASSERT_TRUE(SwitchLanguage("German", langs, strings, params.LanguageIni, observers));
    TFormFileInfo window(context, &mainWindow);
    window.UpdateList(Probe(file), 1, 1);
    auto& dialogs = DialogService::instance();
    // The parent folder does not exist, so creating the report fails.
    const fs::path report = dir / "no such folder" / "report.txt";
    dialogs.setNextFileName(QString::fromStdString(report.string()));
    window.actSaveExecute();
    EXPECT_EQ(dialogs.fileRequests().back().filter, "Textdateien (*.txt)");
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages().back().text.toStdString(),
              "Die Datei \"" + report.string() + "\" kann nicht erstellt werden.");
}

// Centred on a main window in the screen's corner, the large window would start left of the
// screen; it opens inside the available area instead, at its design size, which is also the
// least size it can be made.
TEST_F(FileInfoTest, OpensInsideTheScreenAndKeepsItsDesignSizeAsTheLeast) {
    // With the main window at the top-left corner, centring the large window on it would put it
    // partly off the screen.
    mainWindow.move(0, 0);
    mainWindow.show();
    TFormFileInfo window(context, &mainWindow);
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // The expected least size is 900 by 580, cut down to the available area on a smaller screen.
    const QSize least = QSize(900, 580).boundedTo(area.size());
    EXPECT_GE(window.minimumWidth(), least.width());
    EXPECT_GE(window.minimumHeight(), least.height());

    context.Windows.Show(AppWindowId::FileInfo);
    const QRect frame = window.frameGeometry();
    EXPECT_GE(frame.left(), area.left());
    EXPECT_GE(frame.top(), area.top());
    EXPECT_LE(frame.bottom(), area.bottom());

    // A resize below the minimum size is held at the minimum size.
    window.resize(200, 150);
    EXPECT_GE(window.width(), least.width());
    EXPECT_GE(window.height(), least.height());
}

} // namespace
} // namespace rendomat
