// Running the encoder's input report for one file.

#include "rendomat/media/EncoderReport.h"
#include "rendomat/media/MediaInfoDll.h"
#include "rendomat/media/Procs.h"

#include "platform/Process.h"
#include "platform/ProcessError.h"
#include "platform/ProgramOutput.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace rendomat {
namespace {

constexpr int kReportWaitMs = 5000;

// The hooks of this thread's ProbeEventScope, and the probe it runs: each worker of a
// several-files run probes on its own thread.
struct ProbeEvents {
    std::function<void()> onIdle;
    std::function<bool()> stop;
};
thread_local ProbeEvents probeEvents;
thread_local morvek::platform::ProcessId probePid = 0;

class ProbePidScope {
public:
    ~ProbePidScope() { probePid = 0; }
};

std::string& ProbeLibrary() {
    static std::string path = [] {
        TAppParams params;
        InitAppParams(params);
        return params.MediaInfoDll;
    }();
    return path;
}

bool ProgramExists(const std::string& program) {
    if (program.empty())
        return false;
    std::error_code error;
    if (program.find('/') != std::string::npos)
        return fs::is_regular_file(program, error);
    return !morvek::platform::ResolveProgramPath(program).empty();
}

// The encoder reads "name:..." as a protocol; an absolute path never starts with one.
std::string InputArgument(const std::string& path) {
    if (!path.empty() && path.front() == '/')
        return path;
    std::error_code error;
    const fs::path absolute = fs::absolute(path, error);
    return error ? "./" + path : absolute.string();
}

// The encoder's report as lines. Its lines end in LF alone here, which the console runner's
// line assembly (made for CR LF) would run together, so the report is read whole and split at
// CR, LF and CR LF. Starts like the runner (argument vector, no shell) and fails like it.
// The exit code says nothing (no output is named). One that lingers after its report is
// ended: the report has been read whole, and left running it would outlive the converter. The
// report is read up to kProbeReportMaxBytes; a longer one, and one whose caller stops it, ends
// the probe with everything it started.
std::vector<std::string> CaptureReport(const std::string& ffmpegPath, const std::string& input) {
    morvek::platform::OsError error;
    morvek::platform::CaptureOptions options;
    options.maxBytes = kProbeReportMaxBytes;
    options.onIdle = probeEvents.onIdle;
    options.stop = probeEvents.stop;
    options.started = [](morvek::platform::ProcessId pid) { probePid = pid; };
    ProbePidScope pidScope;
    const auto output = morvek::platform::CaptureProgramOutput(
        {ffmpegPath, std::string(report::kInputOption), input}, -1, kReportWaitMs, &error, options);
    if (!output)
        throw morvek::platform::EOSError(error);
    return SplitReportLines(output->text);
}

} // namespace

ProbeEventScope::ProbeEventScope(std::function<void()> onIdle, std::function<bool()> stop) {
    probeEvents = {std::move(onIdle), std::move(stop)};
}

ProbeEventScope::~ProbeEventScope() {
    probeEvents = {};
}

morvek::platform::ProcessId CurrentProbeProcessId() {
    return probePid;
}

std::vector<std::string> SplitReportLines(std::string_view output) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < output.size(); ++i) {
        if (output[i] != '\r' && output[i] != '\n')
            continue;
        lines.emplace_back(output.substr(start, i - start));
        if (output[i] == '\r' && i + 1 < output.size() && output[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < output.size())
        lines.emplace_back(output.substr(start));
    return lines;
}

ProbeResult ProbeMediaFile(const std::string& path, const std::string& ffmpegPath,
                           const std::string& mediaInfoLibraryPath) {
    ProbeResult probe{};
    probe.FileName = path;
    std::error_code error;
    const bool exists = fs::is_regular_file(path, error);
    if (exists) {
        const auto size = fs::file_size(path, error);
        probe.FileSize = error ? 0 : size;
    }
    if (!exists || !ProgramExists(ffmpegPath))
        return probe;

    ParseProbeReport(CaptureReport(ffmpegPath, InputArgument(path)), probe);
    // A stopped probe reads nothing more of the file.
    if (probeEvents.stop && probeEvents.stop())
        return probe;
    FillFromMediaInfo(path, mediaInfoLibraryPath, probe);
    return probe;
}

ProbeResult ProbeMediaFile(const std::string& path, const std::string& ffmpegPath,
                           const TAppParams& params) {
    return ProbeMediaFile(path, ffmpegPath, params.MediaInfoDll);
}

ProbeResult ProbeMediaFile(const std::string& path, const std::string& ffmpegPath) {
    return ProbeMediaFile(path, ffmpegPath, ProbeLibrary());
}

void SetProbeMediaInfoLibrary(const std::string& mediaInfoLibraryPath) {
    ProbeLibrary() = mediaInfoLibraryPath;
}

} // namespace rendomat
