#pragma once
// What the File information window shows for a probe, and its "_info.txt" report. Kept free of
// any window so that the command-line tool writes the same report as the window.

#include "rendomat/localization/AppStrings.h"
#include "rendomat/media/ProbeResult.h"

#include <string>
#include <string_view>
#include <vector>

namespace rendomat {

// The value texts of the general group, as the window's labels show them.
struct FileInfoGeneralValues {
    std::string FileName;  // without folder
    std::string Directory; // the folder, doubled separators made single
    std::string FileSize;
    std::string Duration;
    std::string OverallBitrate;
    std::string Format;
    std::string EncodedApplication;
    std::string StreamCount;
    std::string VideoCount;
    std::string AudioCount;
};

struct FileInfoVideoValues {
    std::string Codec;
    std::string Profile;
    std::string Bitrate;
    std::string Resolution;
    std::string DisplayAspect;
    std::string Fps;
    std::string ScanType;
    std::string PixelFormat;
    std::string BitsPerPixel;
    std::string Frames;
    std::string StreamSize;
    std::string EncodedLibrary;
    std::string StreamIndex;
};

struct FileInfoAudioValues {
    std::string Codec;
    std::string Profile;
    std::string Bitrate;
    std::string Channels;
    std::string SamplingRate;
    std::string BitsPerSample;
    std::string Samples;
    std::string VideoDelay;
    std::string Language;
    std::string StreamSize;
    std::string EncodedLibrary;
    std::string StreamIndex;
};

// One row of the grid of raw stream lines.
struct FileInfoGridRow {
    std::string Key;
    std::string Value;
};

FileInfoGeneralValues GeneralValues(const ProbeResult& probe);
// That the encoder could not read a file, with its reason (ProbeResult::ReadError); empty for
// no reason, a file it could read.
std::string UnreadableText(std::string_view readError, const TFileInfoModuleStrings& strings);
// `strings` gives the translated words of the scan type.
FileInfoVideoValues VideoValues(const ProbeVideoStream& stream,
                                const TFileInfoModuleStrings& strings);
FileInfoAudioValues AudioValues(const ProbeAudioStream& stream);

// A stream line with two ":" splits after the second one ("Stream #0:1(eng)" and "Audio: ...");
// any other line is all value.
FileInfoGridRow SplitStreamLine(std::string_view line);
std::vector<FileInfoGridRow> StreamGridRows(const ProbeResult& probe);

// The report's lines (without line ends). `path` is the shown file, `general` the values as
// the window shows them, `probe` a fresh probe of the file for the stream sections, `grid` the
// rows of the window's grid. Captions come from `strings`, so the report follows the language.
// A file the encoder could not read says so under its name.
std::vector<std::string> FileInfoReportLines(const std::string& path,
                                             const FileInfoGeneralValues& general,
                                             const ProbeResult& probe,
                                             const std::vector<FileInfoGridRow>& grid,
                                             const TFileInfoModuleStrings& strings);

// Lines joined, each ended by CR LF.
std::string JoinReportLines(const std::vector<std::string>& lines);

// The report written from a probe alone, as the window writes it right after showing `probe`.
std::string FileInfoReportText(const ProbeResult& probe, const TFileInfoModuleStrings& strings);

// The name the save dialog proposes: the shown file's path + "_info.txt".
std::string FileInfoReportName(const std::string& path);

} // namespace rendomat
