// The File information values and the "_info.txt" report: built from hand-made probes for the
// exact layout, and from real files probed with the real encoder and MediaInfo library.

#include "rendomat/media/FileInfoReport.h"
#include "rendomat/media/Procs.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace rendomat {
namespace {

namespace fs = std::filesystem;
using morvek::test::MakeMedia;
using morvek::test::TempDir;

// The separator line of the report, 71 dashes long.
const std::string kRule(71, '-');

// The text is split at CR LF, and any text left after the last CR LF fails the test, since every
// line must end with CR LF. A final CR LF adds no empty element.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find("\r\n", start);
        EXPECT_NE(end, std::string::npos) << "every line ends with CR LF";
        if (end == std::string::npos)
            break;
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

bool Has(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// A probe as the encoder and the library would leave it for one short clip.
ProbeResult SampleProbe(int videoCount, int audioCount) {
    // The result is in the lines the probe gets here: files with one video and one audio stream
    // take their values from the fields below, and the stream lines come after.
    ProbeResult p{};
    // The double slash is deliberate: both the window values and the report show it collapsed to
    // "/media/clips".
    p.FileName = "/media//clips/clip.avi";
    // 1536 bytes is 1.5 KiB and appears as "1.50 KB".
    p.FileSize = 1536;
    p.DurationText = "00:00:02.00";
    p.OverallBitrate = 1234;
    p.ContainerFormat = "AVI";
    p.ContainerInfo = "Audio Video Interleave";
    p.StreamCount = static_cast<std::uint16_t>(videoCount + audioCount);
    p.VideoCount = static_cast<std::uint8_t>(videoCount);
    p.AudioCount = static_cast<std::uint8_t>(audioCount);
    for (int i = 0; i < videoCount; ++i) {
        ProbeVideoStream& v = p.VideoStreams[i];
        v.Present = 1;
        v.Codec = "MPEG-4 Visual";
        v.Width = 1920;
        v.Height = 1080;
        v.Bitrate = 4500;
        v.Fps = 25;
        // The padded, capitalized scan type appears trimmed and lower-cased in both the window and
        // the report.
        v.ScanType = " Interlaced ";
        v.TotalFrames = 12345;
        v.StreamNo = static_cast<std::uint8_t>(i);
    }
    for (int i = 0; i < audioCount; ++i) {
        ProbeAudioStream& a = p.AudioStreams[i];
        a.Present = 1;
        a.Codec = "MPEG Audio";
        a.Bitrate = 128;
        a.BitrateMode = "CBR";
        a.Channels = 2;
        a.SamplingRate = 44100;
        a.SamplingCount = 88200;
        // Video streams take the first stream numbers and audio the ones after them, which the
        // report's "Stream index" lines show.
        a.StreamNo = static_cast<std::uint8_t>(videoCount + i);
    }
    // The third line has no "Stream #n:m" marker, to exercise the row with an empty key.
    const char* lines[] = {"    Stream #0:0: Video: mpeg4 (Simple Profile), yuv420p, 1920x1080",
                           "    Stream #0:1(eng): Audio: mp3, 44100 Hz, stereo, fltp, 128 kb/s",
                           "no colon pair here"};
    for (std::size_t i = 0; i < 3; ++i) {
        p.StreamLines[i].Used = 1;
        p.StreamLines[i].Text = lines[i];
    }
    return p;
}

TEST(FileInfoValues, LabelTextsOfTheWindow) {
    const TAppStrings strings;
    ProbeResult p = SampleProbe(1, 1);
    // Numbers are grouped by thousands with spaces, so 1234 becomes "1 234".
    const FileInfoGeneralValues g = GeneralValues(p);
    EXPECT_EQ(g.FileName, "clip.avi");
    EXPECT_EQ(g.Directory, "/media/clips");
    EXPECT_EQ(g.FileSize, "1.50 KB");
    EXPECT_EQ(g.OverallBitrate, "1 234 kb/s");
    EXPECT_EQ(g.Format, "AVI (Audio Video Interleave)");
    p.ContainerInfo = "";
    // With no container info the format stands alone, without empty parentheses.
    EXPECT_EQ(GeneralValues(p).Format, "AVI");

    const FileInfoVideoValues v = VideoValues(p.VideoStreams[0], strings.FileInfo);
    EXPECT_EQ(v.Bitrate, "4 500 kb/s");
    EXPECT_EQ(v.Resolution, "1 920 x 1 080");
    EXPECT_EQ(v.Fps, "25.00");
    EXPECT_EQ(v.ScanType, "interlaced");
    // Fields the probe left at zero, such as bits per pixel and stream size, give empty text, and
    // so does the display aspect.
    EXPECT_EQ(v.BitsPerPixel, "");
    // Frame and sample counts carry a "~ " prefix.
    EXPECT_EQ(v.Frames, "~ 12 345");
    EXPECT_EQ(v.StreamSize, "");
    // What the library did not deliver stays empty.
    EXPECT_EQ(v.DisplayAspect, "");
    EXPECT_EQ(VideoValues(ProbeVideoStream{}, strings.FileInfo).Bitrate, "");

    const FileInfoAudioValues a = AudioValues(p.AudioStreams[0]);
    // The bitrate mode follows the rate after two spaces.
    EXPECT_EQ(a.Bitrate, "128 kb/s  CBR");
    EXPECT_EQ(a.SamplingRate, "44 100 Hz");
    EXPECT_EQ(a.BitsPerSample, "");
    EXPECT_EQ(a.Samples, "~ 88 200");
    // The video delay is shown even when it is zero, unlike the rate fields.
    EXPECT_EQ(a.VideoDelay, "0 ms");
    const FileInfoAudioValues empty = AudioValues(ProbeAudioStream{});
    EXPECT_EQ(empty.Bitrate, "");
    EXPECT_EQ(empty.SamplingRate, "");
    EXPECT_EQ(empty.StreamSize, "");
}

// A line gets a key only when its stream number has the colon form, as in #0:1. The key ends
// before the next ": " and leading spaces are dropped. Otherwise the key is empty and the whole
// line becomes the value.
TEST(FileInfoValues, StreamLineSplitsAfterTheMarker) {
    struct Case {
        const char* line;
        const char* key;
        const char* value;
    } cases[] = {
        {"  Stream #0:1(eng): Audio: aac (LC), 48000 Hz", "Stream #0:1(eng)",
         "Audio: aac (LC), 48000 Hz"},
        {"Stream #0:0: Video: h264", "Stream #0:0", "Video: h264"},
        {"Stream #0.1: Audio mp3", "", "Stream #0.1: Audio mp3"},
        {"no colon", "", "no colon"},
    };
    for (const Case& c : cases) {
        const FileInfoGridRow row = SplitStreamLine(c.line);
        EXPECT_EQ(row.Key, c.key) << c.line;
        EXPECT_EQ(row.Value, c.value) << c.line;
    }
}

TEST(FileInfoReport, LayoutForOneVideoAndOneAudioStream) {
    const TAppStrings strings;
    const std::vector<std::string> lines =
        Lines(FileInfoReportText(SampleProbe(1, 1), strings.FileInfo));
    // The first 16 lines are compared exactly; lines[16] is not checked.
    const std::vector<std::string> head(lines.begin(), lines.begin() + 16);
    const std::vector<std::string> expectedHead = {
        "Morvek Rendomat 1.6 - Video file information report",
        "",
        "File: /media/clips/clip.avi",
        "",
        kRule,
        "GENERAL INFO",
        "",
        "File size: 1.50 KB",
        "Duration: 00:00:02.00",
        "Overall bitrate: 1 234 kb/s",
        "Format: AVI (Audio Video Interleave)",
        "Encoded application: ",
        "Number of all data streams: 2",
        "Number of video streams: 1",
        "Number of audio streams: 1",
        "",
    };
    EXPECT_EQ(head, expectedHead);
    // A lone video stream gets an unnumbered heading, while a lone audio stream is still numbered
    // "AUDIO STREAM 1".
    EXPECT_EQ(lines[17], "VIDEO STREAM") << "a single video stream is not numbered";
    EXPECT_EQ(lines[18], "");
    // No space follows the colon because the value brings its own "~ ".
    EXPECT_TRUE(Has(lines, "Frames:~ 12 345"));
    EXPECT_TRUE(Has(lines, "Scan type: interlaced"));
    const auto audio = std::find(lines.begin(), lines.end(), "AUDIO STREAM 1");
    ASSERT_NE(audio, lines.end());
    EXPECT_EQ(*(audio + 1), "Audio codec: MPEG Audio") << "no empty line after the audio heading";
    EXPECT_TRUE(Has(lines, "Samples:~ 88 200"));
    // Grid rows are numbered from 1, right-aligned in four places, as key, " - ", value. An empty
    // key leaves two spaces before the dash.
    const std::vector<std::string> tail(lines.end() - 6, lines.end());
    const std::vector<std::string> expectedTail = {
        "",
        kRule,
        "DATA STREAMS:",
        "   1: Stream #0:0 - Video: mpeg4 (Simple Profile), yuv420p, 1920x1080",
        "   2: Stream #0:1(eng) - Audio: mp3, 44100 Hz, stereo, fltp, 128 kb/s",
        "   3:  - no colon pair here",
    };
    EXPECT_EQ(tail, expectedTail);
}

TEST(FileInfoReport, SectionsFollowTheStreamCounts) {
    const TAppStrings strings;
    const std::vector<std::string> two =
        Lines(FileInfoReportText(SampleProbe(2, 2), strings.FileInfo));
    EXPECT_TRUE(Has(two, "VIDEO STREAM 1"));
    EXPECT_TRUE(Has(two, "VIDEO STREAM 2"));
    // With two video streams every heading is numbered, so the bare heading is absent.
    EXPECT_FALSE(Has(two, "VIDEO STREAM"));
    EXPECT_TRUE(Has(two, "AUDIO STREAM 2"));

    ProbeResult audioOnly = SampleProbe(0, 1);
    // Clearing the stream lines leaves no grid rows, so the report ends with the audio section's
    // last line.
    audioOnly.StreamLines = {};
    const std::vector<std::string> lines = Lines(FileInfoReportText(audioOnly, strings.FileInfo));
    EXPECT_FALSE(std::any_of(lines.begin(), lines.end(),
                             [](const std::string& l) { return l.starts_with("VIDEO STREAM"); }));
    EXPECT_FALSE(Has(lines, "DATA STREAMS:")) << "no grid rows, no data-stream section";
    EXPECT_EQ(lines.back(), "Stream index: 0");
}

TEST(FileInfoReport, CaptionsFollowTheLanguage) {
    TAppStrings strings;
    // Headings and labels come from the given FileInfo texts, and the stream number is appended
    // after the heading text.
    strings.FileInfo.Report_AudioStream = "PISTE AUDIO";
    strings.FileInfo.lblAudioFrames = "Echantillons :";
    const std::vector<std::string> lines =
        Lines(FileInfoReportText(SampleProbe(0, 1), strings.FileInfo));
    EXPECT_TRUE(Has(lines, "PISTE AUDIO 1"));
    EXPECT_TRUE(Has(lines, "Echantillons :~ 88 200"));
}

// Each source becomes its own lavfi input, so the map options below pick input 0 for video and
// inputs 1 and 2 for the two audio tracks.
std::vector<std::string> Lavfi(std::initializer_list<std::string> sources) {
    std::vector<std::string> arguments;
    for (const std::string& source : sources)
        arguments.insert(arguments.end(), {"-f", "lavfi", "-i", source});
    return arguments;
}

TEST(FileInfoReport, RealClipWithTwoAudioTracks) {
    TempDir dir;
    std::vector<std::string> args =
        Lavfi({"testsrc=d=2:s=320x240:r=25", "sine=d=2:f=440", "sine=d=2:f=880"});
    args.insert(args.end(), {"-map", "0", "-map", "1", "-map", "2", "-c:v", "mpeg4", "-c:a", "mp2",
                             "-ac", "2"});
    const fs::path file = MakeMedia(dir / "two audio.mkv", args);
    // This needs the ffmpeg executable and the MediaInfo shared library at run time; the ASSERTs
    // stop the test if either probe comes back short.
    const ProbeResult probe = ProbeMediaFile(file.string(), "ffmpeg", "libmediainfo.so.0");
    ASSERT_EQ(probe.VideoCount, 1);
    ASSERT_EQ(probe.AudioCount, 2);
    const TAppStrings strings;
    const std::vector<std::string> lines = Lines(FileInfoReportText(probe, strings.FileInfo));
    // The path is printed as given, with the space in the file name kept.
    EXPECT_EQ(lines[2], "File: " + file.string());
    EXPECT_TRUE(Has(lines, "Number of audio streams: 2"));
    EXPECT_TRUE(Has(lines, "VIDEO STREAM"));
    EXPECT_TRUE(Has(lines, "Resolution: 320 x 240"));
    EXPECT_TRUE(Has(lines, "Frames / second: 25.00"));
    EXPECT_TRUE(Has(lines, "AUDIO STREAM 1"));
    EXPECT_TRUE(Has(lines, "AUDIO STREAM 2"));
    // The second audio track is the file's third stream, index 2.
    EXPECT_TRUE(Has(lines, "Stream index: 2"));
    const auto data = std::find(lines.begin(), lines.end(), "DATA STREAMS:");
    ASSERT_NE(data, lines.end());
    // The heading plus one row for each of the three stream lines gives four lines.
    ASSERT_EQ(lines.end() - data, 4) << "one row per stream line";
    EXPECT_TRUE(data[3].starts_with("   3: Stream #0:2")) << data[3];
    EXPECT_NE(data[3].find(" - Audio: mp2"), std::string::npos) << data[3];
}

TEST(FileInfoReport, RealAudioOnlyFile) {
    TempDir dir;
    std::vector<std::string> args = Lavfi({"sine=d=2"});
    // A single sine source gives a mono track, which the report shows as one channel at the
    // requested 44 100 Hz.
    args.insert(args.end(), {"-c:a", "libmp3lame", "-ar", "44100", "-b:a", "64k"});
    const fs::path file = MakeMedia(dir / "tone.mp3", args);
    const ProbeResult probe = ProbeMediaFile(file.string(), "ffmpeg", "libmediainfo.so.0");
    ASSERT_EQ(probe.VideoCount, 0);
    ASSERT_EQ(probe.AudioCount, 1);
    const TAppStrings strings;
    const std::vector<std::string> lines = Lines(FileInfoReportText(probe, strings.FileInfo));
    EXPECT_TRUE(Has(lines, "Number of video streams: 0"));
    EXPECT_FALSE(std::any_of(lines.begin(), lines.end(),
                             [](const std::string& l) { return l.starts_with("VIDEO STREAM"); }));
    EXPECT_TRUE(Has(lines, "AUDIO STREAM 1"));
    EXPECT_TRUE(Has(lines, "Sampling rate: 44 100 Hz"));
    EXPECT_TRUE(Has(lines, "Channels: 1"));
}

} // namespace
} // namespace rendomat
