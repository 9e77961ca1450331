// Running the encoder's input report for one file.

#include "rendomat/media/Procs.h"

#include <filesystem>
#include <system_error>

namespace rendomat {

ProbeResult ProbeMediaFile(const std::string& path, const std::string& ffmpegPath,
                           const std::string& mediaInfoLibraryPath) {
    (void)ffmpegPath;
    (void)mediaInfoLibraryPath;
    ProbeResult probe{};
    probe.FileName = path;
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    probe.FileSize = error ? 0 : size;
    return probe;
}

ProbeResult ProbeMediaFile(const std::string& path, const std::string& ffmpegPath) {
    return ProbeMediaFile(path, ffmpegPath, std::string());
}

} // namespace rendomat
