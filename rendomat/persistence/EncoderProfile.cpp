/*
 * Loads and saves an EncoderSettings record as an INI profile with sections MAIN, AVI, AUDIO, MPG
 * and ADVANCED. SaveProfile writes every field through WriteSettings, and LoadProfile reads them
 * back through a ProfileReader. Each read passes the field's current value as the default, so a
 * key the file lacks leaves that field as the caller set it. Read values are checked as they come
 * in: out-of-range choice indices are ignored, sizes, crops and volume are clamped, and an unknown
 * interlacing index becomes Auto.
 */
#include "rendomat/persistence/EncoderProfile.h"

#include "common/RB_FileSystem.h"
#include "common/RB_Strings.h"
#include "platform/Ini.h"

#include <algorithm>

namespace rendomat {
namespace {

using morvek::platform::IniFile;

// Stands for each double quote in the stored additional parameters, so the written value holds no
// quote character.
constexpr const char* Quote = "&quot;";

// Reads profile values: every key with the current value as its default.
class ProfileReader {
public:
    explicit ProfileReader(const IniFile& ini) : ini_(ini) {}

    void Text(const char* section, const char* key, std::string& value) const {
        value = ini_.ReadString(section, key, value);
    }
    void Bool(const char* section, const char* key, bool& value) const {
        value = ini_.ReadBool(section, key, value);
    }
    // A choice index; one outside 0 ... count - 1 keeps the current value (count <= 0: no upper
    // bound known).
    void Choice(const char* section, const char* key, int& value, int count) const {
        // E.g. with count 3, a stored 5 or -1 leaves value as it was, while a stored 2 replaces
        // it.
        int read = ini_.ReadInteger(section, key, value);
        if (read >= 0 && (count <= 0 || read < count))
            value = read;
    }
    // Unlike Choice, an out-of-range number is pulled to the nearest bound rather than dropped: a
    // stored Volume above MaxVolume becomes MaxVolume.
    void Clamped(const char* section, const char* key, int& value, int low, int high) const {
        value = std::clamp(ini_.ReadInteger(section, key, value), low, high);
    }

private:
    // Held by reference, so the reader must not outlive its IniFile; in LoadProfile both are
    // locals of the same call.
    const IniFile& ini_;
};

void ReadAvi(const ProfileReader& in, EncoderSettings::AviSection& avi) {
    in.Choice("AVI", "VideoCodec", avi.VideoCodec, AviCodecIndex::Count);
    in.Text("AVI", "VideoBitrate", avi.VideoBitrate);
    in.Text("AVI", "VideoFPS", avi.VideoFPS);
    in.Bool("AVI", "Video2Pass", avi.Video2Pass);
    in.Bool("AVI", "DoNotCopyVideo", avi.DoNotCopyVideo);
    in.Text("AVI", "EncoderThreads", avi.EncoderThreads);
}

void ReadAudio(const ProfileReader& in, EncoderSettings::AudioSection& audio) {
    in.Choice("AUDIO", "AudioCodec", audio.AudioCodec, AudioCodecIndex::Count);
    in.Text("AUDIO", "AudioBitrate", audio.AudioBitrate);
    in.Text("AUDIO", "AudioSampling", audio.AudioSampling);
    // AudioChannelsIndex::Six is the last index accepted.
    in.Choice("AUDIO", "AudioChannels", audio.AudioChannels, AudioChannelsIndex::Six + 1);
    in.Bool("AUDIO", "DoNotCopyAudio", audio.DoNotCopyAudio);
    in.Clamped("AUDIO", "Volume", audio.Volume, MinVolume, MaxVolume);
}

void ReadMpg(const ProfileReader& in, EncoderSettings::MpgSection& mpg) {
    in.Choice("MPG", "VideoFormat", mpg.VideoFormat, MpgVideoIndex::Count);
    in.Choice("MPG", "MPEGVersion", mpg.MPEGVersion, MpegVersionIndex::Mpeg2 + 1);
    in.Text("MPG", "VideoBitrate", mpg.VideoBitrate);
    in.Text("MPG", "VideoFPS", mpg.VideoFPS);
    in.Bool("MPG", "Video2Pass", mpg.Video2Pass);
    in.Bool("MPG", "DoNotCopyVideo", mpg.DoNotCopyVideo);
}

// Takes the IniFile as well as the reader because AdditionalParams needs ValueExists and
// Interlacing has its own range rule. resolutionChoices comes from the caller and bounds the
// Resolution index, with 0 or less meaning no bound.
void ReadAdvanced(const IniFile& ini, const ProfileReader& in,
                  EncoderSettings::AdvancedSection& advanced, int resolutionChoices) {
    in.Choice("ADVANCED", "Resolution", advanced.Resolution, resolutionChoices);
    in.Clamped("ADVANCED", "ResWidth", advanced.ResWidth, MinResSize, MaxResSize);
    in.Clamped("ADVANCED", "ResHeight", advanced.ResHeight, MinResSize, MaxResSize);
    in.Bool("ADVANCED", "ForceVideoTag", advanced.ForceVideoTag);
    in.Text("ADVANCED", "VideoTag", advanced.VideoTag);
    in.Clamped("ADVANCED", "CropTop", advanced.CropTop, 0, MaxCrop);
    in.Clamped("ADVANCED", "CropBottom", advanced.CropBottom, 0, MaxCrop);
    in.Clamped("ADVANCED", "CropLeft", advanced.CropLeft, 0, MaxCrop);
    in.Clamped("ADVANCED", "CropRight", advanced.CropRight, 0, MaxCrop);
    // Replaced only when the key is present; otherwise the caller's lines stand, as with every
    // other field.
    if (ini.ValueExists("ADVANCED", "AdditionalParams"))
        advanced.AdditionalParams =
            AdditionalParamsFromProfileText(ini.ReadString("ADVANCED", "AdditionalParams", ""));
    // An out-of-range value resets to Auto, instead of keeping the current value as Choice does.
    int interlacing = ini.ReadInteger("ADVANCED", "Interlacing", advanced.Interlacing);
    advanced.Interlacing =
        interlacing >= InterlacingIndex::Auto && interlacing <= InterlacingIndex::KeepOriginal
            ? interlacing
            : InterlacingIndex::Auto;
}

// Key names here must match those LoadProfile reads, or the saved value is ignored on load. Values
// are written as held; range checks happen only on reading.
void WriteSettings(IniFile& ini, const EncoderSettings& s) {
    // Of the MAIN keys, LoadProfile reads back only OutputFormat.
    ini.WriteString("MAIN", "AppName", ProfileAppName);
    ini.WriteString("MAIN", "AppVer", ProfileAppVer);
    ini.WriteString("MAIN", "OutputFormat", OutputFormatText(s.MAIN.OutputFormat));

    ini.WriteInteger("AVI", "VideoCodec", s.AVI.VideoCodec);
    ini.WriteString("AVI", "VideoBitrate", s.AVI.VideoBitrate);
    ini.WriteString("AVI", "VideoFPS", s.AVI.VideoFPS);
    ini.WriteBool("AVI", "Video2Pass", s.AVI.Video2Pass);
    ini.WriteBool("AVI", "DoNotCopyVideo", s.AVI.DoNotCopyVideo);
    ini.WriteString("AVI", "EncoderThreads", s.AVI.EncoderThreads);

    ini.WriteInteger("MPG", "VideoFormat", s.MPG.VideoFormat);
    ini.WriteInteger("MPG", "MPEGVersion", s.MPG.MPEGVersion);
    ini.WriteString("MPG", "VideoBitrate", s.MPG.VideoBitrate);
    ini.WriteString("MPG", "VideoFPS", s.MPG.VideoFPS);
    ini.WriteBool("MPG", "Video2Pass", s.MPG.Video2Pass);
    ini.WriteBool("MPG", "DoNotCopyVideo", s.MPG.DoNotCopyVideo);

    ini.WriteInteger("AUDIO", "AudioCodec", s.AUDIO.AudioCodec);
    ini.WriteString("AUDIO", "AudioBitrate", s.AUDIO.AudioBitrate);
    ini.WriteString("AUDIO", "AudioSampling", s.AUDIO.AudioSampling);
    ini.WriteInteger("AUDIO", "AudioChannels", s.AUDIO.AudioChannels);
    ini.WriteBool("AUDIO", "DoNotCopyAudio", s.AUDIO.DoNotCopyAudio);
    ini.WriteInteger("AUDIO", "Volume", s.AUDIO.Volume);

    const auto& a = s.ADVANCED;
    ini.WriteInteger("ADVANCED", "Resolution", a.Resolution);
    ini.WriteInteger("ADVANCED", "ResWidth", a.ResWidth);
    ini.WriteInteger("ADVANCED", "ResHeight", a.ResHeight);
    ini.WriteBool("ADVANCED", "ForceVideoTag", a.ForceVideoTag);
    ini.WriteString("ADVANCED", "VideoTag", a.VideoTag);
    ini.WriteInteger("ADVANCED", "CropTop", a.CropTop);
    ini.WriteInteger("ADVANCED", "CropBottom", a.CropBottom);
    ini.WriteInteger("ADVANCED", "CropLeft", a.CropLeft);
    ini.WriteInteger("ADVANCED", "CropRight", a.CropRight);
    ini.WriteString("ADVANCED", "AdditionalParams",
                    AdditionalParamsToProfileText(a.AdditionalParams));
    ini.WriteInteger("ADVANCED", "Interlacing", a.Interlacing);
}

} // namespace

// Joins all lines into one, space-separated, trims the ends and replaces each double quote with
// Quote; e.g. lines -a 1 and -b "x" give -a 1 -b &quot;x&quot;.
std::string AdditionalParamsToProfileText(const std::vector<std::string>& lines) {
    std::string joined;
    for (const auto& line : lines)
        joined += " " + line;
    return morvek::ReplaceAll(morvek::Trim(joined), "\"", Quote);
}

// Undoes the quote replacement of AdditionalParamsToProfileText before splitting; the line breaks
// lost in joining are not restored here.
std::vector<std::string> AdditionalParamsFromProfileText(const std::string& text) {
    return SplitMemoLines(morvek::ReplaceAll(text, Quote, "\""));
}

void SaveProfile(const std::string& path, const EncoderSettings& settings) {
    IniFile ini(path);
    WriteSettings(ini, settings);
    // A false Save becomes ProfileWriteError naming the path.
    if (!ini.Save())
        throw ProfileWriteError("Unable to write to " + path);
}

void LoadProfile(const std::string& path, EncoderSettings& settings, int resolutionChoices) {
    // A missing profile leaves settings untouched and raises no error.
    if (!morvek::FileExists(path))
        return;
    IniFile ini(path);
    // The current format's text is the default handed to ParseOutputFormat when the key is absent.
    settings.MAIN.OutputFormat = ParseOutputFormat(
        ini.ReadString("MAIN", "OutputFormat", OutputFormatText(settings.MAIN.OutputFormat)));
    ProfileReader in(ini);
    ReadAvi(in, settings.AVI);
    ReadAudio(in, settings.AUDIO);
    ReadMpg(in, settings.MPG);
    ReadAdvanced(ini, in, settings.ADVANCED, resolutionChoices);
}

} // namespace rendomat
