#include "rendomat/core/Preview.h"

#include "common/RB_Strings.h"
#include "rendomat/core/Builder.h"
#include "rendomat/core/ControlStates.h"
#include "rendomat/localization/AppStrings.h"
#include "rendomat/settings/AppParams.h"

#include <chrono>
#include <thread>

namespace rendomat {
namespace {

const std::string kDq = "\"";
const std::string kCrLf = "\r\n";

std::string Head(const EncodeOptions& o) {
    return "-y -i <input_file> " + o.videoCodec + " " + o.videoParams + " " + o.audioCodec + " " +
           o.audioParams + " " + o.advancedParams;
}

std::string PassLine(const EncodeOptions& o, int n) {
    return Head(o) + " -pass " + std::to_string(n) + " " + o.additionalParams + " <output_file>";
}

std::string X264PassLine(const EncodeOptions& o, int n, const PresetPaths& presets) {
    return Head(o) + " -pass " + std::to_string(n) + " -fpre " + kDq + presets.ForPass(n) + kDq +
           " " + o.additionalParams + " <output_file>";
}

std::string OnePassLine(const EncodeOptions& o) {
    return Head(o) + " " + o.additionalParams + " <output_file>";
}

void EmptyWhenError(std::string& text) {
    if (text == "ERROR")
        text.clear();
}

} // namespace

std::string CollapseTripleSpaces(const std::string& text) {
    std::string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        if (text.compare(i, 3, "   ") == 0) {
            result += ' ';
            i += 3;
        } else {
            result += text[i++];
        }
    }
    return result;
}

std::string BuildPreviewText(const PreviewSettings& s, EncodeOptions o,
                             const PresetPaths& presets) {
    EmptyWhenError(o.videoParams);
    EmptyWhenError(o.audioParams);
    EmptyWhenError(o.advancedParams);
    const bool x264 = s.aviVideoCodec == AviCodecIndex::H264 && !s.aviDrop;
    std::string text;
    if (s.isMpg ? s.mpgTwoPass : s.aviTwoPass) {
        if (!s.isMpg && x264)
            text = X264PassLine(o, 1, presets) + kCrLf + kCrLf + X264PassLine(o, 2, presets);
        else
            text = PassLine(o, 1) + kCrLf + kCrLf + PassLine(o, 2);
    } else if (!s.isMpg && x264) {
        // Two blanks before the placeholder, unlike the other forms.
        text = Head(o) + " -fpre " + kDq + presets.onePass + kDq + " " + o.additionalParams +
               "  <output_file>";
    } else {
        text = OnePassLine(o);
    }
    return CollapseTripleSpaces(text);
}

std::string BuildCommandLinePreview(const BatchRunSettings& settings,
                                    const std::string& focusedPath, ConversionState& state,
                                    const TAppParams& params, const TAppStrings& strings,
                                    const std::function<void(const std::string&)>& showMessage,
                                    BatchRunServices services) {
    const EncoderSettings& enc = settings.Encoder;
    state.CurrentProbe = ProbeResult{};
    if (!focusedPath.empty()) {
        state.CurrentProbe = services.ProbeMediaFile(focusedPath, GetFFmpegPath(params));
        std::this_thread::sleep_for(std::chrono::milliseconds(BatchRun::kFileWaitMs));
    }
    const ControlStates controls = InitControlStates(enc, strings.Main.MpgUserSettings);
    const std::vector<std::string> builtIn(BuiltInResolutions().begin(),
                                           BuiltInResolutions().end());
    BuilderInputs inputs{enc,
                         controls,
                         state.CurrentProbe,
                         settings.AudioTrackIndex,
                         params.UseInternalAACEncoder,
                         strings.Main.Auto,
                         settings.ResolutionEntries.empty() ? builtIn : settings.ResolutionEntries};
    auto text = [&](const BuilderResult& r) {
        if (r.IsError() && showMessage)
            showMessage(BuilderMessageText(*r.Message, strings));
        return morvek::Trim(r.Text);
    };
    EncodeOptions o;
    o.videoCodec = morvek::Trim(GetVideoCodecStr(enc));
    o.videoParams = text(GetVideoParamsStr(inputs));
    o.audioCodec = morvek::Trim(GetAudioCodecStr(inputs));
    o.audioParams = text(GetAudioParamsStr(inputs));
    o.advancedParams = morvek::Trim(GetAdvancedParamsStr(inputs));
    o.additionalParams = morvek::Trim(GetAdditionalParamsStr(enc));
    PreviewSettings s;
    s.isMpg = IsMpg(enc);
    s.mpgTwoPass = enc.MPG.Video2Pass;
    s.aviTwoPass = enc.AVI.Video2Pass;
    s.aviVideoCodec = enc.AVI.VideoCodec;
    s.aviDrop = enc.AVI.DoNotCopyVideo;
    return BuildPreviewText(s, o, PresetPaths::InDataDir(params.DataDir));
}

} // namespace rendomat
