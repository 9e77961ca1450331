/*
 * Turns a ProbeResult into the texts of the file information window and into its plain-text
 * report. GeneralValues, VideoValues and AudioValues format the probe's numbers as display
 * strings, with grouped digits and units, and leave some values empty when they are zero.
 * StreamGridRows splits the raw stream lines marked Used into a key and a value.
 * FileInfoReportLines lays all of these out under the localized captions: a header, the general
 * section, one section per stored video and audio stream, and the numbered raw lines.
 * JoinReportLines and FileInfoReportText chain these steps into the saved text.
 */
#include "rendomat/media/FileInfoReport.h"

#include "common/RB_Conversion.h"
#include "common/RB_FileSystem.h"
#include "common/RB_Strings.h"
#include "rendomat/settings/AppParams.h"

#include <algorithm>

namespace rendomat {

namespace {

using morvek::FloatToFixed;
using morvek::GroupDigits;
using morvek::IntToStr;

// This rule of dashes opens every section of the report.
const std::string kRule(71, '-');

// Digits are grouped by GroupDigits with a space as the separator. AudioValues relies on zero
// coming out as "0".
std::string Grouped(std::int64_t value) {
    return GroupDigits(' ', value);
}

// A percent of 34 appends " (34%)" to the size text.
std::string StreamSizeOf(const std::string& sizeText, int percent) {
    return sizeText + " (" + IntToStr(percent) + "%)";
}

// Matching ignores case and surrounding blanks. Any other scan type is returned exactly as given,
// untrimmed.
std::string ScanTypeText(std::string_view scanType, const TFileInfoModuleStrings& strings) {
    const std::string trimmed = morvek::Trim(scanType);
    if (morvek::SameText(trimmed, "interlaced"))
        return strings.ScanType_Interlaced;
    if (morvek::SameText(trimmed, "progressive"))
        return strings.ScanType_Progressive;
    return std::string(scanType);
}

// Two separators in a row come from joining paths carelessly; the window shows one.
std::string SingleSeparators(std::string folder) {
    return morvek::ReplaceAll(std::move(folder), "//", "/");
}

// Caption and value are joined by one space, so an empty value still leaves the caption followed
// by a space.
void AddLine(std::vector<std::string>& lines, const std::string& caption,
             const std::string& value) {
    lines.push_back(caption + " " + value);
}

// `index` must lie within VideoStreams. The heading carries a number only when the probe counts
// two or more video streams, while audio headings are always numbered. The frames line joins
// caption and value without the separating space.
void AddVideoSection(std::vector<std::string>& lines, const ProbeResult& probe, std::size_t index,
                     const TFileInfoModuleStrings& s) {
    const FileInfoVideoValues v = VideoValues(probe.VideoStreams[index], s);
    lines.push_back("");
    lines.push_back(kRule);
    std::string heading = s.Report_VideoStream;
    if (probe.VideoCount >= 2)
        heading += " " + IntToStr(static_cast<std::int64_t>(index) + 1);
    lines.push_back(heading);
    lines.push_back("");
    AddLine(lines, s.lblVideoCodec, v.Codec);
    AddLine(lines, s.lblVideoProfile, v.Profile);
    AddLine(lines, s.lblVideoBitrate, v.Bitrate);
    AddLine(lines, s.lblResolution, v.Resolution);
    AddLine(lines, s.lblDisplayAspectRatio, v.DisplayAspect);
    AddLine(lines, s.lblFPS, v.Fps);
    AddLine(lines, s.lblScanType, v.ScanType);
    AddLine(lines, s.lblPixelFormat, v.PixelFormat);
    AddLine(lines, s.lblBitsPerPixel, v.BitsPerPixel);
    lines.push_back(s.lblVideoFrames + v.Frames);
    AddLine(lines, s.lblVideoStreamSize, v.StreamSize);
    AddLine(lines, s.lblVideoEncodedLibrary, v.EncodedLibrary);
    AddLine(lines, s.lblVideoStreamIndex, v.StreamIndex);
}

// Unlike the video section, no blank line follows the heading here.
void AddAudioSection(std::vector<std::string>& lines, const ProbeResult& probe, std::size_t index,
                     const TFileInfoModuleStrings& s) {
    const FileInfoAudioValues a = AudioValues(probe.AudioStreams[index]);
    lines.push_back("");
    lines.push_back(kRule);
    lines.push_back(s.Report_AudioStream + " " + IntToStr(static_cast<std::int64_t>(index) + 1));
    AddLine(lines, s.lblAudioCodec, a.Codec);
    AddLine(lines, s.lblAudioProfile, a.Profile);
    AddLine(lines, s.lblAudioBitrate, a.Bitrate);
    AddLine(lines, s.lblChannels, a.Channels);
    AddLine(lines, s.lblSamplingRate, a.SamplingRate);
    AddLine(lines, s.lblBitsPerSample, a.BitsPerSample);
    lines.push_back(s.lblAudioFrames + a.Samples);
    AddLine(lines, s.lblVideoDelay, a.VideoDelay);
    AddLine(lines, s.lblAudioLanguage, a.Language);
    AddLine(lines, s.lblAudioStreamSize, a.StreamSize);
    AddLine(lines, s.lblAudioEncodedLibrary, a.EncodedLibrary);
    AddLine(lines, s.lblAudioStreamIndex, a.StreamIndex);
}

} // namespace

// The container info is appended in parentheses only when the probe has some.
FileInfoGeneralValues GeneralValues(const ProbeResult& probe) {
    FileInfoGeneralValues g;
    const std::string path = probe.FileName.str();
    g.FileName = morvek::ExtractFileName(path);
    g.Directory = SingleSeparators(morvek::ExtractFileDir(path));
    g.FileSize = morvek::SizeToText(static_cast<std::int64_t>(probe.FileSize));
    g.Duration = probe.DurationText.str();
    g.OverallBitrate = Grouped(probe.OverallBitrate) + " kb/s";
    g.Format = probe.ContainerFormat.str();
    if (!probe.ContainerInfo.empty())
        g.Format += " (" + probe.ContainerInfo.str() + ")";
    g.EncodedApplication = probe.WritingApplication.str();
    g.StreamCount = IntToStr(probe.StreamCount);
    g.VideoCount = IntToStr(probe.VideoCount);
    g.AudioCount = IntToStr(probe.AudioCount);
    return g;
}

// The empty result for an empty reason is what leads FileInfoReportLines to leave the line out.
std::string UnreadableText(std::string_view readError, const TFileInfoModuleStrings& strings) {
    if (readError.empty())
        return {};
    return morvek::FmtMsg(strings.FileUnreadable, std::string(readError));
}

// Bitrate and bits per pixel stay empty unless they are positive, and stream size stays empty when
// it is zero. Fps is shown with two decimals and bits per pixel with three. The frame count is
// prefixed with "~ ".
FileInfoVideoValues VideoValues(const ProbeVideoStream& stream,
                                const TFileInfoModuleStrings& strings) {
    FileInfoVideoValues v;
    v.Codec = stream.Codec.str();
    v.Profile = stream.Profile.str();
    if (stream.Bitrate > 0)
        v.Bitrate = Grouped(stream.Bitrate) + " kb/s";
    v.Resolution = Grouped(stream.Width) + " x " + Grouped(stream.Height);
    v.DisplayAspect = stream.DisplayAspectText.str();
    v.Fps = FloatToFixed(stream.Fps, 2);
    v.ScanType = ScanTypeText(stream.ScanType.view(), strings);
    v.PixelFormat = stream.PixelFormat.str();
    if (stream.BitsPerPixel > 0)
        v.BitsPerPixel = FloatToFixed(stream.BitsPerPixel, 3);
    v.Frames = "~ " + Grouped(stream.TotalFrames);
    if (stream.StreamSize != 0)
        v.StreamSize = StreamSizeOf(stream.StreamSizeText.str(), stream.StreamSizePercent);
    v.EncodedLibrary = stream.EncodedBy.str();
    v.StreamIndex = IntToStr(stream.StreamNo);
    return v;
}

// The bitrate is tested through its grouped text being "0", and its mode follows after two spaces.
// Unlike video, the stream size is judged by its text, which must be neither empty nor "0". The
// video delay is always shown, even when it is 0 ms.
FileInfoAudioValues AudioValues(const ProbeAudioStream& stream) {
    FileInfoAudioValues a;
    a.Codec = stream.Codec.str();
    a.Profile = stream.Profile.str();
    const std::string bitrate = Grouped(stream.Bitrate);
    if (bitrate != "0")
        a.Bitrate = bitrate + " kb/s" + "  " + stream.BitrateMode.str();
    a.Channels = IntToStr(stream.Channels);
    if (stream.SamplingRate != 0)
        a.SamplingRate = Grouped(stream.SamplingRate) + " Hz";
    if (stream.BitDepth != 0)
        a.BitsPerSample = IntToStr(stream.BitDepth);
    a.Samples = "~ " + Grouped(stream.SamplingCount);
    a.VideoDelay = IntToStr(stream.VideoDelay) + " ms";
    a.Language = stream.Language.str();
    const std::string sizeText = stream.StreamSizeText.str();
    if (!sizeText.empty() && sizeText != "0")
        a.StreamSize = StreamSizeOf(sizeText, stream.StreamSizePercent);
    a.EncodedLibrary = stream.EncodedBy.str();
    a.StreamIndex = IntToStr(stream.StreamNo);
    return a;
}

// "Stream #0:1(eng): Audio: aac" gives the key "Stream #0:1(eng)" and the value "Audio: aac", both
// trimmed. A line with fewer than two colons gives an empty key and the whole line, untrimmed, as
// its value.
FileInfoGridRow SplitStreamLine(std::string_view line) {
    const std::size_t first = line.find(':');
    const std::size_t second =
        first == std::string_view::npos ? std::string_view::npos : line.find(':', first + 1);
    if (second == std::string_view::npos)
        return {"", std::string(line)};
    return {morvek::Trim(line.substr(0, second)), morvek::Trim(line.substr(second + 1))};
}

// Rows keep the order of the probe's lines, and lines not marked Used are skipped.
std::vector<FileInfoGridRow> StreamGridRows(const ProbeResult& probe) {
    std::vector<FileInfoGridRow> rows;
    for (const ProbeStreamLine& line : probe.StreamLines) {
        if (line.Used)
            rows.push_back(SplitStreamLine(line.Text.view()));
    }
    return rows;
}

// The header line embeds MainWindowCaption. The unreadable line appears only when the probe
// carries a read error.
std::vector<std::string> FileInfoReportLines(const std::string& path,
                                             const FileInfoGeneralValues& general,
                                             const ProbeResult& probe,
                                             const std::vector<FileInfoGridRow>& grid,
                                             const TFileInfoModuleStrings& s) {
    std::vector<std::string> lines;
    lines.push_back(morvek::FmtMsg(s.Report_Info, MainWindowCaption));
    lines.push_back("");
    lines.push_back(s.Report_File + " " + path);
    if (const std::string unreadable = UnreadableText(probe.ReadError.view(), s);
        !unreadable.empty())
        lines.push_back(unreadable);
    lines.push_back("");
    lines.push_back(kRule);
    lines.push_back(s.Report_GeneralInfo);
    lines.push_back("");
    AddLine(lines, s.lblFileSize, general.FileSize);
    AddLine(lines, s.lblDuration, general.Duration);
    AddLine(lines, s.lblOverallBitrate, general.OverallBitrate);
    AddLine(lines, s.lblFormat, general.Format);
    AddLine(lines, s.lblEncodedApplication, general.EncodedApplication);
    AddLine(lines, s.lblNumberOfDataStreams, general.StreamCount);
    AddLine(lines, s.lblNumberOfVideoStreams, general.VideoCount);
    AddLine(lines, s.lblNumberOfAudioStreams, general.AudioCount);

    // The counts are clamped to kProbeMaxVideoStreams and kProbeMaxAudioStreams, so a probe that
    // counts more streams than that lists only that many sections.
    const std::size_t videoCount = std::min<std::size_t>(probe.VideoCount, kProbeMaxVideoStreams);
    for (std::size_t i = 0; i < videoCount; ++i)
        AddVideoSection(lines, probe, i, s);
    const std::size_t audioCount = std::min<std::size_t>(probe.AudioCount, kProbeMaxAudioStreams);
    for (std::size_t i = 0; i < audioCount; ++i)
        AddAudioSection(lines, probe, i, s);

    // With no grid rows, the data-streams section, including its rule, is left out altogether.
    if (!grid.empty()) {
        lines.push_back("");
        lines.push_back(kRule);
        lines.push_back(s.Report_DataStreams);
        // Rows are numbered from 1, with the number padded to two characters.
        for (std::size_t r = 0; r < grid.size(); ++r) {
            lines.push_back("  " + morvek::PadLeft(IntToStr(static_cast<std::int64_t>(r) + 1), 2) +
                            ": " + grid[r].Key + " - " + grid[r].Value);
        }
    }
    return lines;
}

// Every line, the last one included, gets CR LF, and an empty list gives an empty text.
std::string JoinReportLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    return text;
}

// The path is rebuilt from the shown folder and file name, so it carries single separators just as
// the window does.
std::string FileInfoReportText(const ProbeResult& probe, const TFileInfoModuleStrings& strings) {
    const FileInfoGeneralValues general = GeneralValues(probe);
    const std::string path =
        morvek::JoinPath(morvek::CleanDir(general.Directory), general.FileName);
    return JoinReportLines(
        FileInfoReportLines(path, general, probe, StreamGridRows(probe), strings));
}

// The extension is kept, so "/v/a.mp4" gives "/v/a.mp4_info.txt".
std::string FileInfoReportName(const std::string& path) {
    return path + "_info.txt";
}

} // namespace rendomat
