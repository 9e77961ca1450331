// The option texts the builder makes from settings and a probe: the worked examples and the
// edge cases as one table, plus the pieces that need no table.

#include "rendomat/core/Builder.h"
#include "rendomat/localization/AppStrings.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

using namespace rendomat;

// The case table names only the texts each case is about.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace {

// Video 320 x 240, 25 fps, 300 kb/s, 0.156 bits per pixel, aspect 1.3333, progressive,
// stream 0; one audio stream 1: mono, 22050 Hz, 64 kb/s.
ProbeResult ExampleProbe() {
    // Value-initialised, so every stream slot that is not filled below stays zeroed and not
    // present.
    ProbeResult probe{};
    auto& v = probe.VideoStreams[0];
    v.Present = 1;
    v.Width = 320;
    v.Height = 240;
    v.Fps = 25;
    v.Bitrate = 300;
    // Consistent with the other fields: 300,000 b/s over 320 × 240 × 25 = 1,920,000 pixels/s gives
    // 0.15625, and the size cases scale bitrates from this figure.
    v.BitsPerPixel = 0.156;
    v.DisplayAspect = 1.3333;
    v.ScanType = "Progressive";
    // The StreamNo values are what the `-map 0:0 -map 0:1` options in the cases refer to.
    v.StreamNo = 0;
    auto& a = probe.AudioStreams[0];
    a.Present = 1;
    a.StreamNo = 1;
    a.Channels = 1;
    a.SamplingRate = 22050;
    a.Bitrate = 64;
    probe.VideoCount = 1;
    probe.AudioCount = 1;
    return probe;
}

// Appends at index AudioCount and then increments it, so the new stream becomes the next audio
// track; it is always 44,100 Hz at 128 kb/s, and the reference it returns lets a caller change it
// further.
ProbeAudioStream& AddAudio(ProbeResult& p, int streamNo, int channels) {
    auto& a = p.AudioStreams[p.AudioCount++];
    a.Present = 1;
    a.StreamNo = static_cast<std::uint8_t>(streamNo);
    a.Channels = static_cast<std::uint8_t>(channels);
    a.SamplingRate = 44100;
    a.Bitrate = 128;
    return a;
}

// A nullopt text is not checked at all, while "" expects an empty text after trimming.
struct Texts {
    std::optional<std::string> vcodec, vparams, acodec, aparams, adv;
};

// One row of the table; the defaults keep the example probe, audio track 0, the internal AAC
// encoder and no expected message.
struct BuilderCase {
    const char* name;
    std::function<void(EncoderSettings&)> settings;
    std::function<void(ProbeResult&)> probe = [](ProbeResult&) {};
    Texts expected;
    // Passed as AudioTrackIndex; in the cases 0 maps nothing, and k maps the video stream plus the
    // k-th audio stream's StreamNo, or nothing when the file has no k-th stream.
    int audioTrack = 0;
    bool internalAac = true;
    // Compared with the message of whichever of the video or audio results failed.
    std::optional<BuilderMessage> message = std::nullopt; // of VParams or AParams
};

void Avi(EncoderSettings& s, int codec) {
    s.AVI.VideoCodec = codec;
}
void Mpg(EncoderSettings& s, int format) {
    // Sets the MPG container as well as the video format, because the MPG settings only matter in
    // that container.
    s.MAIN.OutputFormat = OutputFormatKind::MPG;
    s.MPG.VideoFormat = format;
}
// Keeps the example probe as it is.
void None(ProbeResult&) {}

// Positional braces fill Texts in the order vcodec, vparams, acodec, aparams, adv; designated ones
// check only the texts they name. In the volume rows `-vol` is the percentage scaled by 256/100:
// 33 → 84.48 → 84, and 300 → 768.
const BuilderCase kCases[] = {
    // The worked examples.
    {"XviD with defaults",
     [](EncoderSettings& s) { Avi(s, AviCodecIndex::XviD); },
     None,
     {"-c:v libxvid", "-aspect 1.3333 -b:v 300k -r 25.000", "-c:a libmp3lame", "-b:a 80k -async 1",
      ""}},
    {"H.264 1000k with internal AAC 128k",
     [](EncoderSettings& s) {
         // No codec is set, so this row shows that the default AVI codec is H.264 (libx264, with
         // `-threads 0`).
         s.AVI.VideoBitrate = "1000";
         s.AUDIO.AudioCodec = AudioCodecIndex::AAC;
         s.AUDIO.AudioBitrate = "128";
     },
     None,
     {"-c:v libx264", "-threads 0 -b:v 1000k -r 25.000", "-c:a aac -strict -2",
      "-b:a 128k -async 1", ""}},
    {"MPG preset PAL - DVD",
     [](EncoderSettings& s) { Mpg(s, MpgVideoIndex::PalDvd); },
     None,
     {"-target pal-dvd", "", "", "-b:a 80k -ac 2 -async 1", ""}},
    {"deinterlace, crop, custom size, forced tag, audio track 1",
     [](EncoderSettings& s) {
         s.ADVANCED.Interlacing = InterlacingIndex::Deinterlace;
         // Cropping 8 from the top and 8 from the bottom of 240 leaves 224, so the filter is
         // crop=320:224:0:8 (width:height:x:y) before yadif's output is scaled to 640:480.
         s.ADVANCED.CropTop = s.ADVANCED.CropBottom = 8;
         s.ADVANCED.Resolution = ResolutionIndex::Custom;
         s.ADVANCED.ResWidth = 640;
         s.ADVANCED.ResHeight = 480;
         // With the default tag text, forcing the tag gives `-vtag XVID`.
         s.ADVANCED.ForceVideoTag = true;
     },
     None,
     {.adv = "-vf yadif,crop=320:224:0:8,scale=640:480  -vtag XVID -map 0:0 -map 0:1"},
     1},

    // Video.
    {"AVI video dropped: no video parameters, audio as usual",
     [](EncoderSettings& s) { s.AVI.DoNotCopyVideo = true; },
     None,
     {"-vn", "", "-c:a libmp3lame", "-b:a 80k -async 1", ""}},
    {"AVI copy: neither bitrate nor frame rate",
     [](EncoderSettings& s) { Avi(s, AviCodecIndex::Copy); },
     None,
     {"-c:v copy", "", {}, {}, ""}},
    {"AVI copy of an odd-sized source keeps the even size",
     [](EncoderSettings& s) { Avi(s, AviCodecIndex::Copy); },
     [](ProbeResult& p) {
         p.VideoStreams[0].Width = 321;
         // An odd size is rounded up to even, 321x241 → 322x242, even when the video is copied.
         p.VideoStreams[0].Height = 241;
     },
     {.vparams = "-s 322x242"}},
    {"odd source with Auto size",
     [](EncoderSettings&) {},
     [](ProbeResult& p) {
         p.VideoStreams[0].Width = 321;
         // With the Auto size the even size follows the normal H.264 parameters.
         p.VideoStreams[0].Height = 241;
     },
     {.vparams = "-threads 0 -b:v 300k -r 25.000 -s 322x242"}},
    {"threads typed 4",
     [](EncoderSettings& s) { s.AVI.EncoderThreads = " 4 "; },
     None,
     {.vparams = "-threads 4 -b:v 300k -r 25.000"}},
    {"threads typed as a word",
     [](EncoderSettings& s) { s.AVI.EncoderThreads = "many"; },
     None,
     {.vparams = "-threads 0 -b:v 300k -r 25.000"}},
    {"threads only for H.264",
     [](EncoderSettings& s) {
         Avi(s, AviCodecIndex::Mpeg4);
         // The typed thread count is dropped for MPEG-4, because only H.264 gets a `-threads`
         // option.
         s.AVI.EncoderThreads = "4";
     },
     None,
     {"-c:v mpeg4", "-b:v 300k -r 25.000", {}, {}, {}}},
    {"bitrate with blanks around it",
     [](EncoderSettings& s) { s.AVI.VideoBitrate = "  1500 "; },
     None,
     {.vparams = "-threads 0 -b:v 1500k -r 25.000"}},
    {"bitrate typed with a unit",
     [](EncoderSettings& s) { s.AVI.VideoBitrate = "1500k"; },
     None,
     {.vparams = "ERROR"},
     0,
     true,
     BuilderMessage{"VideoBitrateMustBeInteger", "1500k"}},
    {"bad bitrate is reported before a bad frame rate",
     [](EncoderSettings& s) {
         s.AVI.VideoBitrate = "lots";
         // Both values are bad, but the bitrate is checked first, so only its message comes back.
         s.AVI.VideoFPS = "fast";
     },
     None,
     {.vparams = "ERROR"},
     0,
     true,
     BuilderMessage{"VideoBitrateMustBeInteger", "lots"}},
    {"frame rate with a decimal comma",
     [](EncoderSettings& s) { s.AVI.VideoFPS = "29,97"; },
     None,
     {.vparams = "-threads 0 -b:v 300k -r 29.97"}},
    {"frame rate with a decimal point",
     [](EncoderSettings& s) { s.AVI.VideoFPS = "29.97"; },
     None,
     {.vparams = "-threads 0 -b:v 300k -r 29.97"}},
    {"frame rate typed as a word",
     [](EncoderSettings& s) { s.AVI.VideoFPS = "fast"; },
     None,
     {.vparams = "ERROR"},
     0,
     true,
     BuilderMessage{"FPSMustBeFloat", "fast"}},
    {"Auto in another letter case and padded",
     [](EncoderSettings& s) {
         s.AVI.VideoBitrate = " aUTO ";
         // "Auto" matches in any letter case and with blanks around it; the probed 29.97 is
         // printed with three decimals, 29.970, while typed rates keep their own digits.
         s.AVI.VideoFPS = "AUTO";
     },
     [](ProbeResult& p) { p.VideoStreams[0].Fps = 29.97; },
     {.vparams = "-threads 0 -b:v 300k -r 29.970"}},
    {"rich source limited to 0.3 bits per pixel",
     [](EncoderSettings&) {},
     [](ProbeResult& p) {
         p.VideoStreams[0].Bitrate = 3000;
         // The probed 1.56 bits per pixel is capped at 0.3: 0.3 × 320 × 240 × 25 = 576,000 b/s, so
         // 576k instead of 3000k.
         p.VideoStreams[0].BitsPerPixel = 1.56;
     },
     {.vparams = "-threads 0 -b:v 576k -r 25.000"}},
    {"custom size: bitrate for the output size",
     [](EncoderSettings& s) {
         s.ADVANCED.Resolution = ResolutionIndex::Custom;
         s.ADVANCED.ResWidth = 640;
         // The bitrate follows the output size at the probed 0.156 bits per pixel: 0.156 × 640 ×
         // 480 × 25 = 1,198,080 → 1198k.
         s.ADVANCED.ResHeight = 480;
     },
     None,
     {.vparams = "-threads 0 -b:v 1198k -r 25.000", .adv = "-s 640x480"}},
    {"list size in percent",
     [](EncoderSettings& s) { s.ADVANCED.Resolution = 2; },
     None,
     {.vparams = "-threads 0 -b:v 75k -r 25.000", .adv = "-s 160x120"}},
    {"list index beyond the list chooses no size",
     [](EncoderSettings& s) { s.ADVANCED.Resolution = 40; },
     None,
     {.adv = ""}},
    {"XviD aspect corrected for cropping",
     [](EncoderSettings& s) {
         Avi(s, AviCodecIndex::XviD);
         // After the crop the frame is 320 × 224, so the XviD aspect becomes 320/224 = 1.42857…,
         // written 1.4285.
         s.ADVANCED.CropTop = s.ADVANCED.CropBottom = 8;
     },
     None,
     {.vparams = "-aspect 1.4285 -b:v 300k -r 25.000", .adv = "-vf crop=320:224:0:8"}},
    {"nothing probed",
     [](EncoderSettings& s) { Avi(s, AviCodecIndex::XviD); },
     [](ProbeResult& p) { p = ProbeResult{}; },
     {"-c:v libxvid", "-b:v 800k", "-c:a libmp3lame", "-b:a 80k -async 1", ""},
     1},
    {"codec index out of the list",
     [](EncoderSettings& s) {
         Avi(s, 42);
         // Indices outside the lists fall back to libxvid for video and libmp3lame for audio.
         s.AUDIO.AudioCodec = 42;
     },
     None,
     {.vcodec = "-c:v libxvid", .acodec = "-c:a libmp3lame"}},

    // MPG.
    {"MPG custom MPEG-1 with automatic audio",
     [](EncoderSettings& s) { Mpg(s, MpgVideoIndex::Custom); },
     None,
     {"-c:v mpeg1video", "-b:v 300k", "-c:a mp2", "-b:a 80k -ac 2 -async 1", ""}},
    {"MPG custom MPEG-2 at a typed frame rate",
     [](EncoderSettings& s) {
         Mpg(s, MpgVideoIndex::Custom);
         s.MPG.MPEGVersion = MpegVersionIndex::Mpeg2;
         s.MPG.VideoFPS = "23,976";
         // The decimal comma in the typed rate becomes a point, 23.976, and the typed bitrate 4000
         // is used as given.
         s.MPG.VideoBitrate = "4000";
     },
     None,
     {.vcodec = "-c:v mpeg2video", .vparams = "-b:v 4000k -r 23.976"}},
    {"MPG custom limits the source at 0.5 bits per pixel",
     [](EncoderSettings& s) { Mpg(s, MpgVideoIndex::Custom); },
     [](ProbeResult& p) {
         p.VideoStreams[0].Bitrate = 3000;
         // The MPG custom cap is 0.5 bits per pixel: 0.5 × 1,920,000 = 960,000 → 960k.
         p.VideoStreams[0].BitsPerPixel = 1.56;
     },
     {.vparams = "-b:v 960k"}},
    {"MPG custom without an MPEG version",
     [](EncoderSettings& s) {
         Mpg(s, MpgVideoIndex::Custom);
         // Without an MPEG version there is no video codec text at all.
         s.MPG.MPEGVersion = -1;
     },
     None,
     {.vcodec = ""}},
    {"MPG custom, audio Auto and dropped",
     [](EncoderSettings& s) {
         Mpg(s, MpgVideoIndex::Custom);
         // Dropped audio gives `-an` and no audio parameters, with the Auto codec as well.
         s.AUDIO.DoNotCopyAudio = true;
     },
     None,
     {.acodec = "-an", .aparams = ""}},
    {"MPG video dropped",
     [](EncoderSettings& s) {
         Mpg(s, MpgVideoIndex::Custom);
         s.MPG.DoNotCopyVideo = true;
         // With the video dropped the junk bitrate is never read, so no error comes back.
         s.MPG.VideoBitrate = "junk";
     },
     None,
     {.vcodec = "-vn", .vparams = ""}},
    {"MPG preset ignores a bad typed bitrate and the size choices",
     [](EncoderSettings& s) {
         Mpg(s, MpgVideoIndex::NtscVcd);
         s.MPG.VideoBitrate = "junk";
         s.ADVANCED.Resolution = ResolutionIndex::Custom;
         // A preset decides codec and parameters by itself: vparams and acodec stay empty, and the
         // size, the crop and even track 1 leave the advanced text empty.
         s.ADVANCED.CropLeft = 8;
     },
     None,
     {"-target ntsc-vcd", "", "", {}, ""},
     1},

    // Audio.
    {"six-channel source with Auto codec takes AC3 and its row",
     [](EncoderSettings&) {},
     [](ProbeResult& p) {
         p.AudioStreams[0].Channels = 6;
         p.AudioStreams[0].SamplingRate = 48000;
         // Auto picks AC3 for six channels; the probed 448 kb/s is kept and no `-ac` is added
         // because the channel count stays the same.
         p.AudioStreams[0].Bitrate = 448;
     },
     {.acodec = "-c:a ac3", .aparams = "-b:a 448k -async 1"}},
    {"six channels chosen makes Auto pick AC3",
     [](EncoderSettings& s) { s.AUDIO.AudioChannels = AudioChannelsIndex::Six; },
     None,
     {.acodec = "-c:a ac3", .aparams = "-b:a 80k -ac 6 -async 1"}},
    {"MP3 of a six-channel source is mixed down",
     [](EncoderSettings& s) { s.AUDIO.AudioCodec = AudioCodecIndex::MP3; },
     [](ProbeResult& p) {
         p.AudioStreams[0].Channels = 6;
         p.AudioStreams[0].SamplingRate = 48000;
         // MP3 gets the six channels mixed down to `-ac 2`, and the probed 448 kb/s comes down to
         // 320k.
         p.AudioStreams[0].Bitrate = 448;
     },
     {.acodec = "-c:a libmp3lame", .aparams = "-b:a 320k -ac 2 -async 1"}},
    {"the chosen track decides the mix-down",
     [](EncoderSettings& s) { s.AUDIO.AudioCodec = AudioCodecIndex::WMA1; },
     [](ProbeResult& p) { AddAudio(p, 2, 6); },
     {.acodec = "-c:a wmav1", .aparams = "-b:a 80k -ac 2 -async 1"},
     2},
    {"WMA v2 Auto bitrate capped by its row",
     [](EncoderSettings& s) { s.AUDIO.AudioCodec = AudioCodecIndex::WMA2; },
     [](ProbeResult& p) {
         p.AudioStreams[0].SamplingRate = 44100;
         p.AudioStreams[0].Bitrate = 700;
         // The probed 700 kb/s comes down to 640k for WMA v2.
         p.AudioStreams[0].Channels = 2;
     },
     {.acodec = "-c:a wmav2", .aparams = "-b:a 640k -async 1"}},
    {"AAC by the external encoder",
     [](EncoderSettings& s) { s.AUDIO.AudioCodec = AudioCodecIndex::AAC; },
     [](ProbeResult& p) { p.AudioStreams[0].Bitrate = 192; },
     {.acodec = "-c:a libvo_aacenc", .aparams = "-b:a 128k -async 1"},
     0,
     false},
    {"PCM: no bitrate, sampling and channels typed",
     [](EncoderSettings& s) {
         s.AUDIO.AudioCodec = AudioCodecIndex::PCM;
         s.AUDIO.AudioBitrate = "junk";
         s.AUDIO.AudioSampling = " 44100 ";
         // PCM takes no bitrate, so the junk bitrate is ignored; the typed sampling rate is
         // trimmed before use.
         s.AUDIO.AudioChannels = AudioChannelsIndex::Stereo;
     },
     None,
     {.acodec = "-c:a pcm_s16le", .aparams = "-ar 44100 -ac 2 -async 1"}},
    {"copy: no bitrate and no sampling rate",
     [](EncoderSettings& s) {
         s.AUDIO.AudioCodec = AudioCodecIndex::Copy;
         // Copying the audio drops the typed sampling rate as well as the bitrate, so only `-async
         // 1` is left.
         s.AUDIO.AudioSampling = "48000";
     },
     None,
     {.acodec = "-c:a copy", .aparams = "-async 1"}},
    {"copy keeps the volume: the encoder cannot change copied audio",
     [](EncoderSettings& s) {
         s.AUDIO.AudioCodec = AudioCodecIndex::Copy;
         // Copied audio cannot have its volume changed, so 150 adds no `-vol`.
         s.AUDIO.Volume = 150;
     },
     None,
     {.aparams = "-async 1"}},
    {"typed audio bitrate and sampling rate",
     [](EncoderSettings& s) {
         s.AUDIO.AudioBitrate = "96";
         s.AUDIO.AudioSampling = "44100";
         // Typed values replace the derived bitrate, sampling rate and channel count.
         s.AUDIO.AudioChannels = AudioChannelsIndex::Mono;
     },
     None,
     {.aparams = "-b:a 96k -ar 44100 -ac 1 -async 1"}},
    {"audio bitrate typed as a word",
     [](EncoderSettings& s) {
         s.AUDIO.AudioBitrate = "high";
         // The sampling rate is bad too, but the bitrate's message wins because the bitrate is
         // checked first.
         s.AUDIO.AudioSampling = "44.1";
     },
     None,
     {.aparams = "ERROR"},
     0,
     true,
     BuilderMessage{"AudioBitrateMustBeInteger", "high"}},
    {"sampling rate typed as a decimal",
     [](EncoderSettings& s) { s.AUDIO.AudioSampling = "44.1"; },
     None,
     {.aparams = "ERROR"},
     0,
     true,
     BuilderMessage{"AudioSamplingMustBeInteger", "44.1"}},
    {"volume 33",
     [](EncoderSettings& s) { s.AUDIO.Volume = 33; },
     None,
     {.aparams = "-b:a 80k -vol 84 -async 1"}},
    {"volume 0",
     [](EncoderSettings& s) { s.AUDIO.Volume = 0; },
     None,
     {.aparams = "-b:a 80k -vol 0 -async 1"}},
    {"volume 300",
     [](EncoderSettings& s) { s.AUDIO.Volume = 300; },
     None,
     {.aparams = "-b:a 80k -vol 768 -async 1"}},

    // Filters, size, tag and mapping.
    {"deinterlace Auto follows an interlaced scan",
     [](EncoderSettings&) {},
     [](ProbeResult& p) { p.VideoStreams[0].ScanType = " Interlaced "; },
     {.adv = "-vf yadif"}},
    {"keep original ignores the scan type",
     [](EncoderSettings& s) { s.ADVANCED.Interlacing = InterlacingIndex::KeepOriginal; },
     [](ProbeResult& p) { p.VideoStreams[0].ScanType = "Interlaced"; },
     {.adv = ""}},
    {"no filter on copied video",
     [](EncoderSettings& s) {
         Avi(s, AviCodecIndex::Copy);
         s.ADVANCED.Interlacing = InterlacingIndex::Deinterlace;
         s.ADVANCED.CropLeft = 8;
         s.ADVANCED.Resolution = ResolutionIndex::Custom;
         s.ADVANCED.ForceVideoTag = true;
         // Copied video gets no deinterlace, crop or size options; only the forced tag DX50 is
         // kept.
         s.ADVANCED.VideoTag = "DX50";
     },
     None,
     {.adv = "-vtag DX50"}},
    {"deinterlace with a size but no crop keeps the -s option",
     [](EncoderSettings& s) {
         s.ADVANCED.Interlacing = InterlacingIndex::Deinterlace;
         // With no crop the size stays a separate `-s` option after the filter instead of becoming
         // a scale step, and the custom size without typed values comes out as 320x240.
         s.ADVANCED.Resolution = ResolutionIndex::Custom;
     },
     None,
     {.adv = "-vf yadif  -s 320x240"}},
    {"crop and size without deinterlacing",
     [](EncoderSettings& s) {
         s.ADVANCED.CropLeft = s.ADVANCED.CropRight = 8;
         // Cropping 8 from the left and 8 from the right leaves 304 wide at x offset 8; with a
         // crop present the size becomes a scale step in the same `-vf` chain.
         s.ADVANCED.Resolution = ResolutionIndex::Custom;
     },
     None,
     {.adv = "-vf crop=304:240:8:0,scale=320:240"}},
    {"forced tag without a tag text",
     [](EncoderSettings& s) {
         s.ADVANCED.ForceVideoTag = true;
         // A forced tag with empty tag text adds no `-vtag`.
         s.ADVANCED.VideoTag = "";
     },
     None,
     {.adv = ""}},
    {"second audio track maps video and that track",
     [](EncoderSettings&) {},
     [](ProbeResult& p) { AddAudio(p, 2, 2); },
     {.adv = "-map 0:0 -map 0:2"},
     2},
    {"a track the file lacks maps nothing at all",
     [](EncoderSettings&) {},
     [](ProbeResult& p) { AddAudio(p, 2, 2); },
     {.adv = ""},
     3},
    {"video dropped maps the audio track only",
     [](EncoderSettings& s) { s.AVI.DoNotCopyVideo = true; },
     [](ProbeResult& p) { AddAudio(p, 2, 2); },
     {.adv = "-map 0:2"},
     2},
    {"audio dropped: the track choice is off",
     [](EncoderSettings& s) { s.AUDIO.DoNotCopyAudio = true; },
     [](ProbeResult& p) { AddAudio(p, 2, 2); },
     {.acodec = "-an", .aparams = "", .adv = ""},
     2},
};

// Checks only what the case expects; nullopt texts are skipped.
void ExpectText(const char* what, const std::optional<std::string>& expected,
                const std::string& actual, const char* name) {
    if (expected) {
        EXPECT_EQ(actual, *expected) << name << ": " << what;
    }
}

// Strips spaces at both ends only, so blanks the builder puts at the ends are ignored but inner
// double spaces are still compared; an all-blank text becomes "".
std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

} // namespace

TEST(Builder, ExamplesAndEdgeCases) {
    // The size list the builder reads list choices from; a percentage entry scales the probed
    // size.
    const std::vector<std::string> resolutions{"50%", "720 x 404 - wide"};
    for (const BuilderCase& c : kCases) {
        EncoderSettings settings;
        c.settings(settings);
        ProbeResult probe = ExampleProbe();
        // Each case changes a fresh ExampleProbe, so no case sees another case's changes.
        c.probe(probe);
        // The control states come from the case's settings, so they match what those settings
        // choose.
        const ControlStates controls = InitControlStates(settings);
        const BuilderInputs in{.Settings = settings,
                               .Controls = controls,
                               .Probe = probe,
                               .AudioTrackIndex = c.audioTrack,
                               .UseInternalAACEncoder = c.internalAac,
                               .ResolutionEntries = resolutions};
        const BuilderResult video = GetVideoParamsStr(in);
        const BuilderResult audio = GetAudioParamsStr(in);

        ExpectText("VCodec", c.expected.vcodec, Trimmed(GetVideoCodecStr(settings)), c.name);
        ExpectText("VParams", c.expected.vparams, Trimmed(video.Text), c.name);
        ExpectText("ACodec", c.expected.acodec, Trimmed(GetAudioCodecStr(in)), c.name);
        ExpectText("AParams", c.expected.aparams, Trimmed(audio.Text), c.name);
        ExpectText("AdvParams", c.expected.adv, Trimmed(GetAdvancedParamsStr(in)), c.name);

        // The video message is used if the video result failed, otherwise the audio one; a case
        // without a message expects both to be free of errors.
        const auto& message = video.IsError() ? video.Message : audio.Message;
        EXPECT_EQ(message, c.message) << c.name;
        EXPECT_FALSE(video.IsError() && audio.IsError()) << c.name;
    }
}

TEST(Builder, AdditionalParamsExtensionAndSelectedAudioCodec) {
    EncoderSettings s;
    EXPECT_EQ(GetAdditionalParamsStr(s), "");
    s.ADVANCED.AdditionalParams = {"-ss 10", "", "-t 20"};
    // Each entry, the empty one included, is added with a space in front: " -ss 10" + " " + " -t
    // 20".
    EXPECT_EQ(GetAdditionalParamsStr(s), " -ss 10  -t 20");

    // The second argument decides whether the extension starts with a dot.
    EXPECT_EQ(GetExt(s, false), "avi");
    s.MAIN.OutputFormat = OutputFormatKind::MPG;
    EXPECT_EQ(GetExt(s, true), ".mpg");

    // One text for each AudioCodecIndex from 0 up to Count - 1, in index order.
    const char* expected[] = {"auto",  "libmp3lame", "mp2",       "ac3", "aac -strict -2",
                              "wmav1", "wmav2",      "pcm_s16le", "copy"};
    for (int codec = 0; codec < AudioCodecIndex::Count; ++codec) {
        s.AUDIO.AudioCodec = codec;
        EXPECT_EQ(GetSelectedAudioCodecStr(s, true), expected[codec]);
    }
    s.AUDIO.AudioCodec = AudioCodecIndex::AAC;
    // AAC switches to the external encoder's name when the internal one is not used.
    EXPECT_EQ(GetSelectedAudioCodecStr(s, false), "libvo_aacenc");
    s.AUDIO.AudioCodec = -1;
    // A codec index of -1 has no name and gives an empty text.
    EXPECT_EQ(GetSelectedAudioCodecStr(s, true), "");
}

TEST(Builder, MessageTextInTheCurrentLanguage) {
    TAppStrings strings;
    // The default strings join a "Video FPS: " label, the typed value, a CRLF line break and the
    // rule text.
    EXPECT_EQ(BuilderMessageText({"FPSMustBeFloat", "fast"}, strings),
              "Video FPS: fast\r\nFPS must be a float value!");
    // A replaced template is used as a whole, with the value put in at %s.
    strings.Main.AudioSamplingMustBeInteger = "Frequenz %s?";
    EXPECT_EQ(BuilderMessageText({"AudioSamplingMustBeInteger", "44.1"}, strings),
              "Frequenz 44.1?");
}
