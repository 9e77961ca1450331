// The encoder's input report to a ProbeResult.

#include "rendomat/media/EncoderReport.h"
#include "rendomat/media/ProbeNumbers.h"
#include "rendomat/media/Procs.h"

#include "common/RB_Strings.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <optional>

namespace rendomat {
namespace {

using namespace probe_text;

void ReadDurationLine(std::string_view line, ProbeResult& probe) {
    const auto afterDuration = After(line, report::kDuration);
    if (!afterDuration)
        return;
    const auto comma = afterDuration->find(',');
    if (comma == std::string_view::npos)
        return;
    const std::string_view durationText = Trim(afterDuration->substr(0, comma));
    probe.DurationText = durationText;
    // A damaged report can spell a negative time; no file lasts less than nothing.
    double seconds = std::max(0.0, ParseDurationText(durationText));
    probe.DurationMs = seconds * 1000;
    probe.DurationSec = RoundEven(seconds);

    const std::string_view rest = afterDuration->substr(comma + 1);
    if (const auto afterStart = After(rest, report::kStart)) {
        const std::string_view startPart = Trim(*afterStart);
        const auto startEnd = startPart.find(',');
        if (startEnd != std::string_view::npos) {
            if (const auto start = ReadFloat(Trim(startPart.substr(0, startEnd)))) {
                probe.StartSec = RoundEven(*start);
                seconds -= *start;
            }
            if (seconds < 0)
                seconds = 0;
            probe.DurationSec = RoundEven(seconds);
        }
    }
    // The overall rate less a typical audio share stands in for the video bitrate until a
    // stream line prints its own.
    if (const auto afterBitrate = After(rest, report::kBitrate)) {
        if (afterBitrate->find(report::kKbps) == std::string_view::npos)
            return;
        if (auto kbps = ReadInteger(Before(*afterBitrate, report::kKbps))) {
            if (*kbps > 100)
                *kbps -= 60;
            probe.VideoStreams[0].Bitrate = *kbps < 0 ? 0 : *kbps;
        }
    }
}

// The report's own lines begin with their marker. The file name (in the "Input #0, ..., from"
// line) and metadata values are the user's text and may hold "Stream #" or "Duration:"
// anywhere; taking them for report lines would add streams that do not exist. Notes such as
// "Guessed Channel Layout for Input Stream #0.0 : mono" name a stream but describe none.
bool IsStoredStreamLine(std::string_view trimmedLine) {
    return trimmedLine.starts_with(report::kStream);
}

std::size_t DigitRun(std::string_view text, std::size_t from) {
    std::size_t end = from;
    while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end])))
        ++end;
    return end - from;
}

// The stream index of a marker such as #0:12, #0:1[0x1e0](eng) or the older #0.1.
std::optional<std::uint8_t> ReadStreamNo(std::string_view line) {
    const auto marker = After(line, "#");
    if (!marker)
        return std::nullopt;
    const std::size_t fileDigits = DigitRun(*marker, 0);
    std::string_view number = marker->substr(0, fileDigits);
    if (fileDigits < marker->size() &&
        ((*marker)[fileDigits] == ':' || (*marker)[fileDigits] == '.'))
        number = marker->substr(fileDigits + 1, DigitRun(*marker, fileDigits + 1));
    const auto value = ReadInteger(number);
    if (!value || *value < 0 || *value > 255)
        return std::nullopt;
    return static_cast<std::uint8_t>(*value);
}

std::string_view CodecAfter(std::string_view piece, std::string_view marker) {
    const auto codec = After(piece, marker);
    return codec ? Trim(*codec) : std::string_view{};
}

void ReadFrameRate(std::string_view piece, double& fps) {
    const std::string_view rate = Trim(Before(Before(piece, report::kFps), report::kTbr));
    if (const auto value = ReadFloat(rate))
        fps = *value;
}

void ReadSize(std::string_view piece, ProbeVideoStream& video) {
    const auto x = piece.find('x');
    if (x == std::string_view::npos)
        return;
    const auto fits = [](std::optional<int> v) { return v && *v >= 0 && *v <= 0xFFFF; };
    if (const auto width = ReadInteger(piece.substr(0, x)); fits(width))
        video.Width = static_cast<std::uint16_t>(*width);
    if (const auto height = ReadInteger(Trim(Before(piece.substr(x + 1), "["))); fits(height))
        video.Height = static_cast<std::uint16_t>(*height);
}

void ReadVideoBitratePiece(std::string_view piece, ProbeVideoStream& video) {
    if (piece.find(report::kKbps) == std::string_view::npos) {
        if (piece.find(report::kTbr) != std::string_view::npos ||
            piece.find(report::kFps) != std::string_view::npos)
            ReadFrameRate(piece, video.Fps);
        return;
    }
    const auto kbps = ReadInteger(Before(piece, report::kKbps));
    if (!kbps || *kbps <= 0)
        return;
    if (*kbps >= report::kMpeg1VideoImplausibleKbps && video.Codec == report::kMpeg1Video)
        return;
    video.Bitrate = *kbps;
}

// The pixel format as far as its field holds it. "yuv420p(tv, bt709, progressive)" would be cut
// inside its parentheses into "yuv420p(tv, pro"; the name before them is shown instead.
std::string_view PixelFormatThatFits(std::string_view piece) {
    constexpr std::size_t limit = decltype(ProbeVideoStream::PixelFormat)::kMaxChars;
    const auto open = piece.find('(');
    if (morvek::Utf8Length(piece) <= limit || open == std::string_view::npos)
        return piece;
    return Trim(piece.substr(0, open));
}

void ReadVideoLine(std::string_view line, ProbeVideoStream& video, int durationSec) {
    if (const auto streamNo = ReadStreamNo(line))
        video.StreamNo = *streamNo;
    const std::vector<std::string> pieces = SplitPieces(line);
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const std::string_view piece = pieces[i];
        switch (i) {
        case 0:
            video.Codec = CodecAfter(piece, report::kVideo);
            video.Present = 1;
            break;
        case 1:
            video.PixelFormat = PixelFormatThatFits(piece);
            break;
        case 2:
            ReadSize(piece, video);
            break;
        case 3:
            ReadVideoBitratePiece(piece, video);
            break;
        case 4:
            ReadFrameRate(piece, video.Fps);
            break;
        case 5:
            if (video.Fps == 0)
                ReadFrameRate(piece, video.Fps);
            break;
        default:
            break;
        }
    }
    if (video.Bitrate > 0 && video.Width > 0 && video.Height > 0 && video.Fps > 0)
        video.BitsPerPixel = video.Bitrate * 1000.0 / (video.Width * video.Height * video.Fps);
    video.TotalFrames = RoundEven(durationSec * video.Fps);
}

void ReadAudioLine(std::string_view line, ProbeAudioStream& audio) {
    if (const auto streamNo = ReadStreamNo(line))
        audio.StreamNo = *streamNo;
    const std::vector<std::string> pieces = SplitPieces(line);
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const std::string_view piece = pieces[i];
        if (i == 0) {
            audio.Codec = CodecAfter(piece, report::kAudio);
            audio.Present = 1;
        }
        if (piece.find(report::kKbps) != std::string_view::npos) {
            if (const auto kbps = ReadInteger(Before(piece, report::kKbps)))
                audio.Bitrate = *kbps;
        }
        if (i == 3) { // the sample format: s16, s32 (24 bit), fltp ...
            std::string_view format = Trim(Before(piece, "("));
            if (format.starts_with('s'))
                format.remove_prefix(1);
            if (const auto bits = ReadInteger(format); bits && *bits >= 0 && *bits <= 255)
                audio.BitDepth = static_cast<std::uint8_t>(*bits);
        }
    }
}

void ReadStreamLines(ProbeResult& probe) {
    std::size_t videoCount = 0;
    std::size_t audioCount = 0;
    for (const ProbeStreamLine& stored : probe.StreamLines) {
        if (!stored.Used)
            continue;
        const std::string_view line = stored.Text.view();
        if (line.find(report::kVideo) != std::string_view::npos) {
            if (videoCount < kProbeMaxVideoStreams)
                ReadVideoLine(line, probe.VideoStreams[videoCount++], probe.DurationSec);
        } else if (line.find(report::kAudio) != std::string_view::npos) {
            if (audioCount < kProbeMaxAudioStreams)
                ReadAudioLine(line, probe.AudioStreams[audioCount++]);
        }
    }
    probe.VideoCount = static_cast<std::uint8_t>(videoCount);
    probe.AudioCount = static_cast<std::uint8_t>(audioCount);
}

constexpr std::string_view kInputHeader = "Input #";

// "[mov,mp4,m4a,3gp,3g2,mj2 @ 0x55d0c8a4e840] moov atom not found" to its text.
std::optional<std::string_view> TaggedNoteText(std::string_view line) {
    if (!line.starts_with('[') || line.find(" @ ") == std::string_view::npos)
        return std::nullopt;
    const auto close = line.find("] ");
    if (close == std::string_view::npos)
        return std::nullopt;
    return Trim(line.substr(close + 2));
}

// A report without an input block ends with the encoder's word on the file it could not
// open, "<input>: Invalid data found when processing input", often after its reader's own
// ("moov atom not found"): the reason, with the reader's last note in parentheses.
std::string ReadErrorOf(const std::vector<std::string>& lines) {
    auto last = lines.rbegin();
    while (last != lines.rend() && Trim(*last).empty())
        ++last;
    if (last == lines.rend())
        return {};
    std::string_view reason = Trim(*last);
    if (const auto tagged = TaggedNoteText(reason)) {
        reason = *tagged;
    } else if (const auto colon = reason.rfind(": "); colon != std::string_view::npos) {
        // The input's name comes first and may hold ": " itself; the system's reason does not.
        reason = Trim(reason.substr(colon + 2));
    }
    for (auto note = std::next(last); note != lines.rend(); ++note) {
        if (const auto text = TaggedNoteText(*note)) {
            if (*text != reason && !text->empty())
                return std::string(reason) + " (" + std::string(*text) + ")";
            break;
        }
    }
    return std::string(reason);
}

} // namespace

void ParseProbeReport(const std::vector<std::string>& reportLines, ProbeResult& probe) {
    std::size_t stored = 0;
    bool opened = false;
    for (const std::string& raw : reportLines) {
        if (std::string_view(raw).starts_with(kInputHeader))
            opened = true;
        const std::string_view trimmed = Trim(raw);
        if (trimmed.starts_with(report::kDuration))
            ReadDurationLine(trimmed, probe);
        if (stored < kProbeMaxStreamLines && IsStoredStreamLine(trimmed)) {
            probe.StreamLines[stored].Used = 1;
            probe.StreamLines[stored].Text = trimmed;
            ++stored;
        }
    }
    ReadStreamLines(probe);
    if (!opened)
        probe.ReadError = ReadErrorOf(reportLines);
}

double ParseDurationText(std::string_view text) {
    std::string uniform;
    for (char c : text) {
        if (c != ' ')
            uniform += c == ',' ? '.' : c;
    }
    const std::string_view s = uniform;
    const auto first = s.find(':');
    // The sign belongs to the whole time, yet "-00" reads as a plain zero hour: without this a
    // negative time would come out positive.
    if (first == std::string_view::npos || s.starts_with('-'))
        return 0;
    const double hours = ReadInteger(s.substr(0, first)).value_or(0);
    const auto second = s.find(':', first + 1);
    if (second == std::string_view::npos)
        return hours * 3600;
    const double minutes = ReadInteger(s.substr(first + 1, second - first - 1)).value_or(0);
    const double seconds = ReadFloat(s.substr(second + 1)).value_or(0);
    return std::max(0.0, hours * 3600 + minutes * 60 + seconds);
}

} // namespace rendomat
