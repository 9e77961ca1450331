/*
 * Derives the enabled, visible, caption and shown-index state of the encoder controls from one
 * EncoderSettings value. InitControlStates fills a fresh ControlStates by running a fixed chain of
 * rule functions. Each rule writes through a Rules helper into the Controls map. A control gets an
 * entry the first time any rule names it, starting enabled and visible, and the last write to a
 * flag wins, so later rules narrow what earlier group-wide writes enabled.
 */
#include "rendomat/core/ControlStates.h"

#include "rendomat/core/EncoderSettingsLists.h"

#include <initializer_list>
#include <stdexcept>

namespace rendomat {

namespace {

using Names = std::initializer_list<const char*>;

// These are the MPG settings a preset fixes: they are enabled only for the custom entry, and they
// are disabled whenever MPG DoNotCopyVideo is set.
const Names kMpgSettingControls = {"lblMpgVideoBitrate", "lblMpgVideoKbps", "cbMpgVideoBitrate",
                                   "lblMpgVideoFPS",     "cbMpgVideoFPS",   "lblMpegVersion",
                                   "cbMpegVersion"};
// These stay usable under a preset; only DoNotCopyVideo disables them.
const Names kMpgAlwaysControls = {"chMpgVideo2Pass", "lblMpgVideo", "cbMpgVideo", "lblMpgInfo"};
const Names kAviControls = {"cbAviVideoCodec",    "cbAviVideoBitrate", "cbAviVideoFPS",
                            "chAviVideo2Pass",    "cbAviVideoThreads", "lblAviVideoCodec",
                            "lblAviVideoBitrate", "lblAviVideoKbps",   "lblAviVideoFPS",
                            "lblAviVideoThreads"};
const Names kAudioControls = {"cbAudioCodec",     "cbAudioBitrate",   "cbAudioSampling",
                              "cbAudioChannels",  "lblAudioCodec",    "lblAudioBitrate",
                              "lblAudioKbps",     "lblAudioSampling", "lblAudioHz",
                              "lblAudioChannels", "tbAudioVolume",    "lblAudioVolumeInfo",
                              "lblAudioVolume",   "cbAudioTrackNo",   "gbAudioTrackNo"};
const Names kCropControls = {"udCropTop", "udCropBottom", "udCropLeft", "udCropRight",
                             "edCropTop", "edCropBottom", "edCropLeft", "edCropRight"};
const Names kSizeControls = {"udResWidth", "edResWidth", "udResHeight", "edResHeight", "lblResX"};

class Rules {
public:
    // Holds a reference, so it must not outlive the ControlStates it writes to. Every write goes
    // through map operator[], which inserts a default entry for a new name; naming a control here
    // is what makes it governed, so the lookups do not throw for it.
    explicit Rules(ControlStates& states) : states_(states) {}

    void Enable(Names names, bool enabled) {
        for (const char* name : names) {
            states_.Controls[name].Enabled = enabled;
        }
    }
    void Enable(const char* name, bool enabled) { states_.Controls[name].Enabled = enabled; }
    void Show(const char* name, bool visible) { states_.Controls[name].Visible = visible; }

private:
    ControlStates& states_;
};

// Under a preset the MPEG version list shows what the preset encodes (a PAL VCD preset shows
// MPEG-1), while s.MPG.MPEGVersion itself is left unchanged. The DoNotCopyVideo check comes after
// both group writes so that it overrides them.
void MpgRules(const EncoderSettings& s, Rules& rules, ControlStates& states) {
    const bool preset = IsMpgPreset(s);
    states.ShownIndexes["cbMpegVersion"] =
        preset ? MpgPresetMpegVersion(s.MPG.VideoFormat) : s.MPG.MPEGVersion;
    rules.Enable(kMpgSettingControls, !preset);
    rules.Enable(kMpgAlwaysControls, true);
    if (s.MPG.DoNotCopyVideo) {
        rules.Enable(kMpgSettingControls, false);
        rules.Enable(kMpgAlwaysControls, false);
    }
}

void AviRules(const EncoderSettings& s, Rules& rules) {
    rules.Enable(kAviControls, !s.AVI.DoNotCopyVideo);
    // For every codec but H.264, the thread controls are hidden, not disabled; their Enabled flag
    // still follows the group write above.
    const bool threads = s.AVI.VideoCodec == AviCodecIndex::H264;
    rules.Show("lblAviVideoThreads", threads);
    rules.Show("cbAviVideoThreads", threads);
}

void AudioRules(const EncoderSettings& s, Rules& rules) {
    bool audio = !s.AUDIO.DoNotCopyAudio;
    // Written true first so that the checkbox has an entry in both branches.
    rules.Enable("chAudioDontCopy", true);
    if (IsMpg(s) && IsMpgPreset(s)) {
        // The preset chooses the audio.
        rules.Enable("chAudioDontCopy", false);
        audio = false;
    }
    rules.Enable(kAudioControls, audio);
    // The codec checks come after the group write, so they win over it. When the group is already
    // off they change nothing.
    if (s.AUDIO.AudioCodec == AudioCodecIndex::PCM) {
        rules.Enable("cbAudioBitrate", false);
    }
    if (s.AUDIO.AudioCodec == AudioCodecIndex::Copy) {
        rules.Enable({"cbAudioBitrate", "cbAudioSampling", "cbAudioChannels"}, false);
    }
}

// Must run after AviRules, whose group write would otherwise re-enable these fields. HuffYUV
// disables the bitrate; Copy disables both the bitrate and the frame rate.
void VideoCodecRules(const EncoderSettings& s, Rules& rules) {
    if (s.AVI.VideoCodec == AviCodecIndex::HuffYUV) {
        rules.Enable("cbAviVideoBitrate", false);
    }
    if (s.AVI.VideoCodec == AviCodecIndex::Copy) {
        rules.Enable({"cbAviVideoBitrate", "cbAviVideoFPS"}, false);
    }
}

void VideoTagRules(const EncoderSettings& s, Rules& rules) {
    bool tag = !IsVideoDropped(s);
    if (IsMpg(s) && IsMpgPreset(s)) {
        tag = false;
    }
    rules.Enable({"chVideoFourcc", "lblVideoFourcc"}, tag);
    rules.Enable("cbVideoTag", tag && s.ADVANCED.ForceVideoTag);
}

// For AVI, the width and height fields need both re-encoded video and the Custom resolution. For
// example, codec Copy with Custom gives resize false, which disables them.
void SizeAndCropRules(const EncoderSettings& s, Rules& rules) {
    const bool custom = s.ADVANCED.Resolution == ResolutionIndex::Custom;
    if (IsMpg(s)) {
        const bool resize = !IsMpgPreset(s) && !s.MPG.DoNotCopyVideo;
        rules.Enable("cbResolution", resize);
        rules.Enable(kCropControls, resize);
        rules.Enable(kSizeControls, !IsMpgPreset(s) && custom);
    } else {
        const bool resize = s.AVI.VideoCodec != AviCodecIndex::Copy && !s.AVI.DoNotCopyVideo;
        rules.Enable("cbResolution", resize);
        rules.Enable(kCropControls, resize);
        rules.Enable(kSizeControls, resize && custom);
    }
}

// Deinterlacing follows the video stream, not the audio controls: the filter can only apply
// to video that is re-encoded. It is enabled unless the video is dropped on the active page or
// copied unchanged (AVI codec Copy, where ffmpeg refuses any filter). The MPG presets keep it,
// since the filter runs before the preset's own scaling.
void DeinterlaceRule(const EncoderSettings& s, Rules& rules) {
    const bool copied = !IsMpg(s) && s.AVI.VideoCodec == AviCodecIndex::Copy;
    rules.Enable("cbInterlacing", !IsVideoDropped(s) && !copied);
}

} // namespace

// The transparent std::less<> comparator lets find take the string_view directly, without building
// a std::string.
bool ControlStates::IsEnabled(std::string_view control) const {
    const auto it = Controls.find(control);
    if (it == Controls.end()) {
        throw std::out_of_range("no rule for control " + std::string(control));
    }
    return it->second.Enabled;
}

bool ControlStates::IsVisible(std::string_view control) const {
    const auto it = Controls.find(control);
    if (it == Controls.end()) {
        throw std::out_of_range("no rule for control " + std::string(control));
    }
    return it->second.Visible;
}

// Only lblMpgInfo ever gets a caption, so every other name throws.
const std::string& ControlStates::Caption(std::string_view control) const {
    const auto it = Captions.find(control);
    if (it == Captions.end()) {
        throw std::out_of_range("no caption rule for control " + std::string(control));
    }
    return it->second;
}

// Of the list texts, only MpgUserSettings is filled, and it is all MpgVideoDescription reads. The
// caption is that text for the custom MPG entry and empty for an index outside 0 to 6.
ControlStates InitControlStates(const EncoderSettings& settings,
                                std::string_view mpgUserSettingsText) {
    ControlStates states;
    EncoderListTexts texts;
    texts.MpgUserSettings = std::string(mpgUserSettingsText);
    states.Captions["lblMpgInfo"] = MpgVideoDescription(settings.MPG.VideoFormat, texts);

    // The call order is part of the result, because each rule may override flags an earlier one
    // set. For example, VideoCodecRules disables the bitrate after AviRules has enabled the whole
    // AVI group.
    Rules rules(states);
    MpgRules(settings, rules, states);
    AviRules(settings, rules);
    AudioRules(settings, rules);
    VideoCodecRules(settings, rules);
    VideoTagRules(settings, rules);
    SizeAndCropRules(settings, rules);
    DeinterlaceRule(settings, rules);
    return states;
}

} // namespace rendomat
