/*
 * Builds the command-line preview text. BuildCommandLinePreview probes the focused file, if there
 * is one, and runs the settings and that probe through the builder to get the option texts.
 * BuildPreviewText then joins one command, or two for two passes, each with input and output
 * placeholders. The caller's probe state is overwritten on every call.
 */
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

const std::string kCrLf = "\r\n";

// The preview's own order puts the pass before the presets, and its one-pass x264 form has
// always shown two blanks before the output: an empty text keeps them.
EncoderCommand PreviewCommand(const EncodeOptions& o, int pass, bool x264,
                              const PresetPaths& presets) {
    // Each command starts with the builder's head for the placeholder input; the pass number, the
    // x264 preset and the additional parameters follow in that order.
    EncoderCommand command = EncoderCommandHead({}, CommandPart::Word("<input_file>"), o);
    if (pass > 0) {
        command.Add(CommandPart::Word("-pass"));
        command.Add(CommandPart::Word(std::to_string(pass)));
    }
    if (x264) {
        command.Add(CommandPart::Word("-fpre"));
        command.Add(CommandPart::Path(presets.ForPass(pass)));
    }
    command.Add(CommandPart::Text(OptionTextName::Additional, o.additionalParams));
    if (x264 && pass == 0)
        command.Add(CommandPart::Text({}, {}));
    command.Add(CommandPart::Word("<output_file>"));
    return command;
}

void EmptyWhenError(std::string& text) {
    // Only the exact text "ERROR" is cleared, and any other value is left as it is.
    if (text == "ERROR")
        text.clear();
}

} // namespace

std::string BuildPreviewText(const PreviewSettings& s, EncodeOptions o,
                             const PresetPaths& presets) {
    // The options are taken by value, so clearing these texts leaves the caller's copy unchanged.
    EmptyWhenError(o.videoParams);
    EmptyWhenError(o.audioParams);
    EmptyWhenError(o.advancedParams);
    // Presets are used only on the AVI page with the H.264 codec and the video not dropped; MPG,
    // another AVI codec or a dropped video gives no -fpre.
    const bool x264 = !s.isMpg && s.aviVideoCodec == AviCodecIndex::H264 && !s.aviDrop;
    // With the active page's two-pass box checked, the pass 1 and pass 2 commands are joined by
    // two CRLFs, which leaves one blank line between them.
    if (!(s.isMpg ? s.mpgTwoPass : s.aviTwoPass))
        return PreviewCommand(o, 0, x264, presets).ShownText();
    return PreviewCommand(o, 1, x264, presets).ShownText() + kCrLf + kCrLf +
           PreviewCommand(o, 2, x264, presets).ShownText();
}

std::string BuildCommandLinePreview(const BatchRunSettings& settings,
                                    const std::string& focusedPath, ConversionState& state,
                                    const TAppParams& params, const TAppStrings& strings,
                                    const std::function<void(const std::string&)>& showMessage,
                                    BatchRunServices services) {
    const EncoderSettings& enc = settings.Encoder;
    // The probe is reset first, so that with no focused row the builder sees an empty probe rather
    // than the previous one.
    state.CurrentProbe = ProbeResult{};
    if (!focusedPath.empty()) {
        state.CurrentProbe = services.ProbeMediaFile(focusedPath, GetFFmpegPath(params));
        std::this_thread::sleep_for(std::chrono::milliseconds(BatchRun::kFileWaitMs));
    }
    const ControlStates controls = InitControlStates(enc, strings.Main.MpgUserSettings);
    // The built-in resolutions are used only when the settings have no entries of their own.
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
        // Only error results are reported, and only when a callback was given; the trimmed text is
        // returned in either case.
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
