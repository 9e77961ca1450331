#include "rendomat/core/Builder.h"

#include "common/RB_Strings.h"
#include "rendomat/core/BuilderText.h"
#include "rendomat/media/Procs.h"

namespace rendomat {

namespace {

// Source bits per pixel above these limits are not worth keeping in the automatic bitrate.
constexpr double kAviMaxBitsPerPixel = 0.3;
constexpr double kMpgMaxBitsPerPixel = 0.5;

const ProbeVideoStream& FirstVideo(const ProbeResult& probe) {
    return probe.VideoStreams[0];
}

int RaiseToEven(int value) {
    return value % 2 != 0 ? value + 1 : value;
}

// The text of the selected resolution list entry; nullptr for Auto, Custom or an index that
// points at no entry (a damaged profile), which choose no list size.
const std::string* SelectedResolutionEntry(const BuilderInputs& in) {
    const int index = in.Settings.ADVANCED.Resolution - ResolutionIndex::FirstListEntry;
    if (index < 0 || index >= static_cast<int>(in.ResolutionEntries.size())) {
        return nullptr;
    }
    return &in.ResolutionEntries[static_cast<std::size_t>(index)];
}

// The output size the automatic bitrate is computed for.
VideoSize OutputSize(const BuilderInputs& in) {
    const auto& video = FirstVideo(in.Probe);
    VideoSize size{RaiseToEven(video.Width), RaiseToEven(video.Height)};
    const auto& advanced = in.Settings.ADVANCED;
    if (advanced.Resolution == ResolutionIndex::Custom) {
        size = {advanced.ResWidth, advanced.ResHeight};
    } else if (const std::string* entry = SelectedResolutionEntry(in)) {
        size = ParseResolutionChoice(*entry, in.Probe);
    }
    return size;
}

// Appends " -b:v <bitrate>k"; false (with the message) when the typed bitrate is not a number.
bool AppendVideoBitrate(const BuilderInputs& in, const std::string& typed, double maxBitsPerPixel,
                        std::string& params, BuilderResult& error) {
    const std::string bitrate = morvek::Trim(typed);
    std::string value;
    if (!IsAutoText(bitrate, in.AutoText)) {
        if (!detail::IsIntegerText(bitrate)) {
            error = {std::string(BuilderErrorText),
                     BuilderMessage{"VideoBitrateMustBeInteger", typed}};
            return false;
        }
        value = std::string(bitrate);
    } else if (in.Settings.ADVANCED.Resolution > ResolutionIndex::Auto) {
        const auto& video = FirstVideo(in.Probe);
        const VideoSize size = OutputSize(in);
        value = std::to_string(TargetVideoBitrate(size.Width, size.Height, video.Bitrate, video.Fps,
                                                  video.BitsPerPixel, maxBitsPerPixel));
    } else {
        value = std::to_string(AutoVideoBitrate(in.Probe, maxBitsPerPixel));
    }
    params += " -b:v " + value + "k";
    return true;
}

// Appends " -r <fps>" for a typed frame rate; false (with the message) when it is not a number.
bool AppendTypedFps(const std::string& typed, std::string& params, BuilderResult& error) {
    const std::string fps = morvek::Trim(typed);
    if (!detail::IsDecimalText(fps)) {
        error = {std::string(BuilderErrorText), BuilderMessage{"FPSMustBeFloat", typed}};
        return false;
    }
    params += " -r " + detail::ReplaceCommas(std::string(fps));
    return true;
}

bool AviVideoParams(const BuilderInputs& in, std::string& params, BuilderResult& error) {
    const auto& avi = in.Settings.AVI;
    const auto& advanced = in.Settings.ADVANCED;
    const auto& video = FirstVideo(in.Probe);
    if (avi.VideoCodec == AviCodecIndex::H264) {
        const std::string typed = morvek::Trim(avi.EncoderThreads);
        const std::string threads = detail::IsIntegerText(typed) ? std::string(typed) : "0";
        params += " -threads " + threads;
    }
    if (avi.VideoCodec == AviCodecIndex::XviD && video.DisplayAspect > 0) {
        params += " -aspect " + CroppedAspectText(in.Probe, advanced.CropTop, advanced.CropBottom,
                                                  advanced.CropLeft, advanced.CropRight,
                                                  in.Controls.IsEnabled("udCropTop"));
    }
    if (avi.VideoCodec >= AviCodecIndex::XviD && avi.VideoCodec <= AviCodecIndex::MotionJpeg) {
        if (!AppendVideoBitrate(in, avi.VideoBitrate, kAviMaxBitsPerPixel, params, error)) {
            return false;
        }
    }
    if (!IsAutoText(avi.VideoFPS, in.AutoText)) {
        return AppendTypedFps(avi.VideoFPS, params, error);
    }
    // A file that was not probed (missing, a pipe) has no known rate; "-r 0.000" would make the
    // encoder fail on it, while leaving the option out keeps the input's own rate.
    const std::string rate = detail::FormatFixed(video.Fps, 3);
    if (avi.VideoCodec != AviCodecIndex::Copy && video.Fps > 0 && rate != "0.000") {
        params += " -r " + rate;
    }
    return true;
}

bool MpgCustomVideoParams(const BuilderInputs& in, std::string& params, BuilderResult& error) {
    const auto& mpg = in.Settings.MPG;
    if (!AppendVideoBitrate(in, mpg.VideoBitrate, kMpgMaxBitsPerPixel, params, error)) {
        return false;
    }
    if (!IsAutoText(mpg.VideoFPS, in.AutoText)) {
        return AppendTypedFps(mpg.VideoFPS, params, error);
    }
    return true;
}

// An odd source size is raised to even when the size is kept: most encoders need even sizes.
void AppendEvenSize(const BuilderInputs& in, std::string& params) {
    const auto& video = FirstVideo(in.Probe);
    if (in.Settings.ADVANCED.Resolution != ResolutionIndex::Auto) {
        return;
    }
    if (video.Width % 2 != 0 || video.Height % 2 != 0) {
        params += " -s " + std::to_string(RaiseToEven(video.Width)) + "x" +
                  std::to_string(RaiseToEven(video.Height));
    }
}

} // namespace

std::string AviVideoEncoderName(int codec) {
    static const char* const names[] = {"libxvid", "msmpeg4", "libx264", "mpeg4",   "msmpeg4v2",
                                        "wmv1",    "wmv2",    "mjpeg",   "huffyuv", "copy"};
    return codec >= 0 && codec < AviCodecIndex::Count ? names[codec] : "libxvid";
}

std::string MpgTargetName(int preset) {
    static const char* const names[] = {"pal-vcd",   "ntsc-vcd", "pal-svcd",
                                        "ntsc-svcd", "pal-dvd",  "ntsc-dvd"};
    return preset >= 0 && preset < MpgVideoIndex::Custom ? names[preset] : "";
}

std::string GetVideoCodecStr(const EncoderSettings& settings) {
    if (!IsMpg(settings)) {
        if (settings.AVI.DoNotCopyVideo) {
            return "-vn";
        }
        return "-c:v " + AviVideoEncoderName(settings.AVI.VideoCodec);
    }
    const auto& mpg = settings.MPG;
    if (mpg.DoNotCopyVideo) {
        return "-vn";
    }
    if (IsMpgPreset(settings)) {
        const std::string target = MpgTargetName(mpg.VideoFormat);
        return target.empty() ? std::string() : "-target " + target;
    }
    switch (mpg.MPEGVersion) {
    case MpegVersionIndex::Mpeg1:
        return "-c:v mpeg1video";
    case MpegVersionIndex::Mpeg2:
        return "-c:v mpeg2video";
    default:
        return {};
    }
}

BuilderResult GetVideoParamsStr(const BuilderInputs& in) {
    const EncoderSettings& s = in.Settings;
    BuilderResult result;
    if (IsVideoDropped(s) || (IsMpg(s) && IsMpgPreset(s))) {
        return result;
    }
    std::string params;
    const bool ok =
        IsMpg(s) ? MpgCustomVideoParams(in, params, result) : AviVideoParams(in, params, result);
    if (!ok) {
        return result;
    }
    AppendEvenSize(in, params);
    result.Text = detail::RemoveDoubleQuotes(params);
    return result;
}

std::string GetExt(const EncoderSettings& settings, bool withDot) {
    const std::string ext = IsMpg(settings) ? "mpg" : "avi";
    return withDot ? "." + ext : ext;
}

} // namespace rendomat
