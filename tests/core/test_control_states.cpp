// The enabling rules of the encoder controls, as a table: settings in, control states out.

#include "rendomat/core/ControlStates.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

using namespace rendomat;

namespace {

// One table row. The name labels failures, and change is applied to default settings. The map
// gives the expected IsEnabled result for each named control; controls not listed are not checked.
struct RuleCase {
    const char* name;
    std::function<void(EncoderSettings&)> change;
    std::map<std::string, bool> enabled;
};

// Switches the output to MPG and picks a preset index. Custom is the index that unlocks the MPG
// page's own controls.
void MpgPage(EncoderSettings& s, int format) {
    s.MAIN.OutputFormat = OutputFormatKind::MPG;
    s.MPG.VideoFormat = format;
}

// Each case starts from fresh default settings, so a row states only its change and the controls
// it is about.
const RuleCase kCases[] = {
    {"defaults: AVI H.264, size controls wait for Custom",
     [](EncoderSettings&) {},
     {{"cbAviVideoCodec", true},
      {"cbAviVideoBitrate", true},
      {"cbAviVideoThreads", true},
      {"cbResolution", true},
      {"udCropTop", true},
      {"edCropRight", true},
      {"udResWidth", false},
      {"lblResX", false},
      {"chVideoFourcc", true},
      {"cbVideoTag", false},
      {"chAudioDontCopy", true},
      {"cbAudioCodec", true},
      {"cbAudioTrackNo", true},
      {"cbInterlacing", true},
      {"cbMpgVideo", true},
      {"cbMpgVideoBitrate", false},
      {"cbMpegVersion", false}}},
    {"AVI custom size enables width and height",
     [](EncoderSettings& s) { s.ADVANCED.Resolution = ResolutionIndex::Custom; },
     {{"udResWidth", true}, {"edResHeight", true}, {"lblResX", true}}},
    {"AVI copy: no bitrate, FPS, size, crop or deinterlacing; tag still offered",
     [](EncoderSettings& s) {
         s.AVI.VideoCodec = AviCodecIndex::Copy;
         // Custom size is chosen to show that copy wins over it: edResWidth stays off.
         s.ADVANCED.Resolution = ResolutionIndex::Custom;
     },
     {{"cbAviVideoBitrate", false},
      {"cbAviVideoFPS", false},
      {"cbAviVideoCodec", true},
      {"cbResolution", false},
      {"udCropLeft", false},
      {"edResWidth", false},
      {"chVideoFourcc", true},
      {"cbInterlacing", false}}},
    {"AVI HuffYUV: no bitrate",
     [](EncoderSettings& s) { s.AVI.VideoCodec = AviCodecIndex::HuffYUV; },
     {{"cbAviVideoBitrate", false}, {"cbAviVideoFPS", true}, {"cbResolution", true}}},
    {"AVI video dropped: every video control off, audio untouched",
     [](EncoderSettings& s) {
         s.AVI.DoNotCopyVideo = true;
         // The tag is forced to show that dropping the video turns cbVideoTag off even then.
         s.ADVANCED.ForceVideoTag = true;
     },
     {{"cbAviVideoCodec", false},
      {"lblAviVideoThreads", false},
      {"chAviVideo2Pass", false},
      {"cbResolution", false},
      {"udCropBottom", false},
      {"chVideoFourcc", false},
      {"lblVideoFourcc", false},
      {"cbVideoTag", false},
      {"cbInterlacing", false},
      {"cbAudioCodec", true}}},
    {"forced tag enables the tag box",
     [](EncoderSettings& s) { s.ADVANCED.ForceVideoTag = true; },
     {{"cbVideoTag", true}}},
    {"audio dropped: audio controls off, the check box and deinterlacing stay",
     [](EncoderSettings& s) { s.AUDIO.DoNotCopyAudio = true; },
     {{"chAudioDontCopy", true},
      {"cbAudioCodec", false},
      {"cbAudioBitrate", false},
      {"tbAudioVolume", false},
      {"lblAudioHz", false},
      {"gbAudioTrackNo", false},
      {"cbInterlacing", true}}},
    {"PCM has no bitrate",
     [](EncoderSettings& s) { s.AUDIO.AudioCodec = AudioCodecIndex::PCM; },
     {{"cbAudioBitrate", false}, {"cbAudioSampling", true}, {"lblAudioBitrate", true}}},
    {"audio copy: no bitrate, sampling or channels",
     [](EncoderSettings& s) { s.AUDIO.AudioCodec = AudioCodecIndex::Copy; },
     {{"cbAudioBitrate", false},
      {"cbAudioSampling", false},
      {"cbAudioChannels", false},
      {"cbAudioCodec", true},
      {"tbAudioVolume", true}}},
    {"MPG preset: the preset owns audio, size, crop and tag",
     [](EncoderSettings& s) {
         MpgPage(s, MpgVideoIndex::PalDvd);
         // Custom size is chosen to show that the preset wins over it: udResWidth stays off.
         s.ADVANCED.Resolution = ResolutionIndex::Custom;
     },
     {{"chAudioDontCopy", false},
      {"cbAudioCodec", false},
      {"cbAudioTrackNo", false},
      {"gbAudioTrackNo", false},
      {"cbResolution", false},
      {"udCropTop", false},
      {"udResWidth", false},
      {"chVideoFourcc", false},
      {"cbMpgVideoBitrate", false},
      {"lblMpegVersion", false},
      {"cbMpgVideo", true},
      {"lblMpgInfo", true},
      {"chMpgVideo2Pass", true},
      {"cbInterlacing", true},
      {"cbAviVideoCodec", true}}},
    {"MPG custom gives everything back",
     [](EncoderSettings& s) {
         MpgPage(s, MpgVideoIndex::Custom);
         s.ADVANCED.Resolution = ResolutionIndex::Custom;
     },
     {{"chAudioDontCopy", true},
      {"cbAudioCodec", true},
      {"cbAudioTrackNo", true},
      {"cbResolution", true},
      {"udCropTop", true},
      {"udResWidth", true},
      {"chVideoFourcc", true},
      {"cbMpgVideoBitrate", true},
      {"cbMpgVideoFPS", true},
      {"cbMpegVersion", true},
      {"cbInterlacing", true}}},
    {"MPG custom with the video dropped",
     [](EncoderSettings& s) {
         MpgPage(s, MpgVideoIndex::Custom);
         // This is the MPG page's own drop flag, not the AVI one, which the last row shows has no
         // effect here.
         s.MPG.DoNotCopyVideo = true;
         s.ADVANCED.Resolution = ResolutionIndex::Custom;
     },
     {{"cbMpgVideo", false},
      {"lblMpgInfo", false},
      {"cbMpgVideoBitrate", false},
      {"chMpgVideo2Pass", false},
      {"cbResolution", false},
      {"udCropRight", false},
      // the size controls follow only the preset and the Custom choice on this page
      {"edResWidth", true},
      {"chVideoFourcc", false},
      {"cbInterlacing", false},
      {"cbAudioCodec", true}}},
    {"the AVI page's drop does not matter on the MPG page",
     [](EncoderSettings& s) {
         MpgPage(s, MpgVideoIndex::Custom);
         s.AVI.DoNotCopyVideo = true;
         // The AVI page's drop and copy would turn cbResolution, the fourcc and interlacing off on
         // the AVI page; here they stay on, while cbAviVideoCodec is off.
         s.AVI.VideoCodec = AviCodecIndex::Copy;
     },
     {{"cbResolution", true},
      {"chVideoFourcc", true},
      {"cbInterlacing", true},
      {"cbAviVideoCodec", false}}},
};

} // namespace

// EXPECT is used rather than ASSERT, so every mismatch in every row is reported, each tagged with
// the row's name and the control's name.
TEST(ControlStates, RulesTable) {
    for (const RuleCase& c : kCases) {
        EncoderSettings settings;
        c.change(settings);
        const ControlStates states = InitControlStates(settings);
        for (const auto& [control, enabled] : c.enabled) {
            // IsEnabled throws std::out_of_range for an unknown name. A misspelled control in the
            // table therefore ends the whole test instead of failing one check.
            EXPECT_EQ(states.IsEnabled(control), enabled) << c.name << ": " << control;
        }
    }
}

TEST(ControlStates, ThreadsShowOnlyForH264AndMpgInfoFollowsTheEntry) {
    EncoderSettings settings;
    // With default settings (H.264) the threads box is shown. XviD hides both the box and its
    // label, while the codec box stays visible.
    EXPECT_TRUE(InitControlStates(settings).IsVisible("cbAviVideoThreads"));
    settings.AVI.VideoCodec = AviCodecIndex::XviD;
    const ControlStates xvid = InitControlStates(settings);
    EXPECT_FALSE(xvid.IsVisible("cbAviVideoThreads"));
    EXPECT_FALSE(xvid.IsVisible("lblAviVideoThreads"));
    EXPECT_TRUE(xvid.IsVisible("cbAviVideoCodec"));

    // A preset index yields a summary of that preset. Custom takes its caption from the second
    // argument of InitControlStates. An index outside the list, such as -1, yields an empty
    // caption.
    EXPECT_EQ(xvid.Caption("lblMpgInfo"), "MPEG-1 / 352 x 288 / 25 fps / MP2");
    settings.MPG.VideoFormat = MpgVideoIndex::Custom;
    EXPECT_EQ(InitControlStates(settings, "Benutzer").Caption("lblMpgInfo"), "Benutzer");
    settings.MPG.VideoFormat = -1;
    EXPECT_EQ(InitControlStates(settings).Caption("lblMpgInfo"), "");
}

TEST(ControlStates, UnknownControlNameFailsLoudly) {
    const ControlStates states = InitControlStates(EncoderSettings{});
    // The misspelled name is deliberate; lookups do not fall back to a default state.
    EXPECT_THROW(states.IsEnabled("cbResolutoin"), std::out_of_range);
}
