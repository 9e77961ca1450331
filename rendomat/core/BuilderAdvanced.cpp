/*
 * Builds the ADV option text: video filters, output size, forced video tag and audio stream
 * mapping. Each piece is taken from the settings only when ControlStates enables its control. The
 * private helpers each return one piece or nothing, and GetAdvancedParamsStr joins them, folding
 * the size into a scale filter when a crop filter is present. GetMapParams, GetAdditionalParamsStr
 * and BuilderMessageText are the remaining public pieces.
 */
#include "rendomat/core/Builder.h"

#include "common/RB_Strings.h"
#include "rendomat/localization/AppStrings.h"
#include "rendomat/media/Procs.h"

#include "common/RB_Strings.h"

namespace rendomat {

namespace {

// "-s WxH" for the chosen size; empty for Auto or when the resolution choice is disabled.
std::string SizeOption(const BuilderInputs& in) {
    if (!in.Controls.IsEnabled("cbResolution")) {
        return {};
    }
    const auto& advanced = in.Settings.ADVANCED;
    if (advanced.Resolution == ResolutionIndex::Custom) {
        return "-s " + std::to_string(advanced.ResWidth) + "x" + std::to_string(advanced.ResHeight);
    }
    // Auto falls below zero here, and an index past the entries also gives no size.
    const int entry = advanced.Resolution - ResolutionIndex::FirstListEntry;
    if (entry < 0 || entry >= static_cast<int>(in.ResolutionEntries.size())) {
        return {};
    }
    const VideoSize size =
        ParseResolutionChoice(in.ResolutionEntries[static_cast<std::size_t>(entry)], in.Probe);
    return "-s " + std::to_string(size.Width) + "x" + std::to_string(size.Height);
}

std::string CropFilter(const BuilderInputs& in) {
    const auto& a = in.Settings.ADVANCED;
    if (!in.Controls.IsEnabled("udCropTop") ||
        a.CropTop + a.CropBottom + a.CropLeft + a.CropRight <= 0) {
        return {};
    }
    // The first video stream is read without a check, so the probe must hold one when cropping is
    // enabled and a crop is set.
    const auto& video = in.Probe.VideoStreams[0];
    return "crop=" + std::to_string(video.Width - a.CropLeft - a.CropRight) + ":" +
           std::to_string(video.Height - a.CropTop - a.CropBottom) + ":" +
           std::to_string(a.CropLeft) + ":" + std::to_string(a.CropTop);
}

std::string TagOption(const BuilderInputs& in) {
    const auto& a = in.Settings.ADVANCED;
    if (!in.Controls.IsEnabled("chVideoFourcc") || !a.ForceVideoTag || a.VideoTag.empty()) {
        return {};
    }
    return "-vtag " + a.VideoTag;
}

bool Deinterlace(const BuilderInputs& in) {
    if (!in.Controls.IsEnabled("cbInterlacing")) {
        return false;
    }
    switch (in.Settings.ADVANCED.Interlacing) {
    case InterlacingIndex::Deinterlace:
        return true;
    case InterlacingIndex::Auto:
        // Auto deinterlaces only when the probe's scan type, trimmed and lower-cased, reads
        // "interlaced".
        return morvek::LowerCase(morvek::Trim(in.Probe.VideoStreams[0].ScanType.view())) ==
               "interlaced";
    default:
        return false;
    }
}

} // namespace

std::string GetAdvancedParamsStr(const BuilderInputs& in) {
    const std::string size = SizeOption(in);
    const std::string crop = CropFilter(in);
    const std::string tag = TagOption(in);
    const std::string map = (in.Controls.IsEnabled("cbAudioTrackNo") && in.AudioTrackIndex > 0)
                                ? GetMapParams(in)
                                : std::string();

    // yadif is placed first, so deinterlacing runs before crop and scale.
    std::string filters = Deinterlace(in) ? "yadif" : "";
    std::string rest;
    if (!crop.empty()) {
        filters += "," + crop;
        if (!size.empty()) {
            // With a crop the size moves into the filter chain as a scale after the crop, e.g. "-s
            // 640x480" becomes ",scale=640:480".
            std::string scale = size.substr(3); // "-s WxH" -> "W:H"
            scale.replace(scale.find('x'), 1, ":");
            filters += ",scale=" + scale;
        }
    } else if (!size.empty()) {
        rest = " " + size;
    }
    // Without yadif the chain starts with the comma added before crop, which is dropped here.
    if (filters.starts_with(",")) {
        filters.erase(0, 1);
    }
    if (!tag.empty()) {
        rest += " " + tag;
    }
    if (!filters.empty()) {
        // The -vf option goes in front of the size and tag already collected; the mapping is
        // appended after it.
        rest = "-vf " + filters + " " + rest;
    }
    if (!map.empty()) {
        rest += " " + map;
    }
    return rest;
}

std::string GetMapParams(const BuilderInputs& in) {
    const int track = in.AudioTrackIndex;
    const ProbeResult& probe = in.Probe;
    if (track <= 0 || track > static_cast<int>(probe.AudioStreams.size())) {
        return {};
    }
    std::string video;
    // With an explicit -map the encoder takes only mapped streams, so the first video stream is
    // mapped as well unless the video is dropped or absent.
    if (!IsVideoDropped(in.Settings) && probe.VideoCount > 0) {
        video = "-map 0:" + std::to_string(probe.VideoStreams[0].StreamNo) + " ";
    }
    // Both the stream list and the reported audio count must reach the chosen track; track 2 with
    // an AudioCount of 1 yields nothing.
    if (probe.AudioCount < track) {
        return {}; // no mapping at all, the video part included
    }
    // Track k maps the StreamNo of the k-th audio stream, e.g. track 2 with stream number 3 gives
    // "-map 0:<video> -map 0:3".
    return video + "-map 0:" +
           std::to_string(probe.AudioStreams[static_cast<std::size_t>(track - 1)].StreamNo);
}

std::string GetAdditionalParamsStr(const EncoderSettings& settings) {
    std::string params;
    for (const std::string& line : settings.ADVANCED.AdditionalParams) {
        // Each line gets a leading blank, so no lines give an empty text.
        params += " " + line;
    }
    return params;
}

std::string BuilderMessageText(const BuilderMessage& message, const TAppStrings& strings) {
    // The key is looked up in section MAIN, and the value as typed fills the message's
    // placeholder.
    return morvek::FmtMsg(strings.Text(SectionMain, message.Key), message.Value);
}

} // namespace rendomat
