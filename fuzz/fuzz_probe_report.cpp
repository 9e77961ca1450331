// The encoder's input report: any text parses into a record within its limits, and the values
// derived from it and the file information report built from it stay sound. The same text as
// the report of several inputs at once cuts into reports made of its own lines.

#include "FuzzSupport.h"
#include "rendomat/localization/AppStrings.h"
#include "rendomat/media/FileInfoReport.h"
#include "rendomat/media/InputReports.h"
#include "rendomat/media/Procs.h"

#include <cmath>

using morvek_fuzz::Require;

namespace {

template <std::size_t N> void RequireWithin(const rendomat::FixedText<N>& text) {
    Require(text.size() <= rendomat::FixedText<N>::kCapacity, "a text is longer than its field");
    Require(morvek_fuzz::CharacterCount(text.view()) <= N, "a text has too many characters");
    Require(text.c_str()[text.size()] == '\0', "a text is not terminated");
}

void CheckRecord(const rendomat::ProbeResult& probe) {
    Require(probe.VideoCount <= rendomat::kProbeMaxVideoStreams, "too many video streams");
    Require(probe.AudioCount <= rendomat::kProbeMaxAudioStreams, "too many audio streams");
    Require(probe.DurationSec >= 0, "a negative duration");
    Require(!probe.StreamLines[rendomat::kProbeStreamLineSlots - 1].Used,
            "the last stream line slot is filled");
    RequireWithin(probe.DurationText);
    RequireWithin(probe.ContainerFormat);
    RequireWithin(probe.ContainerInfo);
    RequireWithin(probe.WritingApplication);
    for (const auto& line : probe.StreamLines)
        RequireWithin(line.Text);
    for (const auto& video : probe.VideoStreams) {
        RequireWithin(video.Codec);
        RequireWithin(video.Profile);
        RequireWithin(video.PixelFormat);
        RequireWithin(video.DisplayAspectText);
    }
    for (const auto& audio : probe.AudioStreams) {
        RequireWithin(audio.Codec);
        RequireWithin(audio.ChannelsText);
        RequireWithin(audio.Language);
    }
}

// The stream lines of an input's report are its own: numbered 0, as in its own report. A key
// holding a line break must not pass another input's lines on to it, not even as notes before
// its header. The first input's notes are the report's opening, the same as in its own report.
void CheckOwnStreams(const std::vector<std::string>& report, bool notesToo) {
    bool checked = notesToo;
    for (const std::string& line : report) {
        if (line.starts_with("Input #"))
            checked = true;
        const std::size_t start = line.find_first_not_of(" \t");
        const std::string_view rest =
            start == std::string::npos ? std::string_view{} : std::string_view(line).substr(start);
        if (checked && rest.starts_with("Stream #"))
            Require(rest.starts_with("Stream #0:") || rest.starts_with("Stream #0."),
                    "an input's report holds another input's stream line");
    }
}

// Every input's report holds lines of the joint report, together no more than it has, and an
// input without a report has none after it.
void CheckInputReports(const std::vector<std::string>& lines) {
    const std::vector<std::string> inputs = {"/videos/clip.mp4", "/videos/b.mp4", "/videos/c.mp4"};
    const auto reports = rendomat::SplitInputReports(lines, inputs);
    Require(reports.size() == inputs.size(), "not one report entry per input");
    std::size_t total = 0;
    bool missing = false;
    for (std::size_t k = 0; k < reports.size(); ++k) {
        const auto& report = reports[k];
        Require(!(missing && report), "a report after an input without one");
        missing = !report;
        if (!report)
            continue;
        total += report->size();
        CheckOwnStreams(*report, k > 0);
        rendomat::ProbeResult probe{};
        rendomat::ParseProbeReport(*report, probe);
        CheckRecord(probe);
    }
    Require(total <= lines.size(), "the inputs' reports hold more lines than the report");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view output(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string> lines = rendomat::SplitReportLines(output);
    rendomat::ProbeResult probe{};
    probe.FileName = "/videos/clip.mp4";
    probe.FileSize = size;
    rendomat::ParseProbeReport(lines, probe);
    CheckRecord(probe);
    CheckInputReports(lines);

    (void)rendomat::AutoVideoBitrate(probe, 0.25);
    (void)rendomat::CroppedAspectText(probe, 2, 2, 4, 4, true);
    (void)rendomat::ParseResolutionChoice("50%", probe);
    static const rendomat::TAppStrings strings;
    const std::string report = rendomat::FileInfoReportText(probe, strings.FileInfo);
    Require(!report.empty(), "an empty file information report");
    return 0;
}
