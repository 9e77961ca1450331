// Probing real media made at test time, with the real encoder and the system's MediaInfo
// library, and without the library.

#include "platform/ProcessError.h"
#include "rendomat/media/MediaInfoDll.h"
#include "rendomat/media/Procs.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

namespace rendomat {
namespace {

namespace fs = std::filesystem;
using morvek::test::MakeMedia;
using morvek::test::TempDir;

// Given by name, not path, for every probe that should work.
const std::string kEncoder = "ffmpeg";
// An empty library path: the probes that pass it run with the encoder alone, as their trace labels
// say.
const std::string kNoLibrary;
// The tools folder has no library of its own: the system's is taken through the loader.
const std::string kToolsLibrary = "/nonexistent/tools/MediaInfo/libmediainfo.so.0";

// Each source becomes "-f lavfi -i source", so the inputs get numbers in the order the sources are
// listed.
std::vector<std::string> Lavfi(std::initializer_list<std::string> sources) {
    std::vector<std::string> arguments;
    for (const std::string& source : sources)
        arguments.insert(arguments.end(), {"-f", "lavfi", "-i", source});
    return arguments;
}

// Takes the left operand by value and appends to it, so vectors can be chained with +.
std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The stream index the encoder gives the n-th stream of a type, as its own prober lists them.
int IndexOfType(const fs::path& file, const std::string& type, int n = 0) {
    // ProbeStreams lists one entry per stream, in stream order, each ending in ",type". The
    // post-decrement counts matches down. Traced for n = 1: the first match sees 1 and leaves n at
    // 0, and the second match sees 0 and returns its index. Fewer matches give -1.
    const std::vector<std::string> streams = morvek::test::ProbeStreams(file);
    for (std::size_t i = 0; i < streams.size(); ++i) {
        if (streams[i].ends_with("," + type) && n-- == 0)
            return static_cast<int>(i);
    }
    return -1;
}

TEST(ProbeMedia, FlashVideoWithMp3) {
    TempDir dir;
    const fs::path file = MakeMedia(
        dir / "clip.flv", Lavfi({"testsrc=d=2:s=320x240:r=25", "sine=d=2"}) +
                              std::vector<std::string>{"-c:v", "flv", "-c:a", "libmp3lame", "-ar",
                                                       "44100", "-b:a", "64k"});
    // The same file is probed without and with the library. The fields checked before the split
    // must agree in both modes.
    for (const std::string& library : {kNoLibrary, kToolsLibrary}) {
        SCOPED_TRACE(library.empty() ? "encoder only" : "with MediaInfo");
        const ProbeResult p = ProbeMediaFile(file.string(), kEncoder, library);
        EXPECT_EQ(p.FileName, file.string());
        EXPECT_EQ(p.FileSize, fs::file_size(file));
        EXPECT_EQ(p.DurationSec, 2);
        ASSERT_EQ(p.VideoCount, 1);
        ASSERT_EQ(p.AudioCount, 1);
        const ProbeVideoStream& v = p.VideoStreams[0];
        EXPECT_EQ(v.Width, 320);
        EXPECT_EQ(v.Height, 240);
        EXPECT_DOUBLE_EQ(v.Fps, 25);
        EXPECT_GT(v.Bitrate, 0);
        // The stream numbers are checked against the encoder's own prober in both modes, so the
        // library must not renumber streams.
        EXPECT_EQ(v.StreamNo, IndexOfType(file, "video"));
        EXPECT_EQ(p.AudioStreams[0].StreamNo, IndexOfType(file, "audio"));
        EXPECT_NE(v.StreamNo, p.AudioStreams[0].StreamNo);
        if (library.empty()) {
            EXPECT_EQ(v.Codec, "flv1");
            EXPECT_EQ(v.PixelFormat, "yuv420p");
            // 2 s at 25 fps, counted from the encoder's report.
            EXPECT_EQ(v.TotalFrames, 50);
            EXPECT_EQ(p.AudioStreams[0].Codec, "mp3");
            EXPECT_EQ(p.AudioStreams[0].Bitrate, 64);
            // Only the library fills the container format. Without it the field stays empty.
            EXPECT_EQ(p.ContainerFormat, "");
        } else {
            EXPECT_EQ(p.ContainerFormat, "Flash Video");
            // The library names codecs in its own words, not the encoder's short names, so only a
            // part of each name is checked.
            EXPECT_NE(v.Codec.view().find("Sorenson"), std::string_view::npos) << v.Codec;
            EXPECT_NE(p.AudioStreams[0].Codec.view().find("(MP3)"), std::string_view::npos);
            EXPECT_EQ(p.AudioStreams[0].SamplingRate, 44100u);
            EXPECT_EQ(p.AudioStreams[0].Channels, 1);
            EXPECT_EQ(p.AudioStreams[0].Bitrate, 64);
            EXPECT_EQ(p.StreamCount, 2);
            EXPECT_NEAR(v.TotalFrames, 50, 1);
        }
    }
}

TEST(ProbeMedia, OddSizedH264WithTwoLanguages) {
    TempDir dir;
    const fs::path file =
        MakeMedia(dir / "clip.mp4",
                  Lavfi({"testsrc=d=1:s=321x241:r=25", "sine=d=1", "sine=d=1:f=880"}) +
                      std::vector<std::string>{"-map", "0", "-map", "1", "-map", "2", "-c:v",
                                               "libx264", "-preset", "ultrafast", "-pix_fmt",
                                               "yuv444p", "-c:a", "aac", "-metadata:s:a:0",
                                               "language=eng", "-metadata:s:a:1", "language=ger"});
    for (const std::string& library : {kNoLibrary, kToolsLibrary}) {
        SCOPED_TRACE(library.empty() ? "encoder only" : "with MediaInfo");
        const ProbeResult p = ProbeMediaFile(file.string(), kEncoder, library);
        ASSERT_EQ(p.VideoCount, 1);
        ASSERT_EQ(p.AudioCount, 2);
        const ProbeVideoStream& v = p.VideoStreams[0];
        EXPECT_EQ(v.Width, 321);
        EXPECT_EQ(v.Height, 241);
        EXPECT_DOUBLE_EQ(v.Fps, 25);
        EXPECT_EQ(v.StreamNo, 0);
        EXPECT_EQ(p.AudioStreams[0].StreamNo, 1);
        EXPECT_EQ(p.AudioStreams[1].StreamNo, 2);
        if (library.empty()) {
            EXPECT_TRUE(v.Codec.view().starts_with("h264")) << v.Codec;
            EXPECT_TRUE(v.PixelFormat.view().starts_with("yuv444p")) << v.PixelFormat;
            // The encoder's report path leaves the language empty. Only the library fills it, with
            // full names like "English".
            EXPECT_EQ(p.AudioStreams[0].Language, "");
        } else {
            EXPECT_EQ(p.ContainerFormat, "MPEG-4");
            EXPECT_TRUE(v.Codec.view().starts_with("AVC")) << v.Codec;
            EXPECT_NE(v.Profile.view().find("4:4:4"), std::string_view::npos) << v.Profile;
            EXPECT_EQ(v.ScanType, "Progressive");
            EXPECT_EQ(v.TotalFrames, 25);
            EXPECT_EQ(p.AudioStreams[0].Language, "English");
            EXPECT_EQ(p.AudioStreams[1].Language, "German");
            EXPECT_EQ(p.AudioStreams[1].Channels, 1);
            EXPECT_EQ(p.StreamCount, 3);
        }
    }
}

TEST(ProbeMedia, ElevenAudioStreamsKeepTheirNumbers) {
    TempDir dir;
    // One video stream, then the same audio input mapped eleven times, so the audio streams are
    // numbered 1 to 11. The last two numbers have two digits.
    std::vector<std::string> arguments =
        Lavfi({"testsrc=d=1:s=64x48:r=10", "sine=d=1"}) + std::vector<std::string>{"-map", "0:v"};
    for (int i = 0; i < 11; ++i)
        arguments.insert(arguments.end(), {"-map", "1:a"});
    arguments.insert(arguments.end(), {"-c:v", "mpeg4", "-c:a", "mp2"});
    const fs::path file = MakeMedia(dir / "clip.mkv", arguments);
    for (const std::string& library : {kNoLibrary, kToolsLibrary}) {
        SCOPED_TRACE(library.empty() ? "encoder only" : "with MediaInfo");
        const ProbeResult p = ProbeMediaFile(file.string(), kEncoder, library);
        ASSERT_EQ(p.VideoCount, 1);
        ASSERT_EQ(p.AudioCount, 11);
        EXPECT_EQ(p.VideoStreams[0].StreamNo, 0);
        for (int i = 0; i < 11; ++i)
            EXPECT_EQ(p.AudioStreams[i].StreamNo, i + 1) << "audio " << i;
        if (!library.empty()) {
            EXPECT_EQ(p.StreamCount, 12);
            EXPECT_EQ(p.ContainerFormat, "Matroska");
            EXPECT_EQ(p.AudioStreams[10].SamplingRate, 44100u);
        }
    }
}

TEST(ProbeMedia, InterlacedMpeg2TransportStream) {
    TempDir dir;
    const fs::path file = MakeMedia(
        dir / "clip.ts", Lavfi({"testsrc=d=2:s=352x288:r=25", "sine=d=2"}) +
                             std::vector<std::string>{"-c:v", "mpeg2video", "-flags", "+ilme+ildct",
                                                      "-top", "1", "-c:a", "mp2"});
    const ProbeResult plain = ProbeMediaFile(file.string(), kEncoder, kNoLibrary);
    ASSERT_EQ(plain.VideoCount, 1);
    EXPECT_EQ(plain.VideoStreams[0].Width, 352);
    EXPECT_EQ(plain.VideoStreams[0].Height, 288);
    EXPECT_DOUBLE_EQ(plain.VideoStreams[0].Fps, 25);
    EXPECT_TRUE(plain.VideoStreams[0].Codec.view().starts_with("mpeg2video"));
    // A transport stream's start offset is at least one second here. That is why the estimate on
    // the next line is checked against the whole-second duration and not against a fixed 50.
    EXPECT_GE(plain.StartSec, 1); // transport streams start late
    // Without the library the frame count is the estimate, whole seconds times 25 fps.
    EXPECT_EQ(plain.VideoStreams[0].TotalFrames, plain.DurationSec * 25);
    EXPECT_EQ(plain.VideoStreams[0].ScanType, "");
    EXPECT_EQ(plain.AudioStreams[0].StreamNo, 1);

    const ProbeResult full = ProbeMediaFile(file.string(), kEncoder, kToolsLibrary);
    EXPECT_EQ(full.ContainerFormat, "MPEG-TS");
    EXPECT_EQ(full.VideoStreams[0].ScanType, "Interlaced");
    // The library counts the frames; the estimate from the report would lose the start offset.
    EXPECT_EQ(full.VideoStreams[0].TotalFrames, 50);
    EXPECT_EQ(full.VideoStreams[0].StreamNo, 0);
}

TEST(ProbeMedia, SurroundAc3WithoutVideo) {
    TempDir dir;
    const fs::path file =
        MakeMedia(dir / "clip.ac3",
                  Lavfi({"sine=d=1"}) +
                      std::vector<std::string>{"-af", "pan=5.1|c0=c0|c1=c0|c2=c0|c3=c0|c4=c0|c5=c0",
                                               "-ar", "48000", "-c:a", "ac3", "-b:a", "384k"});
    for (const std::string& library : {kNoLibrary, kToolsLibrary}) {
        SCOPED_TRACE(library.empty() ? "encoder only" : "with MediaInfo");
        const ProbeResult p = ProbeMediaFile(file.string(), kEncoder, library);
        EXPECT_EQ(p.VideoCount, 0);
        EXPECT_EQ(p.VideoStreams[0].Present, 0);
        ASSERT_EQ(p.AudioCount, 1);
        EXPECT_EQ(p.AudioStreams[0].Bitrate, 384);
        EXPECT_EQ(p.AudioStreams[0].StreamNo, 0);
        if (library.empty()) {
            EXPECT_EQ(p.AudioStreams[0].Codec, "ac3");
            // The encoder-only probe leaves the channel count at 0 for this file. The library
            // gives 6.
            EXPECT_EQ(p.AudioStreams[0].Channels, 0);
        } else {
            EXPECT_EQ(p.AudioStreams[0].Codec, "AC-3");
            EXPECT_EQ(p.AudioStreams[0].Channels, 6);
            EXPECT_EQ(p.AudioStreams[0].SamplingRate, 48000u);
            EXPECT_EQ(p.StreamCount, 1);
        }
    }
}

TEST(ProbeMedia, NotMediaAndMissingFiles) {
    TempDir dir;
    const fs::path text = dir / "notes.avi";
    morvek::test::WriteFile(text, "not a video at all\n");
    for (const std::string& library : {kNoLibrary, kToolsLibrary}) {
        SCOPED_TRACE(library.empty() ? "encoder only" : "with MediaInfo");
        const ProbeResult p = ProbeMediaFile(text.string(), kEncoder, library);
        // 19 is the byte length of the text written above, line break included.
        EXPECT_EQ(p.FileSize, 19u);
        EXPECT_EQ(p.DurationSec, 0);
        EXPECT_EQ(p.VideoCount, 0);
        EXPECT_EQ(p.AudioCount, 0);
        EXPECT_EQ(p.StreamCount, 0);
        EXPECT_EQ(p.StreamLines[0].Used, 0);
        EXPECT_EQ(p.VideoStreams[0].TotalFrames, 0);
        // The read error is taken from the encoder's own message for the file.
        EXPECT_TRUE(p.ReadError.view().starts_with("Invalid data found when processing input"))
            << p.ReadError;
    }

    const std::string missing = (dir / "missing.flv").string();
    const ProbeResult gone = ProbeMediaFile(missing, kEncoder, kToolsLibrary);
    EXPECT_EQ(gone.FileName, missing);
    EXPECT_EQ(gone.FileSize, 0u);
    EXPECT_EQ(gone.DurationText, "");
    EXPECT_EQ(gone.ContainerFormat, "");
    // A missing file is not handed to the encoder, so no read error is recorded.
    EXPECT_EQ(gone.ReadError, "") << "nothing was asked";

    // Without the encoder nothing is probed, not even through the library.
    const fs::path clip = morvek::test::MakeClip(dir / "clip.avi", 1);
    // The encoder path names a file that does not exist. The file size is still filled, but no
    // stream or container value is, not even by the library.
    const ProbeResult noEncoder =
        ProbeMediaFile(clip.string(), (dir / "no-ffmpeg").string(), kToolsLibrary);
    EXPECT_EQ(noEncoder.FileSize, fs::file_size(clip));
    EXPECT_EQ(noEncoder.VideoCount, 0);
    EXPECT_EQ(noEncoder.ContainerFormat, "");
}

TEST(ProbeMedia, NamesBeyondAscii) {
    TempDir dir;
    // The name has non-ASCII letters, an apostrophe, a comma and guillemets.
    const fs::path file = morvek::test::MakeClip(dir / "Vidéo d'été, «1».avi", 1);
    const ProbeResult p = ProbeMediaFile(file.string(), kEncoder, kToolsLibrary);
    EXPECT_EQ(p.VideoStreams[0].Width, 320);
    EXPECT_EQ(p.ContainerFormat, "AVI") << "the library opened the file too";
}

TEST(ProbeMedia, LibraryPathFromTheProgramSettings) {
    TempDir dir;
    const fs::path clip = morvek::test::MakeClip(dir / "clip.avi", 1);
    TAppParams params;
    // The settings are built from a test program folder. The first probe takes the library path
    // from them.
    InitAppParams(params, morvek::test::MakeProgramFolder(dir).string());
    // The program folder ships no library: the system's stands in.
    EXPECT_EQ(ProbeMediaFile(clip.string(), kEncoder, params).ContainerFormat, "AVI");
    // The two-argument form uses a library setting kept between calls, and it still finds the
    // library here. The empty setting made on the next line turns that form into an encoder-only
    // probe. It stays so for later calls in the same process.
    EXPECT_EQ(ProbeMediaFile(clip.string(), kEncoder).ContainerFormat, "AVI");
    SetProbeMediaInfoLibrary("");
    const ProbeResult plain = ProbeMediaFile(clip.string(), kEncoder);
    EXPECT_EQ(plain.ContainerFormat, "");
    EXPECT_EQ(plain.VideoStreams[0].Width, 320);
}

// Every field of a record, for comparing two probes of one file.
std::string Described(const ProbeResult& p) {
    std::ostringstream out;
    // The int casts make the narrow count and flag fields print as numbers, whatever their type.
    out << p.FileName << '|' << p.FileSize << '|' << p.DurationSec << '|' << p.DurationMs << '|'
        << p.DurationText << '|' << p.StartSec << '|' << p.ContainerFormat << '|' << p.ContainerInfo
        << '|' << p.OverallBitrate << '|' << int(p.AudioCount) << '|' << int(p.VideoCount) << '|'
        << p.StreamCount << '|' << p.WritingApplication << '\n';
    // Every slot is printed, used or not, so any stray value left in an unused slot also shows up
    // as a difference.
    for (const ProbeStreamLine& line : p.StreamLines)
        out << int(line.Used) << ' ' << line.Text << '\n';
    for (const ProbeVideoStream& v : p.VideoStreams)
        out << int(v.Present) << ' ' << v.Codec << ' ' << v.Profile << ' ' << v.PixelFormat << ' '
            << v.DisplayAspect << ' ' << v.DisplayAspectText << ' ' << v.ScanType << ' ' << v.Width
            << 'x' << v.Height << ' ' << v.Bitrate << ' ' << v.Fps << ' ' << v.BitsPerPixel << ' '
            << v.TotalFrames << ' ' << v.StreamSize << ' ' << v.StreamSizeText << ' '
            << int(v.StreamSizePercent) << ' ' << v.EncodedBy << ' ' << int(v.StreamNo) << '\n';
    for (const ProbeAudioStream& a : p.AudioStreams)
        out << int(a.Present) << ' ' << a.Codec << ' ' << a.Profile << ' ' << a.SamplingRate << ' '
            << int(a.Channels) << ' ' << a.ChannelsText << ' ' << int(a.BitDepth) << ' '
            << a.SamplingCount << ' ' << a.Bitrate << ' ' << a.BitrateMode << ' ' << a.Language
            << ' ' << a.VideoDelay << ' ' << a.StreamSize << ' ' << a.StreamSizeText << ' '
            << int(a.StreamSizePercent) << ' ' << a.EncodedBy << ' ' << int(a.StreamNo) << '\n';
    return out.str();
}

// A name in another encoding than UTF-8 (Latin-1, from old disks and archives) reaches the
// library as well: the same bytes under either name give the same record, the library's part
// and the bitrate derived from it included, and nothing is left of the link that stood in for
// the name. Where the link cannot be made the library cannot read the file, and says so.
TEST(ProbeMedia, NamesThatAreNotUtf8GiveWhatUtf8NamesGive) {
    TempDir dir;
    // TMPDIR points to a folder of its own, so the check at the end can see whether a link or its
    // folder was left behind.
    TempDir temp;
    const morvek::test::ScopedEnv tmpdir("TMPDIR", temp.str());
    const fs::path clips[] = {
        morvek::test::MakeClip(dir / "clip.avi", 1),
        morvek::test::MakeTwoAudioClip(dir / "two audio.mkv"),
        MakeMedia(dir / "clip.mp4", Lavfi({"testsrc=d=1:s=176x144:r=10", "sine=d=1"}) +
                                        std::vector<std::string>{"-shortest"}),
    };
    for (const fs::path& clip : clips) {
        SCOPED_TRACE(clip.filename());
        const std::string extension = clip.extension().string();
        // The same content is copied under a UTF-8 name and under a name holding a byte that is
        // not valid UTF-8.
        const fs::path utf8 = dir / ("caf\xC3\xA9 \xE2\x80\x93 old" + extension);
        const fs::path latin1 = dir / ("caf\xE9 old" + extension);
        fs::copy_file(clip, utf8);
        fs::copy_file(clip, latin1);
        const ProbeResult named = ProbeMediaFile(utf8.string(), kEncoder, kToolsLibrary);
        ProbeResult unnamed = ProbeMediaFile(latin1.string(), kEncoder, kToolsLibrary);
        EXPECT_FALSE(named.ContainerFormat.empty());
        // 0 means the library did read the file under the non-UTF-8 name.
        EXPECT_EQ(unnamed.MediaInfoUnread, 0);
        // The derived bitrate must agree as well, since it is computed from the library's part of
        // the record.
        EXPECT_EQ(AutoVideoBitrate(unnamed, 0.3), AutoVideoBitrate(named, 0.3));
        // The two names necessarily differ, so the name is set equal and every other field is
        // compared.
        unnamed.FileName = named.FileName.view();
        EXPECT_EQ(Described(unnamed), Described(named));
    }
    EXPECT_TRUE(fs::is_empty(temp.path())) << "a link or its folder was left behind";

    // With TMPDIR naming a missing folder, no link can be made for the non-UTF-8 name. The record
    // then flags the library as unread and keeps the encoder's values.
    const morvek::test::ScopedEnv noTemp("TMPDIR", (dir / "no such folder").string());
    const ProbeResult unread =
        ProbeMediaFile((dir / "caf\xE9 old.avi").string(), kEncoder, kToolsLibrary);
    EXPECT_EQ(unread.MediaInfoUnread, 1);
    EXPECT_EQ(unread.ContainerFormat, "");
    EXPECT_EQ(unread.VideoStreams[0].Width, 320) << "the encoder's values stand";
    // A UTF-8 name needs no link, so the library still reads it with this unusable TMPDIR.
    EXPECT_EQ(ProbeMediaFile(clips[0].string(), kEncoder, kToolsLibrary).MediaInfoUnread, 0);
}

// A clip with video and German audio whose tag `key` is the encoder's report text a file can
// hold: the encoder prints a key as it is, line breaks and all.
fs::path MakeClipTaggedWith(const fs::path& output, const std::string& key,
                            std::vector<std::string> format = {}) {
    // key + "=v" sets a global tag whose name is the given text, line breaks included. The extra
    // format arguments go last, so they can add muxer options such as use_metadata_tags.
    return MakeMedia(output,
                     Lavfi({"testsrc=d=1:s=160x120:r=10", "sine=d=1"}) +
                         std::vector<std::string>{"-metadata", key + "=v", "-metadata:s:a:0",
                                                  "language=ger", "-c:v", "mpeg4", "-shortest"} +
                         format);
}

// One report for many files gives each file what its own report gives, whatever sits beside
// it: files the encoder cannot open (first, between, last), names a joint report cannot hold,
// missing files, several streams and languages, tags whose line breaks end their file's block
// early or spell the next file's header and streams.
TEST(ProbeMedia, SeveralFilesAtOnceGiveWhatEachGivesAlone) {
    TempDir dir;
    const fs::path notMedia = dir / "notes.avi";
    morvek::test::WriteFile(notMedia, "not a video at all\n");
    morvek::test::WriteFile(dir / "empty.mp4", "");
    const fs::path next = dir / "next.avi";
    // The tag's text spells a header for input #1 naming next.avi, followed by an audio stream
    // line, and next.avi is in fact the second file below. So the split must not take the forged
    // lines for next.avi's own block.
    const std::string forgedNext = "x\nInput #1, avi, from '" + next.string() +
                                   "':\n  Stream #1:0: Audio: mp3, 44100 Hz, mono, fltp";
    // Some entries come more than once, such as notMedia and clip.avi. Others are an empty file, a
    // missing file and a name with a line break. Non-media files stand first-but-one, between
    // others and last.
    const std::vector<fs::path> files = {
        MakeClipTaggedWith(dir / "forges the next.mp4", forgedNext,
                           {"-movflags", "use_metadata_tags"}),
        morvek::test::MakeClip(next, 1),
        notMedia,
        morvek::test::MakeClip(dir / "clip.avi", 1),
        MakeClipTaggedWith(dir / "broken key.mkv", "x\nbroken"),
        morvek::test::MakeTwoAudioClip(dir / "two 'audio' $tracks.mkv"),
        dir / "missing.flv",
        notMedia,
        MakeMedia(dir / "line\nbreak.flv",
                  Lavfi({"testsrc=d=1:s=176x144:r=10"}) + std::vector<std::string>{"-c:v", "flv"}),
        morvek::test::MakeClip(dir / "Vidéo d'été.mp4", 1),
        dir / "empty.mp4",
        morvek::test::MakeClip(dir / "clip.avi", 1),
        notMedia,
    };
    std::vector<std::string> paths;
    for (const fs::path& file : files)
        paths.push_back(file.string());

    for (const std::string& library : {kNoLibrary, kToolsLibrary}) {
        SCOPED_TRACE(library.empty() ? "encoder only" : "with MediaInfo");
        // One joint probe for all paths. Each outcome must carry no error and describe exactly
        // what a separate one-file probe of that path gives.
        const std::vector<ProbeOutcome> together = ProbeMediaFiles(paths, kEncoder, library);
        ASSERT_EQ(together.size(), paths.size());
        for (std::size_t i = 0; i < paths.size(); ++i) {
            SCOPED_TRACE(paths[i]);
            EXPECT_FALSE(together[i].error);
            EXPECT_EQ(Described(together[i].result),
                      Described(ProbeMediaFile(paths[i], kEncoder, library)));
        }
    }
}

// An encoder that cannot be started fails each file's probe as it fails the one-file probe.
TEST(ProbeMedia, SeveralFilesWithAnEncoderThatCannotStart) {
    TempDir dir;
    const fs::path encoder = dir / "ffmpeg";
    // The script cannot be run, so starting the encoder fails.
    morvek::test::WriteFile(encoder, "#!/bin/sh\n"); // no execute permission
    const fs::path clip = morvek::test::MakeClip(dir / "clip.avi", 1);
    const std::vector<std::string> paths = {clip.string(), (dir / "missing.avi").string(),
                                            clip.string()};
    // The one-file probe throws EOSError when the encoder cannot start.
    EXPECT_THROW(ProbeMediaFile(clip.string(), encoder.string(), kNoLibrary),
                 morvek::platform::EOSError);
    // The batch form records the failure on each probed file instead of throwing. The missing file
    // is never probed, so it carries no error.
    const std::vector<ProbeOutcome> together = ProbeMediaFiles(paths, encoder.string(), kNoLibrary);
    ASSERT_EQ(together.size(), 3u);
    EXPECT_TRUE(together[0].error);
    EXPECT_FALSE(together[1].error) << "a missing file is not probed";
    EXPECT_TRUE(together[2].error);
}

TEST(MediaInfoLibrary, UnusableLibraryLeavesTheEncoderValues) {
    // A library loaded by an earlier test would be reused, so the failed load below could not be
    // observed.
    if (IsMediaInfoLibraryLoaded())
        GTEST_SKIP() << "a library is loaded already and would be reused";
    TempDir dir;
    const fs::path fake = dir / "libmediainfo.so.0";
    morvek::test::WriteFile(fake, "not a library");
    // A file that is not a library fails to load. The probe then keeps the encoder's values and
    // loads nothing.
    EXPECT_FALSE(LoadMediaInfoLibrary(fake.string()));
    const fs::path clip = morvek::test::MakeClip(dir / "clip.avi", 1);
    const ProbeResult p = ProbeMediaFile(clip.string(), kEncoder, fake.string());
    EXPECT_EQ(p.VideoStreams[0].Width, 320);
    EXPECT_EQ(p.ContainerFormat, "");
    EXPECT_FALSE(IsMediaInfoLibraryLoaded());

    // The first library that loads stays, whatever path later calls name.
    EXPECT_TRUE(LoadMediaInfoLibrary(std::string(kSystemMediaInfoLibrary)));
    EXPECT_TRUE(LoadMediaInfoLibrary(fake.string()));
}

TEST(MediaInfoLibrary, WhichLibraryAPathStandsFor) {
    TempDir dir;
    const fs::path present = dir / "libmediainfo.so.0";
    morvek::test::WriteFile(present, "x");
    // An existing file is returned as given, even though its content is not checked here.
    EXPECT_EQ(ResolveMediaInfoLibrary(present.string()), present.string());
    // A missing path under the tools folder resolves to the system library name. A bare name and
    // empty text are passed through unchanged.
    EXPECT_EQ(ResolveMediaInfoLibrary(kToolsLibrary), kSystemMediaInfoLibrary);
    EXPECT_EQ(ResolveMediaInfoLibrary("libmediainfo.so.0"), "libmediainfo.so.0");
    EXPECT_EQ(ResolveMediaInfoLibrary(""), "");
}

} // namespace
} // namespace rendomat
