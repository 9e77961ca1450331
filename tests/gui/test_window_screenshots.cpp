// Pictures of the converter's small windows for the documentation. Runs only when
// MORVEK_SCREENSHOT_DIR names a folder (under a real display server, such as Xvfb), e.g.
//   MORVEK_SCREENSHOT_DIR=docs/screenshots QT_QPA_PLATFORM=xcb xvfb-run build/tests-bin/...

#include "other_windows_fixture.h"
#include "rendomat/core/ConversionState.h"
#include "rendomat/core/ProgressTexts.h"
#include "rendomat/core/ProgressTimeTexts.h"
#include "rendomat/encoder/ErrorLog.h"
#include "rendomat/media/Procs.h"
#include "rendomat/ui/About.h"
#include "rendomat/ui/Options.h"
#include "rendomat/ui/cmdline/CmdLine.h"
#include "rendomat/ui/errors/Errors.h"
#include "rendomat/ui/fileinfo/FileInfo.h"
#include "rendomat/ui/progress/Progress.h"

#include <QApplication>
#include <QPixmap>
#include <QTest>

#include <cstdlib>

namespace rendomat {
namespace {

// Builds on OtherWindowsTest, which supplies context, strings, params, dir and mainWindow. Every
// window pictured here is parented to mainWindow, which SetUp shows first.
class ScreenshotTest : public test::OtherWindowsTest {
protected:
    void SetUp() override {
        const char* folder = std::getenv("MORVEK_SCREENSHOT_DIR");
        // An unset or empty variable skips the test before any window is made; GTEST_SKIP in SetUp
        // keeps the test body from running.
        if (folder == nullptr || *folder == '\0')
            GTEST_SKIP() << "MORVEK_SCREENSHOT_DIR is not set";
        target = QString::fromLocal8Bit(folder);
        mainWindow.show();
    }
    // Shows the window, waits until it is exposed and then another 200 ms, and grabs it into
    // target/name.png. A failed save is reported, but the remaining pictures are still taken.
    void Save(QWidget& window, const char* name) {
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        QTest::qWait(200);
        EXPECT_TRUE(window.grab().save(target + "/" + name + ".png"));
    }
    QString target;
};

TEST_F(ScreenshotTest, EveryWindow) {
    TFormAbout about(context, &mainWindow);
    Save(about, "about");
    TFormOptions options(context, &mainWindow);
    Save(options, "options");

    TFormCmdLine cmdLine(context, &mainWindow);
    cmdLine.ShowPreviewText("-y -i <input_file> -c:v libxvid -aspect 1.3333 -b:v 300k -r 25.000 "
                            "-c:a libmp3lame -b:a 80k -async 1 <output_file>");
    Save(cmdLine, "cmdline");

    // The error log gets fixed date and time texts, so the picture does not change with the clock.
    ErrorLog log([] { return ErrorLogTimeTexts{"2013-04-03", "14:05:09"}; });
    // The log is placed in the context before the errors window is built. Its two entries go in
    // afterwards, followed by a caption built from the count.
    context.Errors = &log;
    TFormErrors errors(context, &mainWindow);
    log.AddErrorLogEntry("ExitCode: 1\r\nInput #0, flv, from 'clip.flv':\r\nclip.flv: Invalid data "
                         "found when processing input",
                         log.IncrementErrorCount());
    log.AddErrorLogEntry("ExitCode: 1\r\nUnknown encoder 'libxvid'", log.IncrementErrorCount());
    errors.SetErrorWindowCaption(ErrorLogCaption(strings.Errors.Caption, log.ErrorCount()));
    Save(errors, "errors");

    // Makes a two-second 640x360 test pattern with two sine tracks, the second at 880 Hz. All
    // three streams are mapped, so the file information lists one video and two audio streams.
    const auto clip = morvek::test::MakeMedia(
        dir / "clip.mkv", {"-f",   "lavfi", "-i",   "testsrc=d=2:s=640x360:r=25",
                           "-f",   "lavfi", "-i",   "sine=d=2",
                           "-f",   "lavfi", "-i",   "sine=d=2:f=880",
                           "-map", "0",     "-map", "1",
                           "-map", "2",     "-c:v", "libx264",
                           "-c:a", "aac"});
    TFormFileInfo fileInfo(context, &mainWindow);
    fileInfo.UpdateList(ProbeMediaFile(clip.string(), GetFFmpegPath(params), params), 1, 1);
    Save(fileInfo, "fileinfo");

    ConversionState state;
    // The progress window is built only after the context points at a conversion state.
    context.State = &state;
    TFormProgress progress(context, &mainWindow);
    progress.SetInputFileText("/home/user/Videos/clip.flv");
    progress.SetOutputFileText("/home/user/Videos/clip.avi");
    for (const char* line :
         {"Input #0, flv, from '/home/user/Videos/clip.flv':",
          "  Duration: 00:01:38.00, start: "
          "0.000000, bitrate: 1024 kb/s",
          "    Stream #0:0: Video: flv1, yuv420p, 320x240, 25 fps, 25 tbr, 1k tbn",
          "    Stream #0:1: Audio: mp3, 44100 Hz, stereo, fltp, 128 kb/s",
          "Output #0, avi, to '/home/user/Videos/clip.avi':",
          "    Stream #0:0: Video: mpeg4 (xvid), yuv420p, 320x240, q=2-31, 300 kb/s, 25 fps",
          "    Stream #0:1: Audio: mp3, 44100 Hz, stereo, fltp, 80 kb/s",
          "frame=  123 fps= 45 q=2.0 size=     512kB time=00:00:04.92 bitrate= 852.4kbits/s"})
        progress.OutputAreaAppend(line);
    progress.SetStatusText("Converting file: 1 / 3  ::::  Speed: 45 frames/sec  ::::  "
                           "Frame: 123 / ~2450  ::::  Complete: 5 %");
    progress.SetProgressPosition(5);
    progress.SetProgressCaption("Progress: 5%");
    Save(progress, "progress");
}

// The progress window during the second file of five, with the time rows, in two languages.
TEST_F(ScreenshotTest, ProgressWindowInEnglishAndGerman) {
    ConversionState state;
    context.State = &state;
    for (const char* language : {"English", "German"}) {
        TAppStrings shown;
        shown.LoadFromLangFile(std::string(MORVEK_SOURCE_DIR) + "/lang/" + language + ".ini");
        context.Strings = &shown;
        TFormProgress progress(context, &mainWindow);
        progress.SetLang(shown);
        progress.SetInputFileText("/home/user/Videos/holiday-2.mkv");
        progress.SetOutputFileText("/home/user/Videos/holiday-2.avi");
        progress.OutputAreaAppend(
            "frame= 1226 fps= 61 q=2.0 size=    5120kB time=00:00:49.04 bitrate= 855.3kbits/s");
        // This is the second of five files, with 1226 of 2450 frames done, so the status reports
        // 50 %. The time rows show 20 s spent and 20 s left on the file, and 30 % of the batch
        // with 187 s to go.
        EncodeInfo info{.fileNo = 2, .fileCount = 5, .totalFrames = 2450};
        progress.SetStatusText(BuildProgressStatus(ProgressTextsFor(shown), info, 1226, "61", 50));
        progress.SetProgressPosition(50);
        ProgressFigures figures;
        figures.fileNo = 2;
        figures.fileCount = 5;
        figures.fileElapsedMs = 20'000;
        figures.fileRemainingMs = 20'000;
        figures.batchPercent = 30;
        figures.batchRemainingMs = 187'000;
        ShowProgressFigures(TimeTextsFor(shown), figures, progress);
        // The name is compared as a std::string, since comparing the two char pointers would
        // compare addresses.
        Save(progress, language == std::string("English") ? "progress-en" : "progress-de");
        // The context goes back to the fixture's strings before shown is destroyed at the end of
        // the iteration.
        context.Strings = &strings;
    }
}

} // namespace
} // namespace rendomat
