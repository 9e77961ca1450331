// Running the encoder's input report for one file, or for several at once.

#include "rendomat/media/EncoderReport.h"
#include "rendomat/media/InputReports.h"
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

// The encoder's report for `inputs`. Its lines end in LF alone here, which the console runner's
// line assembly (made for CR LF) would run together, so the report is read whole and split at
// CR, LF and CR LF. Starts like the runner (argument vector, no shell) and fails like it.
// The exit code says nothing (no output is named). One that lingers after its report is
// ended: the report has been read whole, and left running it would outlive the converter. The
// report is read up to kProbeReportMaxBytes for each input; a longer one, and one whose caller
// stops it, ends the probe with everything it started.
morvek::platform::ProgramOutput CaptureReport(const std::string& ffmpegPath,
                                              const std::vector<std::string>& inputs) {
    std::vector<std::string> argv{ffmpegPath};
    for (const std::string& input : inputs)
        argv.insert(argv.end(), {std::string(report::kInputOption), input});
    morvek::platform::OsError error;
    morvek::platform::CaptureOptions options;
    options.maxBytes = kProbeReportMaxBytes * inputs.size();
    options.onIdle = probeEvents.onIdle;
    options.stop = probeEvents.stop;
    options.started = [](morvek::platform::ProcessId pid) { probePid = pid; };
    ProbePidScope pidScope;
    auto output = morvek::platform::CaptureProgramOutput(argv, -1, kReportWaitMs, &error, options);
    if (!output)
        throw morvek::platform::EOSError(error);
    return std::move(*output);
}

bool Stopped() {
    return probeEvents.stop && probeEvents.stop();
}

// The name and size of `path`; false when it is no regular file (nothing to probe).
bool StartResult(const std::string& path, ProbeResult& probe) {
    probe.FileName = path;
    std::error_code error;
    if (!fs::is_regular_file(path, error))
        return false;
    const auto size = fs::file_size(path, error);
    probe.FileSize = error ? 0 : size;
    return true;
}

// A joint report is read line by line, so a name holding a line end has a report of its own.
bool SharesReport(const std::string& path) {
    return path.find_first_of("\r\n") == std::string::npos;
}

void ProbeAlone(const std::string& path, const std::string& ffmpegPath,
                const std::string& libraryPath, ProbeOutcome& outcome) {
    try {
        outcome.result = ProbeMediaFile(path, ffmpegPath, libraryPath);
    } catch (...) {
        outcome.error = std::current_exception();
    }
}

// One joint report for the files at `pending` (indices into `paths`), each file it shows whole
// parsed and completed; returns the indices it does not show whole.
std::vector<std::size_t> ProbeTogether(const std::vector<std::string>& paths,
                                       const std::vector<std::size_t>& pending,
                                       const std::string& ffmpegPath,
                                       const std::string& libraryPath,
                                       std::vector<ProbeOutcome>& outcomes) {
    std::vector<std::string> inputs;
    for (std::size_t i : pending)
        inputs.push_back(InputArgument(paths[i]));
    morvek::platform::ProgramOutput output;
    try {
        output = CaptureReport(ffmpegPath, inputs);
    } catch (...) {
        // The encoder would not start for any of them, one by one either.
        for (std::size_t i : pending)
            outcomes[i].error = std::current_exception();
        return {};
    }
    const auto reports = SplitInputReports(SplitReportLines(output.text), inputs);
    std::vector<std::size_t> rest;
    for (std::size_t k = 0; k < pending.size(); ++k) {
        ProbeResult& probe = outcomes[pending[k]].result;
        if (!reports[k]) {
            rest.push_back(pending[k]);
            continue;
        }
        ParseProbeReport(*reports[k], probe);
        if (output.stopped)
            continue;
        const std::uint8_t videos = probe.VideoCount;
        const std::uint8_t audios = probe.AudioCount;
        FillFromMediaInfo(paths[pending[k]], libraryPath, probe);
        // A block cut short or padded with another file's streams disagrees with the file's
        // own count; the file's own report settles it (a report shared again would disagree
        // again).
        if (probe.VideoCount != videos || probe.AudioCount != audios) {
            probe = ProbeResult{};
            StartResult(paths[pending[k]], probe);
            ProbeAlone(paths[pending[k]], ffmpegPath, libraryPath, outcomes[pending[k]]);
        }
    }
    return output.stopped ? std::vector<std::size_t>{} : rest;
}

} // namespace

ProbeEventScope::ProbeEventScope(std::function<void()> onIdle, std::function<bool()> stop)
    : outerIdle_(std::move(probeEvents.onIdle)), outerStop_(std::move(probeEvents.stop)) {
    probeEvents = {std::move(onIdle), std::move(stop)};
}

ProbeEventScope::~ProbeEventScope() {
    probeEvents = {std::move(outerIdle_), std::move(outerStop_)};
}

void ProbeEventScope::Idle() {
    if (probeEvents.onIdle)
        probeEvents.onIdle();
}

bool ProbeEventScope::StopRequested() {
    return Stopped();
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
    if (!StartResult(path, probe) || !ProgramExists(ffmpegPath) || Stopped())
        return probe;

    const morvek::platform::ProgramOutput output = CaptureReport(ffmpegPath, {InputArgument(path)});
    ParseProbeReport(SplitReportLines(output.text), probe);
    // A report ended early has not said whether the file can be read.
    if (output.stopped || output.truncated)
        probe.ReadError.clear();
    // A stopped probe reads nothing more of the file.
    if (Stopped())
        return probe;
    FillFromMediaInfo(path, mediaInfoLibraryPath, probe);
    return probe;
}

std::vector<ProbeOutcome> ProbeMediaFiles(const std::vector<std::string>& paths,
                                          const std::string& ffmpegPath,
                                          const std::string& mediaInfoLibraryPath) {
    std::vector<ProbeOutcome> outcomes(paths.size());
    const bool encoderFound = ProgramExists(ffmpegPath);
    std::vector<std::size_t> pending;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        if (!StartResult(paths[i], outcomes[i].result) || !encoderFound)
            continue;
        if (SharesReport(paths[i]))
            pending.push_back(i);
        else
            ProbeAlone(paths[i], ffmpegPath, mediaInfoLibraryPath, outcomes[i]);
    }
    // Each round settles at least its first file: a file the joint report does not show is
    // probed alone, and the files after it share the next report.
    while (!pending.empty() && !Stopped()) {
        if (pending.size() > 1)
            pending = ProbeTogether(paths, pending, ffmpegPath, mediaInfoLibraryPath, outcomes);
        if (pending.empty())
            break;
        ProbeAlone(paths[pending.front()], ffmpegPath, mediaInfoLibraryPath,
                   outcomes[pending.front()]);
        pending.erase(pending.begin());
    }
    return outcomes;
}

ProbeResult ProbeMediaFile(const std::string& path, const std::string& ffmpegPath,
                           const TAppParams& params) {
    return ProbeMediaFile(path, ffmpegPath, params.MediaInfoDll);
}

ProbeResult ProbeMediaFile(const std::string& path, const std::string& ffmpegPath) {
    return ProbeMediaFile(path, ffmpegPath, ProbeLibrary());
}

std::vector<ProbeOutcome> ProbeMediaFiles(const std::vector<std::string>& paths,
                                          const std::string& ffmpegPath) {
    return ProbeMediaFiles(paths, ffmpegPath, ProbeLibrary());
}

void SetProbeMediaInfoLibrary(const std::string& mediaInfoLibraryPath) {
    ProbeLibrary() = mediaInfoLibraryPath;
}

} // namespace rendomat
