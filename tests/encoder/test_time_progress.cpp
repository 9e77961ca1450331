// Progress measured against the probed duration when nobody knows the frame count.
#include "rendomat/encoder/Monitor.h"
#include "rendomat/encoder/TimeProgress.h"

#include <gtest/gtest.h>

using namespace rendomat;

namespace {

struct RecordingView : ProgressView {
    std::string status;
    std::vector<int> positions;
    std::string caption;
    std::optional<bool> indeterminate;

    void SetStatusText(const std::string& t) override { status = t; }
    void SetProgressPosition(int p) override { positions.push_back(p); }
    void SetProgressIndeterminate(bool i) override { indeterminate = i; }
    void SetProgressCaption(const std::string& t) override { caption = t; }
    void SetApplicationTitle(const std::string&) override {}
    void OutputAreaTruncate(std::size_t) override {}
    void OutputAreaAppend(const std::string&) override {}
    void ShowOutputPlaceholder(const std::string&) override {}
    void ShowOutputLines() override {}
};

} // namespace

TEST(TimeProgress, PositionFromStatusLines) {
    struct Case {
        const char* line;
        std::optional<std::int64_t> ms;
    };
    const Case cases[] = {
        {"size=     256kB time=00:00:05.12 bitrate= 409.6kbits/s speed=10.2x", 5120},
        {"frame=   50 fps=0.0 q=2.0 size=  1kB time=01:02:03.04 bitrate=N/A", 3723040},
        {"SIZE=  1kB TIME=00:00:01.00", std::nullopt}, // the field itself is lower case
        {"FRAME=  5 fps=1 time=00:00:01.5 bitrate=1", 1500},
        {"size=N/A time=N/A bitrate=N/A speed=N/A", std::nullopt},
        {"size=  1kB time=-00:00:00.04 bitrate=N/A", std::nullopt},
        {"size=  1kB time=00:00", std::nullopt},
        {"Duration: 00:00:20.00, start: 0.000000", std::nullopt}, // not a status line
        {"[aac @ 0x1] time=00:00:01.00", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseTimePosition(c.line), c.ms) << c.line;
}

TEST(TimeProgress, PercentageRoundsHalfToEvenAndClamps) {
    struct Case {
        std::int64_t position;
        double duration;
        int percent;
    };
    const Case cases[] = {
        {0, 20000, 0},      {100, 20000, 0},     {500, 20000, 2}, {300, 20000, 2}, {700, 20000, 4},
        {10000, 20000, 50}, {20040, 20000, 100}, {5000, 0, 0},    {-40, 20000, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ComputeTimePercentage(c.position, c.duration), c.percent)
            << c.position << " of " << c.duration;
}

TEST(TimeProgress, MonitorUsesTimeOnlyWithoutAFrameCount) {
    RecordingView view;
    EncoderMonitor monitor;
    std::vector<std::string> out{"size=  10kB time=00:00:05.00 bitrate=1 speed=9x"};

    // Audio only: the status keeps its short form, the bar and the caption move.
    EncodeInfo audio{.fileNo = 1, .fileCount = 2, .audioOnly = true, .durationMs = 20000};
    monitor.OnLine(out, audio, view);
    EXPECT_EQ(view.status, "Converting file: 1 / 2");
    EXPECT_EQ(view.positions.back(), 25);
    EXPECT_EQ(view.caption, "Progress: 25%");
    EXPECT_EQ(view.indeterminate, false);
    EXPECT_DOUBLE_EQ(*monitor.LastFraction(), 0.25);

    // The encoder's clock stops short of a duration that includes padding; its closing summary
    // is the end, unless Abort ended the encode early.
    out = {"size=  47kB time=00:00:02.99 bitrate=1 speed=9x",
           "video:0kB audio:47kB subtitle:0kB other streams:0kB global headers:0kB muxing "
           "overhead: 1.5%"};
    audio.durationMs = 3030;
    monitor.Reset();
    monitor.OnLine(out, audio, view);
    EXPECT_EQ(view.caption, "Progress: 100%");
    audio.aborting = true;
    monitor.Reset();
    monitor.OnLine(out, audio, view);
    EXPECT_EQ(view.caption, "Progress: 99%");

    // A frame count decides when it is known, even if a time position says otherwise.
    EncodeInfo video{.fileNo = 1, .fileCount = 1, .totalFrames = 1000, .durationMs = 20000};
    out = {"frame=  100 fps= 50 q=2.0 size=  10kB time=00:00:15.00 bitrate=1"};
    monitor.Reset();
    monitor.OnLine(out, video, view);
    EXPECT_EQ(view.positions.back(), 10);
    EXPECT_NE(view.status.find("Complete: 10 %"), std::string::npos) << view.status;

    // Neither: the bar cannot know, and says so instead of standing at 0 %.
    EncodeInfo unknown{.fileNo = 1, .fileCount = 1};
    monitor.Reset();
    monitor.OnLine(out, unknown, view);
    EXPECT_EQ(view.indeterminate, true);
    EXPECT_FALSE(monitor.LastFraction());
}
