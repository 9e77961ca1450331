// One encoder report for several inputs cut back into each input's own report: what each input
// gets, and where the cutting gives up rather than hand one file's lines to another.

#include "rendomat/media/InputReports.h"
#include "rendomat/media/Procs.h"

#include <gtest/gtest.h>

namespace rendomat {
namespace {

using Reports = std::vector<std::optional<std::vector<std::string>>>;

const std::vector<std::string> kInputs = {"/v/a.flv", "/v/b's.mp4", "/v/c.avi"};

const std::string kBanner = "ffmpeg version 5.1\n"
                            "  configuration: --prefix=/usr\n";

// Builds one input's block as the encoder prints it for input number index. The header, both
// stream lines and the chapter line carry that number, so the split has to rewrite each of them.
// The metadata title is indented like the rest of the block, but its text spells another input's
// header, "Input #9" naming /v/c.avi. The split has to treat it as part of the block and leave it
// as it is.
std::string Block(int index, const std::string& input, const std::string& kind) {
    const std::string n = std::to_string(index);
    return "Input #" + n + ", " + kind + ", from '" + input + "':\n" +
           "  Metadata:\n"
           "    title           : Input #9, flv, from '/v/c.avi':\n"
           "  Duration: 00:00:02.03, start: 0.000000, bitrate: 450 kb/s\n"
           "  Stream #" +
           n +
           ":0: Audio: mp3, 44100 Hz, mono, fltp, 64 kb/s\n"
           "  Stream #" +
           n +
           ".1(eng): Video: flv1, yuv420p, 320x240, 25 fps\n"
           "    Chapter #" +
           n + ":0: start 0.000000, end 1.000000\n";
}

// The block as the input's own one-input report shows it. Alone, every input is input #0, so index
// is 0 whatever place the input has in the joint report.
std::string OwnBlock(const std::string& input, const std::string& kind) {
    return Block(0, input, kind);
}

// The banner goes to input 0. The note between block 0 and block 1 goes to input 1, because lines
// before a header belong to the input that header opens. The closing "At least one output file"
// line goes to no input.
TEST(InputReports, EachInputGetsItsNotesAndItsBlockNumberedAsAlone) {
    const std::string note = "[mov,mp4 @ 0x1] stream 0, timescale not set\n"
                             "    Last message repeated 1 times\n";
    const std::string report = kBanner + Block(0, kInputs[0], "flv") + note +
                               Block(1, kInputs[1], "mov,mp4") + Block(2, kInputs[2], "avi") +
                               "At least one output file must be specified\n";
    // SplitReportLines cuts the text into lines. SplitInputReports gives one optional line list
    // per entry of kInputs, in the same order.
    const Reports reports = SplitInputReports(SplitReportLines(report), kInputs);
    ASSERT_EQ(reports.size(), 3u);
    // Asserted first, so the dereferences below only run when all three reports exist.
    ASSERT_TRUE(reports[0] && reports[1] && reports[2]);
    // Block 0 is already numbered 0, so input 0 gets the banner and its block unchanged.
    EXPECT_EQ(*reports[0], SplitReportLines(kBanner + OwnBlock(kInputs[0], "flv")));
    EXPECT_EQ(*reports[1], SplitReportLines(note + OwnBlock(kInputs[1], "mov,mp4")));
    // Traced for input 2: "Input #2", "Stream #2:0", "Stream #2.1(eng)" and "Chapter #2:0" all
    // come back with 0, while the title line still reads "Input #9", as OwnBlock writes it too.
    EXPECT_EQ(*reports[2], SplitReportLines(OwnBlock(kInputs[2], "avi")));
}

// Each case builds a report whose split must give reports to a leading run of inputs and to none
// after it. Most cases expect nothing at all, because one block that cannot be placed with
// certainty drops every report.
TEST(InputReports, InputsNotShownWholeAndAsExpectedGetNoReport) {
    const std::string end = "At least one output file must be specified\n";
    struct Case {
        const char* what;
        std::string report;
        std::size_t whole; // the inputs before this one get their report, none after; a
                           // report that does not read as the encoder's blocks in turn gives
                           // none at all
    };
    // The block of input 1 as the encoder prints it when a metadata key of its file holds a
    // line break: the rest of its block stands after a line that ends it.
    const std::string brokenKey = "Input #1, matroska,webm, from '/v/b's.mp4':\n"
                                  "  Metadata:\n"
                                  "    X\n"
                                  "BROKEN          : v\n"
                                  "  Duration: 00:00:01.00, start: 0.000000, bitrate: 84 kb/s\n"
                                  "  Stream #1:0: Video: h264, yuv420p, 160x120, 10 fps\n"
                                  "  Stream #1:1(ger): Audio: vorbis, 44100 Hz, mono, fltp\n";
    // Input 2's block with a line break in a metadata key: its stream line comes out unindented,
    // so the block seems to end before it.
    const std::string brokenLast = "Input #2, avi, from '/v/c.avi':\n"
                                   "  Metadata:\n"
                                   "    X\n"
                                   "Stream #2:0: Video: h264, yuv420p, 160x120\n";
    // Traced for the first case: block 0 is complete, and the error line stands where block 1
    // would be, so only input 0 gets a report (whole is 1). In the second case no line follows
    // block 2, so its end cannot be told and only inputs 0 and 1 get reports.
    const Case cases[] = {
        {"the second input could not be opened",
         Block(0, kInputs[0], "flv") + "/v/b's.mp4: Invalid data found when processing input\n", 1},
        {"the report was cut inside the last block",
         Block(0, kInputs[0], "flv") + Block(1, kInputs[1], "mov") + Block(2, kInputs[2], "avi"),
         2},
        {"a header names another file",
         Block(0, kInputs[0], "flv") + Block(1, "/v/other.mp4", "mov") +
             Block(2, kInputs[2], "avi") + end,
         0},
        {"a header out of turn", Block(0, kInputs[0], "flv") + Block(2, kInputs[2], "avi") + end,
         0},
        {"a note that looks like the next header",
         Block(0, kInputs[0], "flv") + "Input #1, mov, from '/v/b's.mp4':\n" +
             Block(1, kInputs[1], "mov") + Block(2, kInputs[2], "avi") + end,
         0},
        {"more headers than inputs",
         Block(0, kInputs[0], "flv") + Block(1, kInputs[1], "mov") + Block(2, kInputs[2], "avi") +
             Block(3, "/v/d.avi", "avi") + end,
         0},
        {"a key with a line break ends a block early",
         Block(0, kInputs[0], "flv") + brokenKey + Block(2, kInputs[2], "avi") + end, 0},
        {"a key with a line break ends the last block early",
         Block(0, kInputs[0], "flv") + Block(1, kInputs[1], "mov") + brokenLast + end, 0},
        {"a key spelling another input's stream line",
         Block(0, kInputs[0], "flv") + Block(1, kInputs[1], "mov") +
             "    Stream #2:0: Video: h264, yuv420p, 160x120\n" + Block(2, kInputs[2], "avi") + end,
         0},
        {"a key spelling the next input's header and streams",
         "Input #0, flv, from '/v/a.flv':\n  Metadata:\n    X\n" + Block(1, kInputs[1], "mov") +
             "  Stream #0:0: Audio: mp3, 44100 Hz, mono, fltp, 64 kb/s\n" +
             Block(1, kInputs[1], "mov") + Block(2, kInputs[2], "avi") + end,
         0},
        {"a key spelling the next input's whole block",
         "Input #0, flv, from '/v/a.flv':\n  Metadata:\n    X\n" + Block(1, kInputs[1], "mov") +
             Block(1, kInputs[1], "mov") + Block(2, kInputs[2], "avi") + end,
         0},
        {"no report at all", "", 0},
    };
    // SCOPED_TRACE labels each failure with the case text. The size check holds even when no input
    // gets a report: the result always has one slot per input.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Reports reports = SplitInputReports(SplitReportLines(c.report), kInputs);
        ASSERT_EQ(reports.size(), kInputs.size());
        for (std::size_t k = 0; k < kInputs.size(); ++k)
            EXPECT_EQ(reports[k].has_value(), k < c.whole) << "input " << k;
    }
}

} // namespace
} // namespace rendomat
