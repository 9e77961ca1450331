// What the MediaInfo library says about a file, converted into the fields of a ProbeResult.

#include "rendomat/media/MediaInfoDll.h"
#include "rendomat/media/ProbeNumbers.h"

#include <algorithm>
#include <cctype>
#include <limits>
#include <optional>

namespace rendomat {
namespace {

using namespace probe_text;
using Kind = MediaInfoStreamKind;

// One stream of one kind: reads its parameters.
class StreamReader {
public:
    StreamReader(MediaInfoSource& source, Kind kind, std::size_t number)
        : source_(source), kind_(kind), number_(number) {}

    // Every read asks the source again and nothing is cached, so each helper below queries the
    // source once for each parameter it names.
    std::string Text(std::string_view parameter) const {
        return source_.Get(kind_, number_, parameter);
    }
    // The first parameter, or the second when the first is empty.
    std::string TextOr(std::string_view first, std::string_view second) const {
        std::string text = Text(first);
        return text.empty() ? Text(second) : text;
    }
    // An empty text, or one that is not a whole number fitting 32 bits (such as "12.5"), gives
    // nothing, so the setters below leave their field unchanged.
    std::optional<int> Integer(std::string_view parameter) const {
        return ReadInteger(Text(parameter));
    }
    std::optional<double> Float(std::string_view parameter) const {
        return ReadFloat(Text(parameter));
    }

private:
    MediaInfoSource& source_;
    Kind kind_;
    std::size_t number_;
};

// An empty text from the library means "not known": the field keeps what it holds.
template <std::size_t N> void SetText(FixedText<N>& field, std::string_view text) {
    if (!text.empty())
        field = text;
}

// Unsigned fields take only values they can hold.
template <typename Field> void SetNumber(Field& field, std::optional<int> value) {
    // For a uint8_t field, 300 is past its maximum and -1 is negative, so both leave the field as
    // it was; 200 is stored.
    if (value && *value >= 0 &&
        static_cast<unsigned long long>(*value) <= std::numeric_limits<Field>::max())
        field = static_cast<Field>(*value);
}

void SetSigned(std::int32_t& field, std::optional<int> value) {
    if (value)
        field = *value;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    // The sizes are compared first, so std::equal never reads past the end of b.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

void ReplaceFirstIgnoringCase(std::string& text, std::string_view what, std::string_view with) {
    // Tries every start position where the window still fits and replaces only the first match, so
    // "1 MiB / 2 MiB" becomes "1 MB / 2 MiB".
    for (std::size_t i = 0; i + what.size() <= text.size(); ++i) {
        if (EqualsIgnoringCase(std::string_view(text).substr(i, what.size()), what)) {
            text.replace(i, what.size(), with);
            return;
        }
    }
}

// For format "AAC", version "Version 4" and id "mp4a-40-2", the result is "AAC - Version 4
// (mp4a-40-2)"; empty parts are left out together with their separators.
std::string CodecText(const std::string& format, const std::string& version, std::string id) {
    std::string codec = format;
    if (!version.empty())
        codec += " - " + version;
    if (!id.empty())
        codec += " (" + id + ")";
    return codec;
}

// "1.2 MiB (15%)" to the text "1.2 MB" and the share 15.
template <typename Stream> void ReadStreamSize(const StreamReader& reader, Stream& stream) {
    SetSigned(stream.StreamSize, reader.Integer("StreamSize"));
    std::string text = reader.Text("StreamSize/String");
    if (text.empty())
        return;
    ReplaceFirstIgnoringCase(text, "MiB", "MB");
    ReplaceFirstIgnoringCase(text, "KiB", "KB");
    ReplaceFirstIgnoringCase(text, "GiB", "GB");
    const auto open = text.find('(');
    // Without a parenthesis the converted text is stored whole, and StreamSizePercent keeps its
    // old value.
    if (open == std::string::npos) {
        stream.StreamSizeText = text;
        return;
    }
    SetText(stream.StreamSizeText, Trim(std::string_view(text).substr(0, open)));
    std::string percent = text.substr(open + 1);
    // If "%)" is missing, the trailing text stays in percent, ReadInteger then fails, and the
    // share keeps its old value.
    if (const auto end = percent.find("%)"); end != std::string::npos)
        percent.erase(end, 2);
    SetNumber(stream.StreamSizePercent, ReadInteger(percent));
}

// The sum starts from the StreamCount the probe already holds and adds the StreamCount of stream 0
// of each of the seven kinds.
void ReadCounts(MediaInfoSource& source, ProbeResult& probe) {
    // Wide enough for the counts of all kinds, whatever a damaged file claims.
    long long total = probe.StreamCount;
    for (int k = 0; k < kMediaInfoStreamKinds; ++k) {
        const Kind kind = static_cast<Kind>(k);
        const auto count = StreamReader(source, kind, 0).Integer("StreamCount");
        if (!count)
            continue;
        total += *count;
        // A negative count still lowers the total, but the per-kind counts take it as 0 and are
        // capped at the number of stream slots.
        const int positive = std::max(*count, 0);
        if (kind == Kind::Video)
            probe.VideoCount = static_cast<std::uint8_t>(
                std::min<int>(positive, static_cast<int>(kProbeMaxVideoStreams)));
        if (kind == Kind::Audio)
            probe.AudioCount = static_cast<std::uint8_t>(
                std::min<int>(positive, static_cast<int>(kProbeMaxAudioStreams)));
    }
    // With a starting StreamCount of 0 and one general, one video and two audio streams, the total
    // is 4, which becomes 3; the clamp keeps any sum within 0..65535.
    if (total != 0)
        --total; // the general stream is not a stream of the file
    probe.StreamCount = static_cast<std::uint16_t>(std::clamp(total, 0LL, 0xFFFFLL));
}

void ReadGeneral(const StreamReader& general, ProbeResult& probe) {
    SetText(probe.ContainerFormat, general.Text("Format"));
    SetText(probe.ContainerInfo, general.Text("Format/Info"));
    // OverallBitRate is in bits per second and is stored divided by 1000 with integer division, so
    // 1500999 becomes 1500.
    if (const auto bitrate = general.Integer("OverallBitRate"))
        probe.OverallBitrate = *bitrate / 1000;
    SetText(probe.WritingApplication, general.TextOr("Encoded_Application", "Encoded_Library"));
}

void ReadVideo(const StreamReader& r, const ProbeResult& probe, ProbeVideoStream& video) {
    const std::string format = r.Text("Format");
    std::string id = r.TextOr("CodecID/Hint", "CodecID");
    // A codec ID equal to the format would only repeat it in parentheses, so it is dropped and
    // CodecID/Info is used in its place.
    if (id == format)
        id.clear();
    if (id.empty())
        id = r.Text("CodecID/Info");
    SetText(video.Codec, CodecText(format, r.Text("Format_Version"), id));
    SetText(video.Profile, r.Text("Format_Profile"));
    if (const auto bitrate = r.Integer("BitRate"))
        video.Bitrate = std::max(*bitrate / 1000, 0);
    // This uses the bitrate just read together with the width, height and rate the report parse
    // left; 2000 kbps at 1920x1080 and 25 fps gives 2000000 / 51840000, about 0.039. The library's
    // own Bits-(Pixel*Frame), when present, replaces it below.
    if (video.Bitrate > 0 && video.Width > 0 && video.Height > 0 && video.Fps > 0)
        video.BitsPerPixel =
            video.Bitrate * 1000.0 / (static_cast<double>(video.Width) * video.Height * video.Fps);
    SetNumber(video.Width, r.Integer("Width"));
    SetNumber(video.Height, r.Integer("Height"));
    if (const auto aspect = r.Float("DisplayAspectRatio"))
        video.DisplayAspect = *aspect;
    std::string aspectText = r.Text("DisplayAspectRatio/String");
    // A comma decimal becomes a dot, so "1,778" is stored as "1.778".
    std::replace(aspectText.begin(), aspectText.end(), ',', '.');
    SetText(video.DisplayAspectText, aspectText);
    if (const auto fps = r.Float("FrameRate"))
        video.Fps = *fps;
    if (auto frames = r.Integer("FrameCount")) {
        // A negative frame count is replaced by the duration in seconds times Fps, rounded halves
        // to even; 10000 ms at 25 fps gives 250. Without a duration, the negative count is stored
        // as it stands.
        if (*frames < 0 && probe.DurationMs > 0)
            *frames = RoundEven(probe.DurationMs / 1000 * video.Fps);
        video.TotalFrames = *frames;
    }
    if (const auto bpp = r.Float("Bits-(Pixel*Frame)"))
        video.BitsPerPixel = *bpp;
    SetText(video.ScanType, r.Text("ScanType/String"));
    ReadStreamSize(r, video);
    SetText(video.EncodedBy, r.TextOr("Encoded_Application", "Encoded_Library/String"));
}

// "128000" or, for a stream that changes, "128000 / 192000" (the average).
int AudioBitrateValue(const std::string& text) {
    // A text without a slash reads as one integer, and 0 when it does not read.
    const auto slash = text.find('/');
    if (slash == std::string::npos)
        return ReadInteger(text).value_or(0);
    const auto first = ReadInteger(std::string_view(text).substr(0, slash));
    const auto second = ReadInteger(std::string_view(text).substr(slash + 1));
    // The sum is taken in 64 bits so that two large rates cannot overflow; when both halves read,
    // 128000 and 192000 give 160000.
    if (!first || !second)
        return 0;
    return static_cast<int>((static_cast<long long>(*first) + *second) / 2);
}

void ReadAudio(const StreamReader& r, ProbeAudioStream& audio) {
    const std::string format = r.Text("Format");
    std::string id = r.Text("CodecID/Hint");
    // A hint that reads as a number, or an empty one, is replaced by CodecID/Info before being
    // compared with the format.
    if (id.empty() || ReadInteger(id))
        id = r.Text("CodecID/Info");
    if (id == format)
        id.clear();
    SetText(audio.Codec, CodecText(format, r.Text("Format_Version"), id));
    SetText(audio.Profile, r.Text("Format_Profile"));
    // Only a positive rate is stored, divided by 1000; a missing or zero one leaves the bitrate
    // the report parse set.
    if (const int value = AudioBitrateValue(r.Text("BitRate")); value > 0)
        audio.Bitrate = value / 1000;
    if (audio.Bitrate < 0)
        audio.Bitrate = 0;
    // In CBR mode only odd values move, and by one: 127 becomes 128 and 128 stays.
    SetText(audio.BitrateMode, r.Text("BitRate_Mode"));
    // Constant-rate encoders print 127 for the nominal 128.
    if (EqualsIgnoringCase(audio.BitrateMode.view(), "CBR") && audio.Bitrate % 2 != 0)
        ++audio.Bitrate;
    SetNumber(audio.Channels, r.Integer("Channel(s)"));
    SetText(audio.ChannelsText, r.Text("Channel(s)/String"));
    SetNumber(audio.SamplingRate, r.Integer("SamplingRate"));
    SetNumber(audio.BitDepth, r.Integer("BitDepth"));
    SetSigned(audio.SamplingCount, r.Integer("SamplingCount"));
    SetSigned(audio.VideoDelay, r.Integer("Video_Delay"));
    SetText(audio.Language, r.Text("Language/String"));
    ReadStreamSize(r, audio);
    SetText(audio.EncodedBy, r.TextOr("Encoded_Library", "Encoded_Library/String"));
}

} // namespace

void FillFromMediaInfoSource(MediaInfoSource& source, ProbeResult& probe) {
    // Counts come first and cover all kinds; then the general stream, then at most the slot count
    // of video and audio streams, with the library's i-th stream going to slot i.
    ReadCounts(source, probe);
    if (source.Count(Kind::General) > 0)
        ReadGeneral(StreamReader(source, Kind::General, 0), probe);
    const std::size_t videos = std::min(source.Count(Kind::Video), kProbeMaxVideoStreams);
    for (std::size_t i = 0; i < videos; ++i)
        ReadVideo(StreamReader(source, Kind::Video, i), probe, probe.VideoStreams[i]);
    const std::size_t audios = std::min(source.Count(Kind::Audio), kProbeMaxAudioStreams);
    for (std::size_t i = 0; i < audios; ++i)
        ReadAudio(StreamReader(source, Kind::Audio, i), probe.AudioStreams[i]);
}

} // namespace rendomat
