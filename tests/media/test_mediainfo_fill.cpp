// What the MediaInfo library says, converted into probe fields. The values are fed from a
// table here; the library itself is exercised on real media in test_probe_media.cpp.

#include "rendomat/media/MediaInfoDll.h"
#include "rendomat/media/WideText.h"

#include <gtest/gtest.h>

#include <map>
#include <tuple>

namespace rendomat {
namespace {

using Kind = MediaInfoStreamKind;

// Stands in for the MediaInfo library. It answers Count and Get from a map filled by Set, so a
// test can feed exact parameter texts to FillFromMediaInfoSource.
class TableSource : public MediaInfoSource {
public:
    using Key = std::tuple<Kind, std::size_t, std::string>;

    // Stores the value under (kind, stream number, parameter name). It returns *this so that calls
    // can be chained.
    TableSource& Set(Kind kind, std::size_t number, const std::string& parameter,
                     const std::string& value) {
        values_[{kind, number, parameter}] = value;
        // Count for a kind becomes one more than the highest stream number set. For example,
        // AudioFields sets only audio stream 1, so Count(Audio) is 2.
        if (number + 1 > counts_[kind])
            counts_[kind] = number + 1;
        return *this;
    }

    // operator[] inserts a zero for a kind never set, so such a kind reports no streams.
    std::size_t Count(Kind kind) override { return counts_[kind]; }
    std::string Get(Kind kind, std::size_t number, std::string_view parameter) override {
        const auto it = values_.find({kind, number, std::string(parameter)});
        // A parameter that was never set reads as empty text. The cases below use this for "the
        // library does not know".
        return it == values_.end() ? std::string() : it->second;
    }

private:
    std::map<Key, std::string> values_;
    std::map<Kind, std::size_t> counts_;
};

// Takes the probe by value, so a test can keep a record prefilled with encoder values and fill a
// fresh copy from it each time.
ProbeResult Fill(TableSource& source, ProbeResult probe = {}) {
    FillFromMediaInfoSource(source, probe);
    return probe;
}

TEST(MediaInfoFill, CodecText) {
    struct Case {
        Kind kind;
        std::map<std::string, std::string> values;
        const char* codec;
    };
    // Format_Version is joined to the format with " - ". For video, a CodecID that differs from
    // the format goes in parentheses, so "AVC" with "avc1" gives "AVC (avc1)". The audio AAC case
    // shows that an audio CodecID alone adds nothing. An empty audio hint also gives way, to an
    // Info text that equals the format, and that text is then not repeated.
    const Case cases[] = {
        // CodecID equal to the format says nothing; its description stands in.
        {Kind::Video,
         {{"Format", "MPEG Video"},
          {"Format_Version", "Version 2"},
          {"CodecID", "MPEG Video"},
          {"CodecID/Info", "MPEG-2 Video"}},
         "MPEG Video - Version 2 (MPEG-2 Video)"},
        {Kind::Video,
         {{"Format", "MPEG Video"}, {"Format_Version", "Version 1"}, {"CodecID", "MPEG Video"}},
         "MPEG Video - Version 1"},
        {Kind::Video,
         {{"Format", "MPEG-4 Visual"}, {"CodecID/Hint", "DivX 5"}, {"CodecID", "DX50"}},
         "MPEG-4 Visual (DivX 5)"},
        {Kind::Video, {{"Format", "AVC"}, {"CodecID", "avc1"}}, "AVC (avc1)"},
        // An audio hint that is a number (a format tag) gives way to the description.
        {Kind::Audio,
         {{"Format", "MPEG Audio"},
          {"Format_Version", "Version 1"},
          {"CodecID/Hint", "55"},
          {"CodecID/Info", "MP3"}},
         "MPEG Audio - Version 1 (MP3)"},
        {Kind::Audio, {{"Format", "AC-3"}, {"CodecID/Hint", ""}, {"CodecID/Info", "AC-3"}}, "AC-3"},
        {Kind::Audio, {{"Format", "AAC"}, {"CodecID", "mp4a-40-2"}}, "AAC"},
    };
    for (const Case& c : cases) {
        TableSource source;
        for (const auto& [parameter, value] : c.values)
            source.Set(c.kind, 0, parameter, value);
        const ProbeResult probe = Fill(source);
        // Only stream 0 of the case's kind is set, so only that slot is checked.
        const auto& codec = c.kind == Kind::Video ? probe.VideoStreams[0].Codec.str()
                                                  : probe.AudioStreams[0].Codec.str();
        EXPECT_EQ(codec, c.codec);
    }
}

TEST(MediaInfoFill, AudioBitrate) {
    struct Case {
        const char* bitrate;
        const char* mode;
        int before, after;
    };
    // Traced for the first case: (128000 + 192000) / 2 = 160000 bits/s, which is 160 kb/s. The
    // rate mode is compared without regard to case, since "cbr" acts like "CBR". A value that can
    // be read but is under 1000 bits/s, like "999", overwrites the earlier 96 with 0. Empty text,
    // however, keeps the earlier value.
    const Case cases[] = {
        {"128000 / 192000", "VBR", 0, 160}, // a changing rate gives the average
        {"127000", "CBR", 0, 128},          // constant-rate streams report one below
        {"127000", "cbr", 0, 128},
        {"127000", "VBR", 0, 127},
        {"128000 / x", "", 64, 64}, // unreadable: the encoder's value stays
        {"", "", 96, 96},
        {"999", "", 96, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bitrate);
        TableSource source;
        source.Set(Kind::Audio, 0, "BitRate", c.bitrate)
            .Set(Kind::Audio, 0, "BitRate_Mode", c.mode);
        ProbeResult probe{};
        // Gives the slot a prior encoder value, so the cases can show whether the library text
        // overwrote it or left it alone.
        probe.AudioStreams[0].Bitrate = c.before;
        EXPECT_EQ(Fill(source, probe).AudioStreams[0].Bitrate, c.after);
    }
}

TEST(MediaInfoFill, StreamSize) {
    struct Case {
        const char* text;
        const char* sizeText;
        int percent;
    };
    // The text before the parentheses becomes the size text, with "MiB", "KiB" and "GiB" written
    // as MB, KB and GB. Unit case is ignored, as "gib" shows. The number in parentheses becomes
    // the percent. Text without parentheses keeps its unit as it is and gives 0 percent.
    const Case cases[] = {
        {"1.2 MiB (15%)", "1.2 MB", 15},
        {"812 KiB (100%)", "812 KB", 100},
        {"4.37 gib (97%)", "4.37 GB", 97},
        {"20 Bytes", "20 Bytes", 0},
    };
    for (const Case& c : cases) {
        TableSource source;
        // The same text is set for video and audio stream 0 to show that both kinds parse it the
        // same way.
        source.Set(Kind::Video, 0, "StreamSize/String", c.text)
            .Set(Kind::Audio, 0, "StreamSize/String", c.text);
        const ProbeResult probe = Fill(source);
        EXPECT_EQ(probe.VideoStreams[0].StreamSizeText, c.sizeText) << c.text;
        EXPECT_EQ(probe.VideoStreams[0].StreamSizePercent, c.percent) << c.text;
        EXPECT_EQ(probe.AudioStreams[0].StreamSizeText, c.sizeText) << c.text;
        EXPECT_EQ(probe.AudioStreams[0].StreamSizePercent, c.percent) << c.text;
    }
}

TEST(MediaInfoFill, VideoFieldsOverwriteTheEncoderValues) {
    // The record is prefilled as the encoder's report would leave it. Each library value set below
    // must replace its field, and fields with no library value must keep the encoder's value.
    ProbeResult probe{};
    probe.DurationMs = 10000;
    ProbeVideoStream& encoder = probe.VideoStreams[0];
    encoder.Codec = "mpeg4";
    encoder.Width = 320;
    encoder.Height = 240;
    encoder.Fps = 25;
    encoder.Bitrate = 200;
    encoder.TotalFrames = 250;
    encoder.StreamNo = 3;

    TableSource source;
    // The aspect ratio is given with a decimal comma, "1,333", and is expected back as 1.333.
    // "29.970" must read as 29.97.
    source.Set(Kind::Video, 0, "BitRate", "384000")
        .Set(Kind::Video, 0, "Width", "640")
        .Set(Kind::Video, 0, "Height", "480")
        .Set(Kind::Video, 0, "DisplayAspectRatio", "1,333")
        .Set(Kind::Video, 0, "DisplayAspectRatio/String", "4:3")
        .Set(Kind::Video, 0, "FrameRate", "29.970")
        .Set(Kind::Video, 0, "FrameCount", "301")
        .Set(Kind::Video, 0, "ScanType/String", "Interlaced")
        .Set(Kind::Video, 0, "StreamSize", "480000")
        .Set(Kind::Video, 0, "Encoded_Library/String", "x264 core 164");
    const ProbeVideoStream v = Fill(source, probe).VideoStreams[0];
    EXPECT_EQ(v.Codec, "mpeg4") << "no format: the encoder's codec stays";
    // 384000 bits/s is stored in kb/s as 384.
    EXPECT_EQ(v.Bitrate, 384);
    // Bits per pixel from the new bitrate and the encoder's size and rate, read before those
    // are overwritten.
    EXPECT_DOUBLE_EQ(v.BitsPerPixel, 384000.0 / (320 * 240 * 25));
    EXPECT_EQ(v.Width, 640);
    EXPECT_EQ(v.Height, 480);
    EXPECT_DOUBLE_EQ(v.DisplayAspect, 1.333);
    EXPECT_EQ(v.DisplayAspectText, "4:3");
    EXPECT_DOUBLE_EQ(v.Fps, 29.97);
    EXPECT_EQ(v.TotalFrames, 301);
    EXPECT_EQ(v.ScanType, "Interlaced");
    EXPECT_EQ(v.StreamSize, 480000);
    EXPECT_EQ(v.EncodedBy, "x264 core 164");
    // No library parameter touches the stream number: it stays the one the encoder gave.
    EXPECT_EQ(v.StreamNo, 3);

    // The largest picture size: the pixel count does not fit an int.
    ProbeResult huge = probe;
    huge.VideoStreams[0].Width = 65535;
    huge.VideoStreams[0].Height = 65535;
    EXPECT_DOUBLE_EQ(Fill(source, huge).VideoStreams[0].BitsPerPixel,
                     384000.0 / (65535.0 * 65535 * 25));

    // A library figure for bits per pixel wins; an unknown frame count is estimated.
    source.Set(Kind::Video, 0, "Bits-(Pixel*Frame)", "0.042")
        .Set(Kind::Video, 0, "FrameCount", "-1");
    // The source keeps all earlier values. Only the two just set change, and the fill starts again
    // from the encoder-filled probe, whose DurationMs is 10000.
    const ProbeVideoStream w = Fill(source, probe).VideoStreams[0];
    EXPECT_DOUBLE_EQ(w.BitsPerPixel, 0.042);
    EXPECT_EQ(w.TotalFrames, 300); // 10 s at 29.97 fps is 299.7
}

TEST(MediaInfoFill, GeneralAndCounts) {
    TableSource source;
    // The general kind's StreamCount of 1 is set, and the menu count is set to text that cannot be
    // read as a number.
    source.Set(Kind::General, 0, "StreamCount", "1")
        .Set(Kind::General, 0, "Format", "Matroska")
        .Set(Kind::General, 0, "OverallBitRate", "729999")
        .Set(Kind::General, 0, "Encoded_Library", "Lavf59.27.100")
        .Set(Kind::Video, 0, "StreamCount", "12")
        .Set(Kind::Audio, 0, "StreamCount", "60")
        .Set(Kind::Text, 0, "StreamCount", "2")
        .Set(Kind::Menu, 0, "StreamCount", "x");
    ProbeResult encoder{};
    encoder.AudioCount = 5;
    const ProbeResult probe = Fill(source, encoder);
    EXPECT_EQ(probe.ContainerFormat, "Matroska");
    EXPECT_EQ(probe.ContainerInfo, "");
    // 729999 bits/s becomes 729 kb/s: the division truncates, it does not round.
    EXPECT_EQ(probe.OverallBitrate, 729);
    EXPECT_EQ(probe.WritingApplication, "Lavf59.27.100");
    // 12 + 60 + 2 = 74. The unreadable menu count adds nothing.
    EXPECT_EQ(probe.StreamCount, 74); // the general stream is not counted
    // The per-type counts kept in the record are smaller than the library's: 12 video streams give
    // 10 and 60 audio streams give 48. StreamCount, though, keeps the full sum.
    EXPECT_EQ(probe.VideoCount, 10);
    EXPECT_EQ(probe.AudioCount, 48);

    TableSource damaged; // counts whose sum does not fit an int
    damaged.Set(Kind::Video, 0, "StreamCount", "2147483647")
        .Set(Kind::Audio, 0, "StreamCount", "2147483647");
    // Twice 2147483647 does not fit an int. The sum comes out as 0xFFFF, not as a wrapped value.
    EXPECT_EQ(Fill(damaged).StreamCount, 0xFFFF);

    // Count is 0 for every kind of this source, so every field keeps the encoder's value.
    // StreamCount stays at the 0 that encoder holds.
    TableSource silent; // a library that knows nothing changes nothing
    EXPECT_EQ(Fill(silent, encoder).AudioCount, 5);
    EXPECT_EQ(Fill(silent, encoder).StreamCount, 0);
}

TEST(MediaInfoFill, AudioFields) {
    TableSource source;
    // Only audio stream 1 is set, so the values must land in slot 1, not slot 0.
    source.Set(Kind::Audio, 1, "Channel(s)", "6")
        .Set(Kind::Audio, 1, "Channel(s)/String", "6 channels")
        .Set(Kind::Audio, 1, "SamplingRate", "96000")
        .Set(Kind::Audio, 1, "BitDepth", "24")
        .Set(Kind::Audio, 1, "SamplingCount", "192000")
        .Set(Kind::Audio, 1, "Video_Delay", "-21")
        .Set(Kind::Audio, 1, "Language/String", "German")
        .Set(Kind::Audio, 1, "Format_Profile", "Layer 3")
        .Set(Kind::Audio, 1, "Encoded_Library/String", "LAME3.100");
    const ProbeAudioStream a = Fill(source).AudioStreams[1];
    EXPECT_EQ(a.Channels, 6);
    EXPECT_EQ(a.ChannelsText, "6 channels");
    EXPECT_EQ(a.SamplingRate, 96000u);
    EXPECT_EQ(a.BitDepth, 24);
    EXPECT_EQ(a.SamplingCount, 192000);
    // A negative delay is kept with its sign.
    EXPECT_EQ(a.VideoDelay, -21);
    EXPECT_EQ(a.Language, "German");
    EXPECT_EQ(a.Profile, "Layer 3");
    EXPECT_EQ(a.EncodedBy, "LAME3.100");
}

TEST(WideText, ConvertsBothWays) {
    const std::string text = "Vid\xC3\xA9o \xE2\x80\x93 \xF0\x9F\x8E\xAC"; // Vidéo – 🎬
    // The text mixes sequences of two, three and four bytes. The round trip must give back the
    // same bytes.
    const std::wstring wide = Utf8ToWide(text);
    EXPECT_EQ(wide, L"Vid\u00E9o \u2013 \U0001F3AC");
    EXPECT_EQ(WideToUtf8(wide), text);
    // Malformed bytes (a cut sequence, an overlong form, a stray continuation) never pass.
    EXPECT_EQ(Utf8ToWide("a\xC3"), L"a\uFFFD");
    // The overlong two-byte form gives one U+FFFD per byte, not one for the pair.
    EXPECT_EQ(Utf8ToWide("\xC0\xAF"), L"\uFFFD\uFFFD");
    // A continuation byte with no lead becomes U+FFFD, and the next character still decodes.
    EXPECT_EQ(Utf8ToWide("\x80z"), L"\uFFFDz");
}

} // namespace
} // namespace rendomat
