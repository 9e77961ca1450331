#pragma once
// The command-line preview: the parameter text for the current settings, with placeholders for
// the file names. It follows the settings only (it shows two passes whenever the two-pass box
// of the active page is checked), not the run's one-pass fallbacks.

#include "rendomat/core/BatchRun.h"
#include "rendomat/core/BatchRunCommand.h"

#include <functional>
#include <string>

namespace rendomat {

struct PreviewSettings {
    bool isMpg = false;      // the MPG page is active
    bool mpgTwoPass = false; // MPG.Video2Pass
    bool aviTwoPass = false; // AVI.Video2Pass
    int aviVideoCodec = 0;   // AVI.VideoCodec
    bool aviDrop = false;    // AVI.DoNotCopyVideo
};

// The six texts as the builder gave them, trimmed; VP, AP and ADV read "ERROR" when a typed
// value is invalid and are shown empty then.
std::string BuildPreviewText(const PreviewSettings& settings, EncodeOptions options,
                             const PresetPaths& presets);

// The preview for the current settings: `state.CurrentProbe` is emptied, then, when a row of
// the list has the focus, filled by probing `focusedPath` (followed by the usual 150 ms wait);
// the builder's texts are made from it, and its messages about invalid typed values go to
// `showMessage`. The window shows the result with the CommandLineInfo caption.
std::string BuildCommandLinePreview(const BatchRunSettings& settings,
                                    const std::string& focusedPath, ConversionState& state,
                                    const TAppParams& params, const TAppStrings& strings,
                                    const std::function<void(const std::string&)>& showMessage,
                                    BatchRunServices services = BatchRunServices::Real());

} // namespace rendomat
