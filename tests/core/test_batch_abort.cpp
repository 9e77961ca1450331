#include "test_batch_harness.h"

#include <algorithm>
#include <chrono>
#include <regex>

using namespace rendomat;
using namespace rendomat::test;
using morvek::test::ProbeStreams;

namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The highest frame number the status lines showed.
long LastFrameShown(const std::vector<std::string>& statusTexts) {
    static const std::regex frame(R"(Frame: (\d+) / )");
    long last = 0;
    std::smatch m;
    for (const std::string& text : statusTexts)
        if (std::regex_search(text, m, frame))
            last = std::max(last, std::stol(m[1]));
    return last;
}

// Services whose probe reports a long video without running anything (the fake encoders do
// not answer a probe), and which count the keys written to the encoder.
BatchRunServices FakeProbeServices(int* keysWritten) {
    BatchRunServices s = BatchRunServices::Real();
    s.ProbeMediaFile = [](const std::string&, const std::string&) {
        ProbeResult probe;
        probe.VideoCount = 1;
        probe.VideoStreams[0].TotalFrames = 3000;
        return probe;
    };
    auto write = s.WriteChildInput;
    s.WriteChildInput = [write, keysWritten](const std::string& text) {
        ++*keysWritten;
        return write(text);
    };
    return s;
}

std::string Tool(const std::string& name) {
    return std::string(MORVEK_TEST_TOOLS_DIR) + "/" + name;
}

} // namespace

// The quit key ends a real encode early; the encoder closes its file properly, the file reads
// "Aborted" and the rest of the batch is not touched.
TEST(BatchAbort, QuitKeyEndsARealEncode) {
    BatchHarness h;
    h.AddClip("long.avi", true, 20.0);
    h.AddClip("second.avi");
    h.AddClip("third.avi");
    // Encode no faster than real time, so that the abort comes well before the end.
    h.settings.Encoder.ADVANCED.AdditionalParams = {"-vf realtime"};
    h.ui.onProcessMessages = [&] {
        if (h.ui.SawStatusContaining("Frame: ") && !h.state.AbortRequested)
            h.run->Abort();
    };
    h.run->ConvertExecute(h.settings);

    EXPECT_EQ(h.Status(0), "Aborted");
    EXPECT_EQ(h.Status(1), "Ready");
    EXPECT_EQ(h.Status(2), "Ready");
    EXPECT_EQ(ProbeStreams(h.Out("long.avi")),
              (std::vector<std::string>{"h264,video", "mp3,audio"}));
    // Ended at the key: the encode, paced to real time, got nowhere near the clip's 500 frames.
    EXPECT_LT(LastFrameShown(h.ui.statusTexts), 250);
    EXPECT_FALSE(h.state.KillRequested);
    EXPECT_EQ(h.errorLog.ErrorCount(), 0);
    EXPECT_EQ(h.ui.closeCount, 0);
    EXPECT_EQ(h.ui.abortCaption, "Close");
    EXPECT_EQ(h.run->Abort(), BatchRun::AbortResult::CloseWindow); // after the run
}

// An encoder that ignores "q" and keeps printing is killed on a line after the grace time;
// a second Abort sends nothing more.
TEST(BatchAbort, EncoderIgnoringQuitIsKilledAfterTheGraceTime) {
    int keys = 0;
    BatchHarness h(FakeProbeServices(&keys));
    h.params.FFmpegExe = Tool("fake_encoder");
    h.AddEntry(h.dir / "a.avi");
    h.AddEntry(h.dir / "b.avi");
    h.settings.AfterConversion = 1;
    std::vector<BatchRun::AbortResult> presses;
    int keysAfterSecondPress = -1;
    h.ui.onProcessMessages = [&] {
        if (h.ui.SawStatusContaining("Frame: ") && presses.size() < 2) {
            presses.push_back(h.run->Abort());
            if (presses.size() == 2)
                keysAfterSecondPress = keys;
        }
    };
    const auto start = Clock::now();
    h.run->ConvertExecute(h.settings);
    const double took = SecondsSince(start);

    ASSERT_EQ(presses.size(), 2u);
    EXPECT_EQ(presses[0], BatchRun::AbortResult::Aborting);
    EXPECT_EQ(presses[1], BatchRun::AbortResult::Ignored);
    EXPECT_GE(took, 2.5);
    EXPECT_TRUE(h.state.KillRequested);
    EXPECT_EQ(keysAfterSecondPress, 1); // one "q" for two presses
    EXPECT_GE(keys, 2);                 // then the kill's own "q"
    EXPECT_EQ(h.Status(0), "Aborted");
    EXPECT_EQ(h.Status(1), "Ready");
    // The killed encode counts as a failure, but after a kill the error window stays shut. Left
    // alone, the stand-in would print for a minute and end with 0.
    EXPECT_EQ(h.errorLog.ErrorCount(), 1);
    EXPECT_NE(h.errorLog.Text().find("ExitCode: 137"), std::string::npos) << h.errorLog.Text();
    EXPECT_FALSE(h.ui.errorWindowShown);
    EXPECT_EQ(h.ui.closeCount, 0);
}

// An encoder that falls silent after the abort is never killed: it is waited for.
TEST(BatchAbort, SilentEncoderIsNotKilled) {
    int keys = 0;
    BatchHarness h(FakeProbeServices(&keys));
    h.params.FFmpegExe = Tool("fake_encoder_silent");
    h.AddEntry(h.dir / "a.avi");
    h.ui.onProcessMessages = [&] {
        if (h.ui.SawStatusContaining("Frame: ") && !h.state.AbortRequested)
            h.run->Abort();
    };
    const auto start = Clock::now();
    h.run->ConvertExecute(h.settings);

    EXPECT_GE(SecondsSince(start), 4.0); // it ended by itself
    EXPECT_EQ(h.Status(0), "Aborted");
    EXPECT_EQ(h.errorLog.ErrorCount(), 0); // exit code 0: not killed
}
