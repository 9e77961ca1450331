// The encoder's input report parsed into a ProbeResult: captured reports of today's encoder and
// single lines of the older report form.

#include "rendomat/media/Procs.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <sstream>

namespace rendomat {
namespace {

// Splits on '\n' only, so a "\r" stays on its line; a final newline adds no empty line, but a
// blank line just before it does, as in the "untagged lines between" report below; empty text
// gives no lines.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Starts from a value-initialized ProbeResult, so any field ParseProbeReport leaves alone keeps
// that value; the expected zeros and empty texts below rely on it.
ProbeResult Parse(const std::vector<std::string>& lines) {
    ProbeResult probe{};
    ParseProbeReport(lines, probe);
    return probe;
}

// Reads the captured report from the probe folder of the fixtures directory, then splits and
// parses it as above.
ProbeResult ParseFixture(const std::string& name) {
    return Parse(
        Lines(morvek::test::ReadFile(std::string(MORVEK_FIXTURES_DIR) + "/probe/" + name)));
}

// One Duration line and what the parser should make of it; videoBitrate is the first video slot's
// rate, which comes from the line's overall bitrate when no video line is given.
struct DurationCase {
    const char* line;
    const char* durationText;
    double durationMs;
    int durationSec;
    int startSec;
    int videoBitrate;
};

// Traced cases: 100 s minus the 2.5 s start leaves 97.5, which gives DurationSec 98 and StartSec
// 2; 1 s with a 3 s start gives DurationSec 0 while DurationMs stays 1000; with no "," after the
// duration nothing is taken, not even the text; the overall rate gives 500 from 560 and 60 from
// 120 but keeps 90.
TEST(ProbeParser, DurationLine) {
    const DurationCase cases[] = {
        // 97.5 s after the start offset rounds to the even 98; 560 - 60 stands in for video.
        {"  Duration: 00:01:40.00, start: 2.500000, bitrate: 560 kb/s", "00:01:40.00", 100000, 98,
         2, 500},
        {"  Duration: N/A, start: 2.500000, bitrate: N/A", "N/A", 0, 0, 2, 0},
        {"  Duration: 00:00:05.00, start: 0.000000, bitrate: 90 kb/s", "00:00:05.00", 5000, 5, 0,
         90},
        {"  Duration: 00:00:01.00, start: 3.000000, bitrate: 120 kb/s", "00:00:01.00", 1000, 0, 3,
         60},
        // Without a "," after the start value the start is not applied.
        {"  Duration: 00:00:10.50, start: 1.5", "00:00:10.50", 10500, 10, 0, 0},
        {"  Duration: 00:00:04.00", "", 0, 0, 0, 0},
        // A damaged report's negative time gives no duration rather than a negative one.
        {"  Duration: 00:00:-03.00, start: 1.5", "00:00:-03.00", 0, 0, 0, 0},
    };
    for (const DurationCase& c : cases) {
        SCOPED_TRACE(c.line);
        // Each line is parsed alone, with no stream line, so the video rate checked below can only
        // come from the Duration line.
        const ProbeResult probe = Parse({c.line});
        EXPECT_EQ(probe.DurationText, c.durationText);
        EXPECT_DOUBLE_EQ(probe.DurationMs, c.durationMs);
        EXPECT_EQ(probe.DurationSec, c.durationSec);
        EXPECT_EQ(probe.StartSec, c.startSec);
        EXPECT_EQ(probe.VideoStreams[0].Bitrate, c.videoBitrate);
    }
}

// One video stream line, parsed after a fixed 98 s Duration line; totalFrames is that duration
// times fps, rounded.
struct VideoCase {
    const char* line;
    const char* codec;
    const char* pixelFormat;
    int width, height, bitrate;
    double fps;
    int streamNo, totalFrames;
};

// Frame counts traced: 98 × 25 = 2450, 98 × 29.97 = 2937.06 gives 2937, and a stream with no fps
// gives 0; where the line has no usable kb/s the rate is 500, the value the 560 kb/s Duration line
// gives.
TEST(ProbeParser, VideoStreamLine) {
    // The start is 0, so all 98 s count toward TotalFrames.
    const char* duration = "  Duration: 00:01:38.00, start: 0.000000, bitrate: 560 kb/s";
    const VideoCase cases[] = {
        {"    Stream #0:0: Video: flv1, yuv420p, 320x240, 25 tbr, 1k tbn, 1k tbc", "flv1",
         "yuv420p", 320, 240, 500, 25, 0, 2450},
        {"    Stream #0.0: Video: mpeg4, yuv420p, 640x480 [PAR 1:1 DAR 4:3], 1200 kb/s, 29.97 fps,"
         " 29.97 tbr, 90k tbn",
         "mpeg4", "yuv420p", 640, 480, 1200, 29.97, 0, 2937},
        // The nominal maximum of an MPEG-1 stream is not its rate.
        {"    Stream #0:0[0x1e0]: Video: mpeg1video, yuv420p, 352x288, 104857 kb/s, 25 fps, 25 tbr",
         "mpeg1video", "yuv420p", 352, 288, 500, 25, 0, 2450},
        {"    Stream #0:0[0x1e0]: Video: mpeg2video, yuv420p, 352x288, 104857 kb/s, 25 fps",
         "mpeg2video", "yuv420p", 352, 288, 104857, 25, 0, 2450},
        // Commas inside the pixel format's parentheses do not shift the later pieces; a format
        // that would be cut inside them shows its name.
        {"  Stream #0:0[0x1](und): Video: h264 (High) (avc1 / 0x31637661), yuv420p(tv, bt709, "
         "progressive), 1280x720 [SAR 1:1 DAR 16:9], 2500 kb/s, 29.97 fps, 29.97 tbr, 30k tbn "
         "(default)",
         "h264 (High) (avc1 / 0x31637661)", "yuv420p", 1280, 720, 2500, 29.97, 0, 2937},
        {"  Stream #0:12: Video: mjpeg (Baseline), yuvj420p(pc, bt470bg/unknown/unknown), "
         "100x80 [SAR 1:1 DAR 5:4], 90k tbr, 90k tbn (attached pic)",
         "mjpeg (Baseline)", "yuvj420p", 100, 80, 500, 0, 12, 0},
        // A pixel format that fits its 15 characters keeps its parentheses.
        {"    Stream #0:0: Video: h264, yuv420p(tv), 320x240, 25 fps", "h264", "yuv420p(tv)", 320,
         240, 500, 25, 0, 2450},
        // 98 s at 6.25 fps is 612.5 frames: halves go to the even neighbour.
        {"    Stream #0.11: Video: flv, yuv420p, 320x240, 6.25 fps", "flv", "yuv420p", 320, 240,
         500, 6.25, 11, 612},
    };
    for (const VideoCase& c : cases) {
        SCOPED_TRACE(c.line);
        const ProbeResult probe = Parse({duration, c.line});
        ASSERT_EQ(probe.VideoCount, 1);
        const ProbeVideoStream& v = probe.VideoStreams[0];
        EXPECT_EQ(v.Present, 1);
        // Codec is the whole text between "Video: " and the pixel format, with profile and tag in
        // parentheses.
        EXPECT_EQ(v.Codec, c.codec);
        EXPECT_EQ(v.PixelFormat, c.pixelFormat);
        EXPECT_EQ(v.Width, c.width);
        EXPECT_EQ(v.Height, c.height);
        EXPECT_EQ(v.Bitrate, c.bitrate);
        EXPECT_DOUBLE_EQ(v.Fps, c.fps);
        // StreamNo is the number after "#0:" or "#0.", with any "[0x..]" id or "(lang)" after it
        // ignored, as in "#0:0[0x1](und)".
        EXPECT_EQ(v.StreamNo, c.streamNo);
        EXPECT_EQ(v.TotalFrames, c.totalFrames);
        // Checked only where fps is known; for 320x240 at 25 fps and 500 kb/s it is 500000 /
        // 1920000, about 0.26.
        if (c.fps > 0) {
            EXPECT_DOUBLE_EQ(v.BitsPerPixel, c.bitrate * 1000.0 / (c.width * c.height * c.fps));
        }
    }
}

// One audio stream line parsed alone; bitDepth comes from the sample format and stays 0 for fltp.
struct AudioCase {
    const char* line;
    const char* codec;
    int bitrate, bitDepth, streamNo;
};

TEST(ProbeParser, AudioStreamLine) {
    const AudioCase cases[] = {
        {"    Stream #0:1: Audio: mp3, 44100 Hz, stereo, s16, 128 kb/s", "mp3", 128, 16, 1},
        {"    Stream #0.1: Audio: pcm_s24le, 48000 Hz, 2 channels, s32 (24 bit), 2304 kb/s",
         "pcm_s24le", 2304, 32, 1},
        {"  Stream #0:10[0xb](eng): Audio: aac (LC) (mp4a / 0x6134706D), 48000 Hz, 5.1, fltp, "
         "384 kb/s (default)",
         "aac (LC) (mp4a / 0x6134706D)", 384, 0, 10},
        {"  Stream #0:11: Audio: ac3, 48000 Hz, 5.1(side), fltp, 448 kb/s", "ac3", 448, 0, 11},
        {"  Stream #0:3: Audio: vorbis, 44100 Hz, mono, fltp (default)", "vorbis", 0, 0, 3},
    };
    for (const AudioCase& c : cases) {
        SCOPED_TRACE(c.line);
        // With no Duration line the audio rate is only the line's own "kb/s", and 0 without one,
        // as for vorbis.
        const ProbeResult probe = Parse({c.line});
        ASSERT_EQ(probe.AudioCount, 1);
        const ProbeAudioStream& a = probe.AudioStreams[0];
        EXPECT_EQ(a.Present, 1);
        EXPECT_EQ(a.Codec, c.codec);
        EXPECT_EQ(a.Bitrate, c.bitrate);
        // "s16" gives 16 and "s32 (24 bit)" gives 32: the sample format's width counts, not the
        // bit note.
        EXPECT_EQ(a.BitDepth, c.bitDepth);
        EXPECT_EQ(a.StreamNo, c.streamNo);
        EXPECT_EQ(a.SamplingRate, 0u) << "sampling rate and channels come from MediaInfo only";
        EXPECT_EQ(a.Channels, 0);
    }
}

// The file name, a metadata title and the "Guessed Channel Layout" line all hold stream-like text;
// only the two lines that begin with "Stream #" after their indent are kept.
TEST(ProbeParser, StoresStreamLinesButNotGuessesOrUserText) {
    const ProbeResult probe = Parse({
        "Input #0, avi, from '/films/Stream #12 Video: best, 9x9, Duration: 1:00:00, x.avi':",
        "  Metadata:",
        "    title           : Stream #3: Audio: aac, 48000 Hz, 5.1, s16, 999 kb/s",
        "  Duration: 00:00:03.00, start: 0.000000, bitrate: 90 kb/s",
        "Guessed Channel Layout for Input Stream #0.1 : mono",
        "  Stream #0:0: Data: bin_data (text / 0x74786574)",
        "  Stream #0:1: Audio: pcm_s16le, 8000 Hz, mono, s16, 128 kb/s",
        "At least one output file must be specified",
    });
    // Stored lines lose their leading spaces; a Data stream is stored though it counts as neither
    // video nor audio.
    EXPECT_EQ(probe.StreamLines[0].Used, 1);
    EXPECT_EQ(probe.StreamLines[0].Text, "Stream #0:0: Data: bin_data (text / 0x74786574)");
    EXPECT_EQ(probe.StreamLines[1].Text,
              "Stream #0:1: Audio: pcm_s16le, 8000 Hz, mono, s16, 128 kb/s");
    // Only two lines were kept, so the third slot stays unused.
    EXPECT_EQ(probe.StreamLines[2].Used, 0);
    EXPECT_EQ(probe.VideoCount, 0);
    EXPECT_EQ(probe.AudioCount, 1);
    EXPECT_EQ(probe.AudioStreams[0].BitDepth, 16);
    EXPECT_EQ(probe.AudioStreams[0].StreamNo, 1);
    EXPECT_EQ(probe.DurationText, "00:00:03.00");
}

// 12 video lines (streams 0 to 11) and 68 audio lines (12 to 79) go past every limit.
TEST(ProbeParser, SurplusStreamsAreIgnored) {
    std::vector<std::string> lines;
    for (int i = 0; i < 12; ++i)
        lines.push_back("  Stream #0:" + std::to_string(i) +
                        ": Video: mpeg4, yuv420p, 16x16, 25 fps");
    for (int i = 12; i < 80; ++i)
        lines.push_back("  Stream #0:" + std::to_string(i) + ": Audio: mp2, 48000 Hz, mono, s16p");
    const ProbeResult probe = Parse(lines);
    // Video stops at 10 slots, so streams 10 and 11 are dropped and slot 9 holds stream 9.
    EXPECT_EQ(probe.VideoCount, 10);
    EXPECT_EQ(probe.VideoStreams[9].StreamNo, 9);
    // 63 lines are kept: 12 video and 51 audio, of which 48 are taken.
    EXPECT_EQ(probe.StreamLines[62].Used, 1);
    EXPECT_EQ(probe.StreamLines[63].Used, 0);
    EXPECT_EQ(probe.AudioCount, 48);
    // The 48 audio slots take streams 12 onward in order, so the last holds 12 + 47 = 59.
    EXPECT_EQ(probe.AudioStreams[47].StreamNo, 59);
}

// Each block parses one captured report, and its SCOPED_TRACE names that report in any failure.
TEST(ProbeParser, TodaysReports) {
    {
        SCOPED_TRACE("flv");
        const ProbeResult p = ParseFixture("ffmpeg51-flv.txt");
        EXPECT_EQ(p.DurationText, "00:00:02.03");
        EXPECT_EQ(p.DurationSec, 2);
        ASSERT_EQ(p.VideoCount, 1);
        ASSERT_EQ(p.AudioCount, 1);
        EXPECT_EQ(p.VideoStreams[0].Codec, "flv1");
        EXPECT_EQ(p.VideoStreams[0].Bitrate, 200);
        // Video slot 0 holds stream 1 and audio slot 0 stream 0: each slot keeps the number its
        // stream line gives, whatever order the types come in.
        EXPECT_EQ(p.VideoStreams[0].StreamNo, 1);
        EXPECT_EQ(p.VideoStreams[0].TotalFrames, 50);
        EXPECT_EQ(p.AudioStreams[0].StreamNo, 0);
        EXPECT_EQ(p.AudioStreams[0].Bitrate, 64);
    }
    {
        SCOPED_TRACE("mp4");
        const ProbeResult p = ParseFixture("ffmpeg51-mp4.txt");
        ASSERT_EQ(p.VideoCount, 1);
        EXPECT_EQ(p.VideoStreams[0].PixelFormat, "yuv444p");
        EXPECT_EQ(p.VideoStreams[0].Width, 321);
        EXPECT_EQ(p.VideoStreams[0].Height, 241);
        EXPECT_EQ(p.VideoStreams[0].Bitrate, 56);
        EXPECT_DOUBLE_EQ(p.VideoStreams[0].Fps, 25);
        ASSERT_EQ(p.AudioCount, 2);
        EXPECT_EQ(p.AudioStreams[0].StreamNo, 1);
        EXPECT_EQ(p.AudioStreams[1].StreamNo, 2);
        EXPECT_EQ(p.AudioStreams[1].Bitrate, 68);
    }
    {
        SCOPED_TRACE("interlaced ts");
        const ProbeResult p = ParseFixture("ffmpeg51-ts.txt");
        // A start of 1.429089 s gives 1, and the 0.580911 s left of 2.01 also gives 1, so seconds
        // are rounded rather than cut.
        EXPECT_EQ(p.StartSec, 1);
        EXPECT_EQ(p.DurationSec, 1); // 2.01 - 1.429089
        ASSERT_EQ(p.VideoCount, 1);
        EXPECT_EQ(p.VideoStreams[0].Width, 720);
        EXPECT_EQ(p.VideoStreams[0].Height, 576);
        EXPECT_DOUBLE_EQ(p.VideoStreams[0].Fps, 25);
        EXPECT_EQ(p.VideoStreams[0].Bitrate, 1287); // from the Duration line
        ASSERT_EQ(p.AudioCount, 1);
        EXPECT_EQ(p.AudioStreams[0].Codec, "mp2 ([3][0][0][0] / 0x0003)");
        EXPECT_EQ(p.StreamLines[2].Used, 0) << "side data mentions no stream";
    }
    {
        SCOPED_TRACE("mkv with eleven audio streams");
        const ProbeResult p = ParseFixture("ffmpeg51-mkv.txt");
        ASSERT_EQ(p.AudioCount, 11);
        for (int i = 0; i < 11; ++i)
            EXPECT_EQ(p.AudioStreams[i].StreamNo, i + 1);
        // With eleven audio streams numbered 1 to 11, the video slot still holds stream 0.
        EXPECT_EQ(p.VideoStreams[0].StreamNo, 0);
        EXPECT_EQ(p.VideoStreams[0].Width, 160);
    }
    {
        SCOPED_TRACE("ac3");
        const ProbeResult p = ParseFixture("ffmpeg51-ac3.txt");
        EXPECT_EQ(p.VideoCount, 0);
        ASSERT_EQ(p.AudioCount, 1);
        EXPECT_EQ(p.AudioStreams[0].Bitrate, 448);
        // With no video line the first video slot is still there, marked not present.
        EXPECT_EQ(p.VideoStreams[0].Present, 0);
    }
}

// A report without an input block ends with the encoder's word on why it could not read the
// file; a report with one gives no reason, whatever its lines say.
TEST(ProbeParser, ReasonAFileCouldNotBeRead) {
    // Banner lines carry neither a reader tag nor a path, and none of them ends up in a reason.
    const std::string banner = "ffmpeg version 5.1.9\n  configuration: --prefix=/usr\n";
    struct Case {
        const char* what;
        std::string report;
        const char* reason;
    };
    // Traced: a tagged "[reader @ address] note" and a "path: error" line give "error (note)"; the
    // error alone gives itself; a note with no error line gives the note; untagged lines and the
    // empty line are passed over; the path "/v/a: b.mp4" holds ": " itself, yet only the error
    // after it is taken.
    const Case cases[] = {
        {"the reader's note and the input's error",
         banner + "[mov,mp4,m4a,3gp,3g2,mj2 @ 0x55d0c8a4e840] moov atom not found\n"
                  "/v/a: b.mp4: Invalid data found when processing input\n",
         "Invalid data found when processing input (moov atom not found)"},
        {"the input's error alone",
         banner + "/v/notes.avi: Invalid data found when processing input\n",
         "Invalid data found when processing input"},
        {"untagged lines between",
         banner + "[matroska,webm @ 0x1] File ended prematurely\n"
                  "Truncating packet of size 3525 to 1701\n"
                  "/v/cut.mkv: Input/output error\n\n",
         "Input/output error (File ended prematurely)"},
        {"a reader's note last", banner + "[avi @ 0x1] Something went wrong\n",
         "Something went wrong"},
        {"nothing at all", "", ""},
        {"a file that was read",
         "Input #0, avi, from '/v/a.avi':\n"
         "  Duration: 00:00:01.00, start: 0.000000, bitrate: 450 kb/s\n"
         "[mp3 @ 0x1] Header missing\n"
         "At least one output file must be specified\n",
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Split with Lines, so the third report's trailing empty line reaches the parser.
        EXPECT_EQ(Parse(Lines(c.report)).ReadError, c.reason);
    }
}

// Unlike Lines above, SplitReportLines ends a line at "\n", "\r\n" or a lone "\r" and keeps no
// terminator; a blank line in the middle stays as "".
TEST(ProbeParser, ReportLineEnds) {
    const std::vector<std::string> expected{"a", "b", "", "c", "d"};
    EXPECT_EQ(SplitReportLines("a\nb\n\nc\r\nd\n"), expected);
    // Text without a final line end still gives its last line, "d".
    EXPECT_EQ(SplitReportLines("a\r\nb\r\n\r\nc\rd"), expected);
    // Empty input gives no lines at all, not one empty line.
    EXPECT_TRUE(SplitReportLines("").empty());
}

// Seconds traced: "01:02:03.5" is 3600 + 120 + 3.5 = 3723.5; a comma may stand for the decimal
// point and spaces around fields are allowed; a non-numeric hours field counts as 0, while
// non-numeric seconds or a lone number give 0; "01:30" gives 3600.
TEST(ProbeParser, DurationText) {
    const std::pair<const char*, double> cases[] = {
        {"01:02:03.5", 3723.5},     {"12", 0},  {"01:30", 3600},  {"00:00:02,5", 2.5},
        {" 00 : 01 : 40.00 ", 100}, {"N/A", 0}, {"xx:01:02", 62}, {"00:00:ab", 0},
        {"-00:00:05.00", 0}, // a negative time is no time, not its absolute value
    };
    for (const auto& [text, seconds] : cases)
        EXPECT_DOUBLE_EQ(ParseDurationText(text), seconds) << text;
}

// FixedText cuts a text that does not fit, but not inside a UTF-8 character.
TEST(ProbeParser, TextsAreCutAtCharacterBoundaries) {
    ProbeVideoStream video{};
    video.PixelFormat = "yuv420p10le(tv, bt2020nc)";
    // Assigned directly, the pixel format is cut at 15 characters, inside its parentheses; the
    // name-only fallback seen above comes from the parser, not the field.
    EXPECT_EQ(video.PixelFormat, "yuv420p10le(tv,");
    FixedText<3> text;
    text = "\xC3\xA9t\xC3\xA9s"; // été + s
    // The trailing "s" is dropped and the second two-byte é is kept whole, leaving 5 bytes.
    EXPECT_EQ(text, "\xC3\xA9t\xC3\xA9");
    text = std::string(40, '\x80'); // stray continuation bytes: never more than the buffer
    // Continuation bytes with no lead byte give no character boundary to stop at, yet the size
    // still stays within capacity.
    EXPECT_LE(text.size(), FixedText<3>::kCapacity);
    ProbeResult copy{};
    copy.FileName = "/x";
    // A copied ProbeResult keeps its fixed texts, as its FileName shows.
    ProbeResult other = copy;
    EXPECT_EQ(other.FileName, "/x");
}

} // namespace
} // namespace rendomat
