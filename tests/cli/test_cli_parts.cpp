// The parts of rendomat-cli that a run through a pipe cannot show: the options read into their
// settings, and progress on a terminal.

#include "rendomat/cli/CliFrontEnd.h"
#include "rendomat/cli/CliOptions.h"
#include "rendomat/encoder/ErrorLog.h"
#include "rendomat/localization/AppStrings.h"
#include "rendomat/persistence/InputFileList.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

using rendomat::cli::CliConsole;
using rendomat::cli::CliFrontEnd;
using rendomat::cli::CliInput;
using rendomat::cli::ParseCliArguments;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

// Parses one command line that mixes every value form: "--out=/tmp/o" joined to its option, the
// others as the next argument. Everything after "--" is taken as a file input, even
// "--strange.avi" and "-". Inputs of both kinds stay in the order given: file a.flv, list x.lst,
// then the two files after "--".
TEST(CliOptions, ValuesReachTheirSettingsAndInputsKeepTheirOrder) {
    const auto parsed = ParseCliArguments(
        {"a.flv", "--out=/tmp/o", "--list", "x.lst", "--if-exists", "overwrite", "--audio-track=3",
         "--profile", "p.ini", "--print-commands", "--jobs", "0", "--", "--strange.avi", "-"});
    // ASSERT rather than EXPECT, so that a failed parse stops here with its error text before the
    // options are read.
    ASSERT_TRUE(parsed.Ok()) << parsed.error;
    const auto& o = parsed.options;
    EXPECT_THAT(o.inputs, ElementsAre(CliInput{CliInput::Kind::File, "a.flv"},
                                      CliInput{CliInput::Kind::List, "x.lst"},
                                      CliInput{CliInput::Kind::File, "--strange.avi"},
                                      CliInput{CliInput::Kind::File, "-"}));
    EXPECT_EQ(o.outDir, "/tmp/o");
    EXPECT_EQ(o.ifExists, 1);
    EXPECT_EQ(o.audioTrack, 3);
    EXPECT_EQ(o.profile, "p.ini");
    EXPECT_EQ(o.jobs, 0);
    // With --print-commands on the line, Converts() is false; the next line shows that
    // --export-jobs alone does the same.
    EXPECT_FALSE(o.Converts());
    EXPECT_FALSE(ParseCliArguments({"a.flv", "--export-jobs=j.txt"}).options.Converts());

    // A single file with no options shows the defaults that the full command line above overrides.
    const auto defaults = ParseCliArguments({"a.flv"});
    EXPECT_EQ(defaults.options.ifExists, 0);
    EXPECT_EQ(defaults.options.audioTrack, 0);
    EXPECT_EQ(defaults.options.jobs, 1);
    EXPECT_FALSE(defaults.options.outDir.has_value());
    EXPECT_TRUE(defaults.options.Converts());
}

// Replaces the front end's clock with the public field now, so a test steps time by hand to reach
// the once-a-second limit on progress lines.
class ClockedFrontEnd : public CliFrontEnd {
public:
    using CliFrontEnd::CliFrontEnd;
    std::int64_t now = 0;
    std::int64_t NowMs() override { return now; }
};

// Each test gets its own captured streams, file list, strings and error log. The out stream
// receives the per-file status lines and err receives progress and messages.
struct CliProgress : testing::Test {
    std::ostringstream out, err;
    rendomat::InputFileList list;
    rendomat::TAppStrings strings;
    rendomat::ErrorLog errorLog;

    // terminal picks in-place progress on err, and columns is the width that line is cut to; the
    // non-terminal tests pass 0.
    CliConsole Console(bool terminal, int columns) {
        return CliConsole{&out, &err, terminal, columns};
    }
};

TEST_F(CliProgress, TerminalLineIsRewrittenInPlaceCutToTheWidthAndClearedForTheStatus) {
    list.AddToList("/v/ééé.flv");
    list.AddToList("/v/second.flv");
    // 12 columns: the progress line may hold at most 11 characters.
    ClockedFrontEnd ui(CliFrontEnd::Mode::Convert, Console(true, 12), list, strings, errorLog);
    // As an observer, the front end learns of list.SetStatus calls, and those statuses make up the
    // lines on out. It is removed at the end, before ui goes out of scope while the fixture's list
    // lives on.
    list.AddObserver(&ui);

    ui.SetInputFileText("/v/ééé.flv");
    list.SetStatus(0, strings.Main.Converting);
    ui.SetStatusText("Converting file: 1 / 2  ::::  Complete: 5 %");
    // Eleven characters (one column is kept free), cut between characters, not inside one.
    EXPECT_EQ(err.str(), "\rééé.flv: Co\x1b[K");
    list.SetStatus(0, strings.Main.Done);
    ui.SetInputFileText("/v/second.flv"); // the run moves on: the first status is printed
    EXPECT_EQ(out.str(), "Done\t/v/ééé.flv\n");
    // Before the status line goes to out, the progress line on err is blanked with "\r\x1b[K", so
    // the two do not mix on screen.
    EXPECT_THAT(err.str(), testing::EndsWith("\r\x1b[K"));

    // Finish prints a line for each entry not yet printed, in list order; the untouched second
    // entry shows "Ready".
    ui.Finish(); // the second file was never reached
    EXPECT_EQ(out.str(), "Done\t/v/ééé.flv\nReady\t/v/second.flv\n");
    list.RemoveObserver(&ui);
}

// No terminal: each status becomes its own "name: text" line. Timeline: "Please wait..." at 0 ms
// and 1 % at 0 ms are both printed. 2 % at 500 ms is dropped because it comes under a second after
// the last progress line. 3 % at 1000 ms is printed, and "Done" is printed regardless of the
// clock.
TEST_F(CliProgress, PlainProgressLinesAtMostOnceASecondOtherStatusesAlways) {
    list.AddToList("/v/clip.flv");
    ClockedFrontEnd ui(CliFrontEnd::Mode::Convert, Console(false, 0), list, strings, errorLog);
    ui.SetInputFileText("/v/clip.flv");
    ui.SetStatusText("Please wait...");
    ui.SetStatusText("Converting file: 1 / 1  ::::  Complete: 1 %");
    ui.now = 500;
    ui.SetStatusText("Converting file: 1 / 1  ::::  Complete: 2 %");
    ui.now = 1000;
    ui.SetStatusText("Converting file: 1 / 1  ::::  Complete: 3 %");
    ui.SetStatusText("Done");
    EXPECT_EQ(err.str(), "clip.flv: Please wait...\n"
                         "clip.flv: Converting file: 1 / 1  ::::  Complete: 1 %\n"
                         "clip.flv: Converting file: 1 / 1  ::::  Complete: 3 %\n"
                         "clip.flv: Done\n");
}

// The figures sent after a status are joined to that status's line with "  ::::  ". The percent is
// written as "Batch: 12 %, " before the batch text. At 0 ms the line appears bare, while the one
// at 1000 ms carries both time figures and the batch figures.
TEST_F(CliProgress, ProgressLinesCarryTheTimeFiguresOfTheSameEncoderLine) {
    list.AddToList("/v/clip.flv");
    list.AddToList("/v/next.flv");
    ClockedFrontEnd ui(CliFrontEnd::Mode::Convert, Console(false, 0), list, strings, errorLog);
    // As the engine sends them: each progress status, then the figures of the same moment.
    auto encoderLine = [&](const std::string& status, const std::string& fileTime, int percent,
                           const std::string& batch) {
        ui.SetStatusText(status);
        ui.SetFileTimeText(fileTime);
        ui.SetBatchProgress(percent, batch);
    };
    ui.SetInputFileText("/v/clip.flv");
    encoderLine("Converting file: 1 / 2", "Elapsed: 0:00", 0, "file 1 of 2");
    ui.now = 1000;
    encoderLine("Converting file: 1 / 2", "Elapsed: 0:04  ::::  Remaining: 0:12", 12,
                "file 1 of 2  ::::  Remaining: 0:40");
    ui.SetStatusText("Done");
    // Switching to the next input changes the name prefix: the next line reads "next.flv: ...".
    ui.SetInputFileText("/v/next.flv");
    ui.now = 2000;
    ui.SetStatusText("Converting file: 2 / 2");
    EXPECT_EQ(err.str(), "clip.flv: Converting file: 1 / 2\n"
                         "clip.flv: Converting file: 1 / 2  ::::  Elapsed: 0:04  ::::  "
                         "Remaining: 0:12  ::::  Batch: 12 %, file 1 of 2  ::::  Remaining: 0:40\n"
                         "clip.flv: Done\n"
                         "next.flv: Converting file: 2 / 2\n");
}

// In Silent mode neither stream gets progress or status lines, not even from Finish. A message
// goes to err prefixed with "rendomat-cli: ", and MessageShown then reports it.
TEST_F(CliProgress, SilentModePrintsMessagesOnly) {
    list.AddToList("/v/clip.flv");
    ClockedFrontEnd ui(CliFrontEnd::Mode::Silent, Console(false, 0), list, strings, errorLog);
    list.AddObserver(&ui);
    ui.SetInputFileText("/v/clip.flv");
    ui.SetStatusText("Done");
    list.SetStatus(0, strings.Main.Done);
    ui.ShowMessage("Couldn't create directory \"/x\" !");
    ui.Finish();
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(err.str(), "rendomat-cli: Couldn't create directory \"/x\" !\n");
    EXPECT_TRUE(ui.MessageShown());
    list.RemoveObserver(&ui);
}

} // namespace
