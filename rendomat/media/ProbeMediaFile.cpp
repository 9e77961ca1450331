// Running the encoder's input report for one file.

#include "rendomat/encoder/ConRun.h"
#include "rendomat/media/EncoderReport.h"
#include "rendomat/media/MediaInfoDll.h"
#include "rendomat/media/Procs.h"

#include "platform/Process.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace rendomat {
namespace {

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

} // namespace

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

    // The encoder ends with an error because no output is named; its exit code says nothing.
    std::vector<std::string> report;
    RunConsoleProcess(ffmpegPath, {std::string(report::kInputOption), InputArgument(path)}, &report,
                      {}, std::string());
    ParseProbeReport(report, probe);
    FillFromMediaInfo(path, mediaInfoLibraryPath, probe);
    return probe;
}

ProbeResult ProbeMediaFile(const std::string& path, const std::string& ffmpegPath) {
    return ProbeMediaFile(path, ffmpegPath, std::string());
}

} // namespace rendomat
