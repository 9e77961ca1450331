#pragma once
// The enabled, visible and caption state of the encoder controls, computed from the settings
// alone. The command-line builder reads these states (several choices count only while their
// control is enabled), so they are part of what a command line means, not decoration.

#include "rendomat/settings/EncoderSettings.h"

#include <map>
#include <string>
#include <string_view>

namespace rendomat {

struct ControlState {
    bool Enabled = true;
    bool Visible = true;

    bool operator==(const ControlState&) const = default;
};

struct ControlStates {
    // Keyed by control name (cbAudioCodec, udCropTop, ...); holds every control the rules govern.
    std::map<std::string, ControlState, std::less<>> Controls;
    // Captions the rules set (lblMpgInfo).
    std::map<std::string, std::string, std::less<>> Captions;
    // The entry a list box shows where the rules decide it (cbMpegVersion): its setting, or,
    // while an MPG preset disables it, what the preset encodes, the setting left as it is.
    std::map<std::string, int, std::less<>> ShownIndexes;

    // Both throw std::out_of_range for a name the rules do not govern, so that a misspelt name
    // fails loudly instead of reading as enabled.
    bool IsEnabled(std::string_view control) const;
    bool IsVisible(std::string_view control) const;
    const std::string& Caption(std::string_view control) const;
};

// The encoder rules of `InitControls`. `mpgUserSettingsText` is the description shown for the
// custom MPG entry (key MpgUserSettings of the current language).
ControlStates InitControlStates(const EncoderSettings& settings,
                                std::string_view mpgUserSettingsText = "User settings");

} // namespace rendomat
