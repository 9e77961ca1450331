/*
 * Tests the encoder output monitor against a recording view. They cover which lines the noise
 * filter removes, how a frame status line is parsed, how frames become a rounded and clamped
 * percentage, and how the status text, bar, caption and title follow. A reference handler redoes
 * all the work over the whole list on every call, and a randomized test requires the incremental
 * EncoderMonitor to leave the list and the view exactly as that reference would after every line.
 * Between encodes the monitor is filtered, shown, emptied and Reset.
 */
#include "rendomat/encoder/Monitor.h"
#include "rendomat/encoder/OutputFilter.h"

#include <gtest/gtest.h>

#include <random>

using namespace rendomat;

namespace {

// Records what the progress window would show.
struct RecordingView : ProgressView {
    std::string status;
    int position = 0;
    std::string caption = "Conversion";
    std::string title = "Morvek Rendomat 1.6";
    std::vector<std::string> lines;
    std::optional<std::string> placeholder;
    // What the area shows.
    std::vector<std::string> area() const {
        // While a placeholder is set it hides the lines, so tests compare what the area shows
        // rather than the stored lines.
        return placeholder ? std::vector<std::string>{*placeholder} : lines;
    }

    void SetStatusText(const std::string& t) override { status = t; }
    void SetProgressPosition(int p) override { position = p; }
    void SetProgressCaption(const std::string& t) override { caption = t; }
    void SetApplicationTitle(const std::string& t) override { title = t; }
    // Truncation only shrinks the list; a larger count leaves it unchanged.
    void OutputAreaTruncate(std::size_t n) override {
        if (lines.size() > n)
            lines.resize(n);
    }
    void OutputAreaAppend(const std::string& line) override { lines.push_back(line); }
    void ShowOutputPlaceholder(const std::string& text) override { placeholder = text; }
    void ShowOutputLines() override { placeholder.reset(); }
};

} // namespace

// The cases pin both sides of each rule: prefix rules ignore letter case, "contains" rules keep
// it, and leading spaces or a trailing space are part of the pattern.
TEST(OutputFilter, EachRuleAndItsLimits) {
    struct Case {
        const char* line;
        bool noise;
    };
    const Case cases[] = {
        {"", true},
        {" \t ", true},
        {"ffmpeg VERSION 5.1", true}, // prefix rules ignore case
        {"  configuration: --enable-gpl", true},
        {"configuration: --enable-gpl", false}, // the leading spaces are part of the rule
        {"  libavutil      57. 28.100", true},
        {"  libavutil", false}, // needs the trailing space
        {"  libavcodec 59", true},
        {"  libavformat 59", true},
        {"  libavdevice 59", true},
        {"  libswscale      6.  7.100", true},
        {"  libpostproc    56.  6.100", true},
        {"  built on Jan 1", true},
        {"  libavcore 0", true},
        {"  libavfilter 8", true},
        {"  libswresample 4", true},
        {"unable to parse option value \"x\"", true},
        {"Multiple frames in a packet from stream 1", true},
        {"[mpeg4 @ 01478BD0] ac-tex damaged", true},
        {"[mpeg4 @ 0x55d0] ac-tex damaged", false}, // only that exact marker
        {"-async is forwarded to lavfi", true},
        {"x Note: libopencore_amrnb supports dtx y", true},
        {"[h263 @ 0x1] warning, clipping 1 dct coefficients", true},
        {"[h263 @ 0x1] something else", false},
        {"The requested thread algorithm is not supported with this thread library.", true},
        {"Buffering several frames is not supported. Please consume all available frames", true},
        {"Warning, extension is not supported", true},
        {"warning, extension is not supported", false}, // "contains" rules keep case
        {"[mpeg1video @ 1] vcd: buffer underflow", true},
        {"[mpeg4 @ 1] Error at MB: 5", true},
        {"[mpeg4 @ 1] concealing 5 DC", true},
        {"[asf] ff asf skip 5", true},
        {"ff asf bad header 1", true},
        {"freeing incomplete packet size 3", true},
        {"    Last message repeated 3 times", true},
        {"Invalid and inefficient vfw-avi packed B frames detected", true},
        {"[mpeg @ 1] Invalid timestamps stream=0", true},
        {"PRESS [Q] TO STOP, [?] for help", true},
        {"Stream mapping:", false},
        {"frame=  123 fps= 45 q=2.0 size=  1kB", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsEncoderNoiseLine(c.line), c.noise) << '"' << c.line << '"';

    // Filtering works in place, drops the noise lines and keeps the order of the remaining ones.
    std::vector<std::string> lines{"keep 1", "", "  libavcodec 59", "keep 2", "ff asf skip"};
    FilterEncoderOutput(lines);
    EXPECT_EQ(lines, (std::vector<std::string>{"keep 1", "keep 2"}));
}

TEST(Monitor, FrameLineParsing) {
    struct Case {
        const char* line;
        std::optional<std::int32_t> frames;
        std::optional<std::string> speed;
    };
    // Without "fps=" neither value is set. A frame count that is not digits or does not fit in 32
    // bits leaves only frames unset. The speed needs a space after its number, otherwise it is the
    // empty string.
    const Case cases[] = {
        {"frame=  123 fps= 45 q=2.0 size=1kB", 123, "45"},
        {"FRAME=7 fps=3.5 q=1", 7, "3.5"},
        {"frame=  123 fps= 45", 123, ""}, // no space after the number: no speed text
        {"frame= abc fps= 45 q", std::nullopt, "45"},
        {"frame=  123 q=2.0", std::nullopt, std::nullopt}, // no "fps="
        {"frame=99999999999 fps=1 q", std::nullopt, "1"},  // beyond 32 bits
        {"size=  123kB time=00:00:01", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        FrameLineReading r = ParseFrameLine(c.line);
        EXPECT_EQ(r.frames, c.frames) << c.line;
        EXPECT_EQ(r.speed, c.speed) << c.line;
    }
}

TEST(Monitor, PercentageRoundsHalfToEvenAndClamps) {
    struct Case {
        std::int64_t frames;
        std::uint32_t total;
        int percent;
    };
    // Worked values: 123/2450 is 5.02 %, which gives 5. Halves go to the even neighbour: 0.5 gives
    // 0, 1.5 gives 2, 2.5 gives 2, 3.5 gives 4 and 99.5 gives 100. Results are clamped to 0..100,
    // a zero total gives 0, and 4000000000 of 4294967295 gives 93 without overflow.
    const Case cases[] = {
        {123, 2450, 5},
        {1, 200, 0},
        {3, 200, 2},
        {5, 200, 2},
        {7, 200, 4},
        {199, 200, 100},
        {2451, 2450, 100},
        {0, 2450, 0},
        {10, 0, 0},
        {-5, 100, 0},
        {4000000000LL, 4294967295u, 93},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ComputePercentage(c.frames, c.total), c.percent) << c.frames << " of " << c.total;
}

TEST(Monitor, StatusTextsAndTitles) {
    EncoderMonitor monitor;
    RecordingView view;
    EncodeInfo info{.fileNo = 1, .fileCount = 3, .totalFrames = 2450};
    std::vector<std::string> out{"Stream mapping:", "frame=  123 fps= 45 q=2.0 size=1kB"};
    // 123 of 2450 frames is 5 %, which drives the status, bar, title and caption together.
    monitor.OnLine(out, info, view);
    EXPECT_EQ(view.status, "Converting file: 1 / 3  ::::  Speed: 45 frames/sec  ::::  "
                           "Frame: 123 / ~2450  ::::  Complete: 5 %");
    EXPECT_EQ(view.position, 5);
    EXPECT_EQ(view.title, "5% Morvek Rendomat 1.6");
    EXPECT_EQ(view.caption, "Progress: 5%");

    info.twoPass = true;
    info.passNo = 2;
    monitor.OnLine(out, info, view);
    EXPECT_EQ(view.status, "Converting file: 1 / 3 (pass 2)  ::::  Speed: 45 frames/sec  ::::  "
                           "Frame: 123 / ~2450  ::::  Complete: 5 %");

    // A warning overwrote the status line: zeros in the status, the rest keeps its values.
    out.back() = "[mp3 @ 1] warning";
    // No frame line is left in the list, so frames, speed and percent fall to 0 and an empty
    // string. Bar and caption are only set for a percent above 0, so they keep showing 5.
    monitor.OnLine(out, info, view);
    EXPECT_EQ(view.status, "Converting file: 1 / 3 (pass 2)  ::::  Speed:  frames/sec  ::::  "
                           "Frame: 0 / ~2450  ::::  Complete: 0 %");
    EXPECT_EQ(view.position, 5);
    EXPECT_EQ(view.caption, "Progress: 5%");

    info.audioOnly = true;
    // For audio-only input the status keeps just the file counter.
    monitor.OnLine(out, info, view);
    EXPECT_EQ(view.status, "Converting file: 1 / 3");
}

TEST(Monitor, HiddenOutputShowsPleaseWaitUntilSummaryOrFullAndFreezesOnPacketWarning) {
    EncoderMonitor monitor;
    RecordingView view;
    EncodeInfo info{.fileNo = 1, .fileCount = 1, .totalFrames = 50, .hideOutput = true};
    std::vector<std::string> out{"Input #0", "frame=10 fps=5 q=1"};
    // 10 of 50 frames is 20 %, yet hidden output shows only the placeholder.
    monitor.OnLine(out, info, view);
    EXPECT_EQ(view.area(), std::vector<std::string>{"Please wait..."});
    EXPECT_EQ(view.position, 20);

    out.push_back("video:1kB audio:1kB global headers:0kB muxing overhead: 1%");
    // The summary counts only when both "global headers:" and "muxing overhead:" appear.
    monitor.OnLine(out, info, view);
    EXPECT_EQ(view.area(), out); // hidden output is not filtered

    EncoderMonitor frozen;
    RecordingView view2;
    std::vector<std::string> out2{"frame=10 fps=5 q=1"};
    frozen.OnLine(out2, info, view2);
    out2.push_back("Multiple frames in a packet from stream 0");
    out2.push_back("frame=40 fps=5 q=1");
    const std::string before = view2.status;
    // A "Multiple frames in a packet" line anywhere in the list stops the handler before any view
    // update, even though a newer frame line (40 of 50) follows it.
    frozen.OnLine(out2, info, view2);
    EXPECT_EQ(view2.status, before);
    EXPECT_EQ(view2.position, 20);

    // Full progress shows the lines even without the summary.
    EncoderMonitor full;
    RecordingView view3;
    std::vector<std::string> out3{"Input #0", "frame=50 fps=5 q=1"};
    // 50 of 50 frames gives 100 %, which clears the placeholder without a summary.
    full.OnLine(out3, info, view3);
    EXPECT_EQ(view3.area(), out3);
}

namespace {

// The handler as a full pass over the list, the way it reads: filter everything, scan every
// line from the last to the first, copy everything.
void FullPassOnLine(std::vector<std::string>& list, const EncodeInfo& info, RecordingView& view) {
    // The list is filtered in place, so the caller's list changes too; hidden output is left
    // unfiltered.
    if (!info.hideOutput)
        FilterEncoderOutput(list);
    std::int64_t frames = 0;
    std::string speed;
    // The loop runs from the last line to the first and each match overwrites, so the values that
    // survive come from the topmost frame line that carries them. A packet warning on any line
    // returns before the view is touched.
    for (std::size_t i = list.size(); i-- > 0;) {
        if (IsMultipleFramesLine(list[i]))
            return;
        if (IsFrameLine(list[i])) {
            FrameLineReading r = ParseFrameLine(list[i]);
            if (r.frames)
                frames = *r.frames;
            if (r.speed)
                speed = *r.speed;
        }
    }
    const int pct = ComputePercentage(frames, info.totalFrames);
    if (pct > 0)
        view.SetProgressPosition(pct);
    // ProgressTexts{} supplies the default wording; the status is set even when the percent is 0.
    view.SetStatusText(BuildProgressStatus(ProgressTexts{}, info, frames, speed, pct));
    // Title and caption change only for a percent above 0, which is why they keep older values
    // after a warning.
    if (pct > 0) {
        view.SetApplicationTitle(std::to_string(pct) + "% Morvek Rendomat 1.6");
        view.SetProgressCaption("Progress: " + std::to_string(pct) + "%");
    }
    std::string joined;
    for (const auto& l : list)
        joined += l + "\r\n";
    // Joining the lines lets the two summary markers count even when they sit on different lines,
    // as the pool's split summary lines require.
    const bool summary = joined.find("global headers:") != std::string::npos &&
                         joined.find("muxing overhead:") != std::string::npos;
    // The lines are always copied; only the placeholder decides whether they are visible.
    view.lines = list;
    if (!info.hideOutput || pct == 100 || summary)
        view.placeholder.reset();
    else
        view.placeholder = "Please wait...";
}

} // namespace

// The incremental handler must show, after every line, what a full pass would show.
TEST(Monitor, IncrementalHandlerMatchesFullPassAfterEveryLine) {
    // "%d" is replaced by 0..499 against 400 total frames, so percentages above 100 get clamped.
    const std::vector<std::string> pool{
        "frame=  %d fps= 25 q=2.0 size=1kB",
        "frame=%d fps=3",
        "frame= x fps= 9 q",
        "",
        "  libavcodec 59",
        "Press [q] to stop",
        "Stream #0:0: Video: mpeg4",
        "[mp3 @ 1] warning",
        "Multiple frames in a packet from stream 0",
        "video:1kB global headers:0kB",
        "muxing overhead: 1%",
        "ff asf skip",
    };
    std::mt19937 random(7);
    for (int round = 0; round < 40; ++round) {
        EncoderMonitor monitor;
        RecordingView fast, slow;
        std::vector<std::string> fastList, slowList;
        bool newLine = true;
        EncodeInfo info{.fileNo = 1, .fileCount = 2, .totalFrames = 400};
        for (int step = 0; step < 300; ++step) {
            const auto pick = random() % pool.size();
            std::string text = pool[pick];
            if (auto at = text.find("%d"); at != std::string::npos)
                text.replace(at, 2, std::to_string(random() % 500));
            // Pool entry 8 is the packet warning; three times in four it is swapped for a harmless
            // line, since one warning freezes the progress for the rest of the list.
            if (pick == 8 && random() % 4 != 0)
                text = "Stream #0:1: Audio"; // keep the freezing warning rare
            // Switching hideOutput now and then exercises the placeholder and the change between
            // filtered and unfiltered output in mid-stream.
            if (random() % 17 == 0)
                info.hideOutput = !info.hideOutput;
            // The runner: a new line after a line end, else the last line is rewritten.
            for (auto* list : {&fastList, &slowList}) {
                // Both lists get the same edit: a new entry after a line end, otherwise the last
                // entry is rewritten, as the line assembler does for CR.
                if (newLine || list->empty())
                    list->push_back(text);
                else
                    list->back() = text;
            }
            newLine = random() % 3 != 0;
            // OnLine may filter fastList in place, so the lists themselves are compared as well as
            // the views.
            monitor.OnLine(fastList, info, fast);
            FullPassOnLine(slowList, info, slow);
            ASSERT_EQ(fastList, slowList) << "round " << round << " step " << step;
            ASSERT_EQ(fast.status, slow.status) << "round " << round << " step " << step;
            ASSERT_EQ(fast.position, slow.position);
            ASSERT_EQ(fast.caption, slow.caption);
            ASSERT_EQ(fast.title, slow.title);
            ASSERT_EQ(fast.area(), slow.area()) << "round " << round << " step " << step;
            // Reset follows the clearing so that no state from the finished encode carries over
            // into the next list.
            if (random() % 50 == 0) { // an encode ends: filter, show, empty for the next pass
                monitor.Filter(fastList);
                FilterEncoderOutput(slowList);
                ASSERT_EQ(fastList, slowList);
                monitor.ShowAllLines(fastList, fast);
                ASSERT_EQ(fast.area(), fastList);
                fastList.clear();
                slowList.clear();
                monitor.Reset();
                newLine = true;
            }
        }
    }
}
