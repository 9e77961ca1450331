// The run's decisions with stand-in encoders (/bin/true, /bin/false) that answer at once.
#include "test_batch_harness.h"

#include "rendomat/core/BatchJobs.h"

using namespace rendomat;
using namespace rendomat::test;

namespace {

struct Recorded {
    std::vector<std::vector<std::string>> runs; // arguments of every encode started
    std::vector<std::string> workingDirs;
};

BatchRunServices StandInServices(Recorded* recorded) {
    BatchRunServices s = BatchRunServices::Real();
    s.ProbeMediaFile = [](const std::string&, const std::string&) { return ProbeResult{}; };
    auto run = s.RunConsoleProcess;
    s.RunConsoleProcess =
        [run, recorded](const std::string& program, const std::vector<std::string>& args,
                        std::vector<std::string>* output, const TConsoleLineEvent& onLine,
                        const std::string& dir, const TConsoleIdleEvent& onIdle) {
            recorded->runs.push_back(args);
            recorded->workingDirs.push_back(dir);
            const std::uint32_t exitCode = run(program, args, output, onLine, dir, onIdle);
            // An encoder that ends well leaves its output; /bin/true writes none.
            if (exitCode == 0 && !args.empty())
                morvek::test::WriteFile(args.back(), "encoded");
            return exitCode;
        };
    return s;
}

} // namespace

// One file at a time and several at once open a run alike: with no encoder anywhere, the run
// ends there with one message and gives the windows back, no file touched and no
// after-conversion step taken.
TEST(BatchFlow, NoEncoderEndsEitherRunAtItsOpening) {
    for (const int jobs : {0, 2}) {
        SCOPED_TRACE(jobs == 0 ? "one at a time" : "two at once");
        BatchHarness h;
        // PATH names an empty folder: no encoder is found there.
        fs::create_directories(h.dir / "empty");
        morvek::test::ScopedEnv path("PATH", (h.dir / "empty").string());
        h.params.FFmpegExe = (h.dir / "missing").string();
        h.AddEntry(h.dir / "a.avi");
        h.settings.AfterConversion = AfterConversionIndex::CloseProgram;
        if (jobs == 0)
            h.run->ConvertExecute(h.settings);
        else
            BatchJobs(h.params, h.strings, h.state, h.list, h.errorLog, h.ui.Roles(), jobs)
                .ConvertExecute(h.settings);

        EXPECT_EQ(h.ui.messages,
                  std::vector<std::string>{FFmpegNotFoundText(h.strings.Main.FFmpegNotExists)});
        EXPECT_EQ(h.ui.disableCount, 1);
        EXPECT_EQ(h.ui.enableCount, 1);
        EXPECT_FALSE(h.state.Converting);
        EXPECT_FALSE(h.ui.progressShown);
        EXPECT_EQ(h.ui.closeCount, 0);
        EXPECT_EQ(h.ui.errorCaption, h.strings.Errors.Caption);
        EXPECT_FALSE(h.ui.errorWindowShown);
        EXPECT_EQ(h.Status(0), h.strings.Main.Ready);
    }
}

TEST(BatchFlow, FailedFirstPassSkipsTheSecondAndTheBatchGoesOn) {
    Recorded recorded;
    BatchHarness h(StandInServices(&recorded));
    h.params.FFmpegExe = "/bin/false";
    h.AddEntry(h.dir / "a.avi");
    h.AddEntry(h.dir / "b.avi");
    h.settings.Encoder.AVI.Video2Pass = true;
    h.run->ConvertExecute(h.settings);

    EXPECT_EQ(h.Status(0), "Error = 1");
    EXPECT_EQ(h.Status(1), "Error = 1");
    ASSERT_EQ(recorded.runs.size(), 2u); // one first pass per file, no second pass
    for (std::size_t i = 0; i < 2; ++i) {
        const auto& args = recorded.runs[i];
        EXPECT_EQ(std::count(args.begin(), args.end(), "-pass"), 1);
        EXPECT_EQ(args[args.size() - 2], "1") << "-pass 1 comes last before the output";
        EXPECT_EQ(recorded.workingDirs[i], h.params.TwoPassTempDir);
    }
    EXPECT_EQ(h.errorLog.ErrorCount(), 2);
    EXPECT_EQ(h.errorLog.Lines()[0], "Error # 1");
    EXPECT_EQ(h.ui.errorCaption, "Errors (2)");
    EXPECT_TRUE(h.ui.errorWindowShown);
    EXPECT_FALSE(fs::exists(h.params.TwoPassTempDir));
}

// The end of a run counts each checked file once: converted (also under a new name) or failed,
// in one pass or two; an unchecked file and one that did not fail are not failures.
TEST(BatchFlow, EndOfRunCountsEachFileDoneOrFailedOnce) {
    for (const bool twoPass : {false, true}) {
        SCOPED_TRACE(twoPass ? "two passes" : "one pass");
        BatchHarness h;
        h.AddClip("a.avi");
        h.AddClip("b.avi");
        fs::create_directories(h.dir / "out");
        morvek::test::WriteFile(h.Out("b.avi"), "earlier"); // renamed, still done
        morvek::test::WriteFile(h.Input("c.avi"), "not media");
        h.AddEntry(h.Input("c.avi"));
        h.AddClip("d.avi", false);
        h.settings.Encoder.AVI.Video2Pass = twoPass;
        h.run->ConvertExecute(h.settings);

        EXPECT_EQ(h.Status(0), "Done");
        EXPECT_EQ(h.Status(1), "OK - Renamed");
        ASSERT_TRUE(h.ui.finished.has_value());
        EXPECT_EQ(*h.ui.finished, std::make_pair(2, 1));
        EXPECT_EQ(h.errorLog.ErrorCount(), 1);
    }
}

TEST(BatchFlow, AfterConversionChoices) {
    struct Case {
        int choice;
        const char* encoder;
        bool powerOffAccepted;
        int closes;
        int powerOffs;
        std::size_t messages;
    };
    const Case cases[] = {
        {0, "/bin/true", true, 0, 0, 0},
        {1, "/bin/true", true, 1, 0, 0},
        {2, "/bin/true", true, 1, 1, 0},
        {2, "/bin/true", false, 0, 1, 1}, // refused: the program stays and says so
        {2, "/bin/false", true, 0, 0, 0}, // not after a failure
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.choice) + " " + c.encoder +
                     (c.powerOffAccepted ? "" : " refused"));
        Recorded recorded;
        BatchHarness h(StandInServices(&recorded));
        h.params.FFmpegExe = c.encoder;
        h.AddEntry(h.dir / "a.avi");
        h.settings.AfterConversion = c.choice;
        h.ui.powerOffAccepted = c.powerOffAccepted;
        h.run->ConvertExecute(h.settings);
        EXPECT_EQ(h.ui.closeCount, c.closes);
        EXPECT_EQ(h.ui.powerOffCount, c.powerOffs);
        EXPECT_EQ(h.ui.messages.size(), c.messages);
        if (c.messages > 0) {
            EXPECT_EQ(h.ui.messages[0], h.strings.Main.PowerOffRefused);
        }
        EXPECT_EQ(recorded.workingDirs, std::vector<std::string>{""}); // one pass: program folder
    }
}

TEST(BatchFlow, AudioOnlyOutputHidesTheBarAndNothingCheckedEndsEarly) {
    Recorded recorded;
    BatchHarness h(StandInServices(&recorded));
    h.params.FFmpegExe = "/bin/true";
    h.AddEntry(h.dir / "a.avi");
    h.settings.Encoder.AVI.DoNotCopyVideo = true;
    h.run->ConvertExecute(h.settings);
    EXPECT_FALSE(h.ui.progressVisible);
    EXPECT_TRUE(h.state.AudioOnly);
    EXPECT_EQ(recorded.runs.at(0).at(3), "-vn");

    h.list.SetChecked(0, false);
    h.ui.progressShown = false;
    h.run->ConvertExecute(h.settings);
    EXPECT_EQ(recorded.runs.size(), 1u);
    EXPECT_FALSE(h.ui.progressShown);
    EXPECT_EQ(h.ui.abortCaption, "Abort");
    EXPECT_FALSE(h.state.Converting);
}
