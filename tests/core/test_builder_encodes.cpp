// The builder's option texts run through the real encoder: every AVI video codec, every audio
// codec, every MPG preset and the custom MPG setting, one-pass and two-pass H.264 with the
// shipped preset files. Each case encodes a two-second clip made with lavfi and checks with
// ffprobe that the output holds the expected codecs.

#include "common/RB_Strings.h"
#include "platform/Process.h"
#include "rendomat/core/BatchRunCommand.h"
#include "rendomat/core/Builder.h"
#include "rendomat/media/Procs.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sstream>

using namespace rendomat;
using morvek::test::TempDir;

namespace {

struct Encode {
    std::string name;
    std::function<void(EncoderSettings&)> settings;
    std::string videoCodec; // as ffprobe names it
    std::string audioCodec;
};

std::ostream& operator<<(std::ostream& os, const Encode& e) {
    return os << e.name;
}

struct RunResult {
    int exitCode = -1;
    std::string output;
};

// Starts the program in the given folder and reads its output until ReadOutput returns anything
// but Data. Only then does it wait, so ExitCode has a value. If the start fails, the OS error
// message becomes the output and the exit code stays -1, which makes the caller's exit-code
// assertion fail with that message.
RunResult RunProgram(const std::vector<std::string>& argv, const std::string& workingDir) {
    morvek::platform::ChildProcess child;
    morvek::platform::OsError error;
    RunResult result;
    if (!child.Start(argv, workingDir, &error, false)) {
        result.output = error.message;
        return result;
    }
    char buffer[4096];
    for (;;) {
        const auto read = child.ReadOutput(buffer, sizeof buffer, -1);
        if (read.status != morvek::platform::ChildProcess::ReadStatus::Data) {
            break;
        }
        result.output.append(buffer, read.bytes);
    }
    child.Wait(-1);
    // A missing exit code also maps to -1, so it can never pass as success.
    result.exitCode = child.ExitCode().value_or(-1);
    return result;
}

// The clip probed as the batch run probes it: the encoder's report completed by the
// MediaInfo library (the system's, as the program folder has none).
ProbeResult ProbeClip(const std::string& clip, const TempDir& dir) {
    return ProbeMediaFile(clip, "ffmpeg", (dir / "tools/MediaInfo/libmediainfo.so.0").string());
}

// The control states are derived from the settings first, because the builder functions read both
// through BuilderInputs. The six trimmed texts fill EncodeOptions in the order video codec, video
// parameters, audio codec, audio parameters, advanced, additional.
EncodeOptions BuildOptions(const EncoderSettings& settings, const ProbeResult& probe) {
    const ControlStates controls = InitControlStates(settings);
    const BuilderInputs in{.Settings = settings, .Controls = controls, .Probe = probe};
    const BuilderResult video = GetVideoParamsStr(in);
    const BuilderResult audio = GetAudioParamsStr(in);
    // EXPECT rather than ASSERT, since this helper returns a value. A builder error is reported
    // here, and the case then goes on to fail again at the encoder.
    EXPECT_FALSE(video.IsError());
    EXPECT_FALSE(audio.IsError());
    return {
        morvek::Trim(GetVideoCodecStr(settings)), morvek::Trim(video.Text),
        morvek::Trim(GetAudioCodecStr(in)),       morvek::Trim(audio.Text),
        morvek::Trim(GetAdvancedParamsStr(in)),   morvek::Trim(GetAdditionalParamsStr(settings))};
}

EncodeJob MakeJob(const EncoderSettings& settings, const ProbeResult& probe, const std::string& in,
                  const std::string& out) {
    EncodeJob job;
    job.in = in;
    job.out = out;
    job.options = BuildOptions(settings, probe);
    // Only an AVI H.264 job that keeps its video is marked as x264. MPG output, any other AVI
    // codec, or a dropped video leaves the flag false.
    job.x264 = !IsMpg(settings) && settings.AVI.VideoCodec == AviCodecIndex::H264 &&
               !settings.AVI.DoNotCopyVideo;
    return job;
}

// One encoder run as the batch run starts it (pass 0 for one pass, else 1 or 2), with the
// encoder's chatter cut down to its errors.
std::vector<std::string> EncoderArgv(const EncodeJob& job, int pass) {
    // The quieting flags come before the builder's own arguments. Preset files are looked up in
    // the source tree's data folder, not in an installed copy.
    std::vector<std::string> argv{"ffmpeg", "-hide_banner", "-loglevel", "error"};
    const auto args =
        BuildEncoderCommand("ffmpeg", job, pass, PresetPaths::InDataDir(MORVEK_SOURCE_DIR "/data"))
            .Arguments();
    argv.insert(argv.end(), args.begin(), args.end());
    return argv;
}

// Joins the arguments with single spaces and no quoting. It is only for failure messages, so an
// argument that holds spaces reads ambiguously.
std::string Joined(const std::vector<std::string>& argv) {
    std::string text;
    for (const auto& a : argv) {
        text += (text.empty() ? "" : " ") + a;
    }
    return text;
}

// ProbeStreams yields one "codec,type" line per stream, for example "h264,video". A case passes
// when some line equals the expected one once trailing commas are stripped. Every line is gathered
// into "all" for the failure message.
void ExpectStreams(const std::filesystem::path& out, const Encode& e) {
    const auto streams = morvek::test::ProbeStreams(out);
    // ffprobe may add empty fields after the type ("mpeg2video,video,").
    auto has = [&](const std::string& line) {
        // The stream line is taken by value, so popping its commas leaves the probed list
        // unchanged.
        return std::any_of(streams.begin(), streams.end(), [&](std::string s) {
            while (!s.empty() && s.back() == ',') {
                s.pop_back();
            }
            return s == line;
        });
    };
    std::string all;
    for (const auto& s : streams) {
        all += s + "; ";
    }
    // An empty expected codec skips the check entirely. VideoDropped, for example, never asserts
    // that the output has no video stream.
    if (!e.videoCodec.empty()) {
        EXPECT_TRUE(has(e.videoCodec + ",video")) << "streams: " << all;
    }
    if (!e.audioCodec.empty()) {
        EXPECT_TRUE(has(e.audioCodec + ",audio")) << "streams: " << all;
    }
}

class RealEncode : public testing::TestWithParam<Encode> {};

TEST_P(RealEncode, EncoderAcceptsTheBuiltCommand) {
    const Encode& e = GetParam();
    TempDir dir;
    const std::string clip = morvek::test::MakeClip(dir / "clip.avi").string();
    const ProbeResult probe = ProbeClip(clip, dir);
    // These assertions guard the builder's inputs. The options are derived from this probe, so a
    // clip with other streams would test different option texts.
    ASSERT_EQ(probe.VideoCount, 1);
    ASSERT_EQ(probe.AudioCount, 1);
    ASSERT_EQ(probe.AudioStreams[0].SamplingRate, 44100u) << "the automatic bitrate needs it";

    EncoderSettings settings;
    e.settings(settings);
    // The extension follows the settings, so the MPG cases get their own container.
    const std::string out = (dir / ("out" + GetExt(settings, true))).string();
    // Pass 0 is a single-pass run. Running in the temp folder keeps any side files there.
    const auto argv = EncoderArgv(MakeJob(settings, probe, clip, out), 0);
    const RunResult r = RunProgram(argv, dir.str());
    ASSERT_EQ(r.exitCode, 0) << Joined(argv) << "\n" << r.output;
    ExpectStreams(out, e);
}

std::vector<Encode> AviVideoCodecs() {
    // The array is indexed by the AviCodecIndex value, so it must hold AviCodecIndex::Count
    // entries (ten) in index order. Audio is left at its default and expected as mp3.
    const char* expected[] = {"mpeg4", "msmpeg4v3", "h264",  "mpeg4",   "msmpeg4v2",
                              "wmv1",  "wmv2",      "mjpeg", "huffyuv", "mpeg4"};
    std::vector<Encode> cases;
    for (int codec = 0; codec < AviCodecIndex::Count; ++codec) {
        cases.push_back({"AviVideo" + std::to_string(codec),
                         [codec](EncoderSettings& s) { s.AVI.VideoCodec = codec; }, expected[codec],
                         "mp3"});
    }
    return cases;
}

std::vector<Encode> AudioCodecs() {
    // Nine entries, indexed by the AudioCodecIndex value. The video is pinned to Mpeg4 so only the
    // audio codec varies between cases.
    const char* expected[] = {"mp3",   "mp3",   "mp2",       "ac3", "aac",
                              "wmav1", "wmav2", "pcm_s16le", "mp3"};
    std::vector<Encode> cases;
    for (int codec = 0; codec < AudioCodecIndex::Count; ++codec) {
        cases.push_back({"Audio" + std::to_string(codec),
                         [codec](EncoderSettings& s) {
                             s.AVI.VideoCodec = AviCodecIndex::Mpeg4;
                             s.AUDIO.AudioCodec = codec;
                         },
                         "mpeg4", expected[codec]});
    }
    return cases;
}

std::vector<Encode> MpgFormats() {
    const char* video[] = {"mpeg1video", "mpeg1video", "mpeg2video",
                           "mpeg2video", "mpeg2video", "mpeg2video"};
    const char* audio[] = {"mp2", "mp2", "mp2", "mp2", "ac3", "ac3"};
    std::vector<Encode> cases;
    // The loop stops at Custom, so every index below Custom is a preset. The six-entry arrays must
    // match that count.
    for (int preset = 0; preset < MpgVideoIndex::Custom; ++preset) {
        cases.push_back({"MpgPreset" + std::to_string(preset),
                         [preset](EncoderSettings& s) {
                             s.MAIN.OutputFormat = OutputFormatKind::MPG;
                             s.MPG.VideoFormat = preset;
                         },
                         video[preset], audio[preset]});
    }
    // Custom takes its MPEG version from MPEGVersion: 0 gives mpeg1video and 1 gives mpeg2video,
    // both checked with mp2 audio.
    for (int version = 0; version < 2; ++version) {
        cases.push_back({"MpgCustomVersion" + std::to_string(version),
                         [version](EncoderSettings& s) {
                             s.MAIN.OutputFormat = OutputFormatKind::MPG;
                             s.MPG.VideoFormat = MpgVideoIndex::Custom;
                             s.MPG.MPEGVersion = version;
                         },
                         version == 0 ? "mpeg1video" : "mpeg2video", "mp2"});
    }
    return cases;
}

// The other option texts: filters, mapping, tag, typed values, volume, channels.
std::vector<Encode> AdvancedOptions() {
    return {
        {"FiltersTagAndMapping",
         [](EncoderSettings& s) {
             s.AVI.VideoCodec = AviCodecIndex::XviD;
             s.ADVANCED.Interlacing = InterlacingIndex::Deinterlace;
             // Crops 8 rows at top and bottom, then scales to the custom 640 x 480, with
             // deinterlacing and a forced tag on the same command.
             s.ADVANCED.CropTop = s.ADVANCED.CropBottom = 8;
             s.ADVANCED.Resolution = ResolutionIndex::Custom;
             s.ADVANCED.ResWidth = 640;
             s.ADVANCED.ResHeight = 480;
             s.ADVANCED.ForceVideoTag = true;
         },
         "mpeg4", "mp3"},
        {"ListSizeAndCrop",
         [](EncoderSettings& s) {
             s.AVI.VideoCodec = AviCodecIndex::Mpeg4;
             s.ADVANCED.Resolution = 3; // 176 x 144 - QCIF
             s.ADVANCED.CropLeft = 16;
         },
         "mpeg4", "mp3"},
        {"TypedValuesVolumeAndChannels",
         [](EncoderSettings& s) {
             s.AVI.VideoCodec = AviCodecIndex::WMV2;
             s.AVI.VideoBitrate = "500";
             s.AVI.VideoFPS = "29,97";
             s.AUDIO.AudioCodec = AudioCodecIndex::MP2;
             s.AUDIO.AudioBitrate = "192";
             s.AUDIO.AudioSampling = "48000";
             s.AUDIO.AudioChannels = AudioChannelsIndex::Stereo;
             s.AUDIO.Volume = 150;
             // This cuts the output to one second of the two-second clip, exercising the
             // additional-parameters text.
             s.ADVANCED.AdditionalParams = {"-t 1"};
         },
         "wmv2", "mp2"},
        {"CopiedAudioAtAnotherVolume",
         [](EncoderSettings& s) {
             // Both streams are copied, so the expected codecs are the clip's own: MPEG-4 video
             // and MP3 audio. The volume of 50 tests that a volume setting still builds an
             // accepted command alongside audio copy.
             s.AVI.VideoCodec = AviCodecIndex::Copy;
             s.AUDIO.AudioCodec = AudioCodecIndex::Copy;
             s.AUDIO.Volume = 50;
         },
         "mpeg4", "mp3"},
        {"VideoDropped", [](EncoderSettings& s) { s.AVI.DoNotCopyVideo = true; }, "", "mp3"},
        {"AudioDropped",
         [](EncoderSettings& s) {
             s.AVI.VideoCodec = AviCodecIndex::Mpeg4;
             s.AUDIO.DoNotCopyAudio = true;
         },
         "mpeg4", ""},
    };
}

// The case name becomes the gtest test name, so each name must be unique and contain only letters,
// digits or underscores.
std::string CaseName(const testing::TestParamInfo<Encode>& info) {
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(AviVideo, RealEncode, testing::ValuesIn(AviVideoCodecs()), CaseName);
INSTANTIATE_TEST_SUITE_P(Audio, RealEncode, testing::ValuesIn(AudioCodecs()), CaseName);
INSTANTIATE_TEST_SUITE_P(Mpg, RealEncode, testing::ValuesIn(MpgFormats()), CaseName);
INSTANTIATE_TEST_SUITE_P(Options, RealEncode, testing::ValuesIn(AdvancedOptions()), CaseName);

// Default settings give AVI H.264, so this is an x264 two-pass job at 400 kbit/s.
TEST(RealEncodeTwoPass, H264WithTheShippedPresetFiles) {
    TempDir dir;
    const std::string clip = morvek::test::MakeClip(dir / "clip.avi").string();
    EncoderSettings settings;
    settings.AVI.Video2Pass = true;
    settings.AVI.VideoBitrate = "400";
    EncodeJob job = MakeJob(settings, ProbeClip(clip, dir), clip, (dir / "out.avi").string());
    // MakeJob does not set twoPass, so it is set here before the passes are built.
    job.twoPass = true;
    const auto work = dir / "passes";
    // The passes run in their own folder, so the statistics file can be looked for there
    // afterwards.
    std::filesystem::create_directories(work);

    // Pass 2 reads the statistics that pass 1 wrote in the same working folder, so the order and
    // the shared folder are required.
    for (int pass = 1; pass <= 2; ++pass) {
        const auto argv = EncoderArgv(job, pass);
        const RunResult r = RunProgram(argv, work.string());
        ASSERT_EQ(r.exitCode, 0) << "pass " << pass << ": " << Joined(argv) << "\n" << r.output;
    }
    // Only the codec fields of this Encode are read; its name and settings stay empty.
    ExpectStreams(job.out, {"", {}, "h264", "mp3"});
    // The statistics land where the batch run's clean-up looks for them.
    EXPECT_TRUE(std::filesystem::exists(work / "x264_2pass.log"));
}

} // namespace
