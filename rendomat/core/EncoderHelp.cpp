/*
 * Finds a file holding the encoder's long help. It uses the bundled copy if one exists; otherwise
 * it captures what the configured encoder prints for -h long, within time limits, and saves that
 * to the user's cache folder.
 */
#include "rendomat/core/EncoderHelp.h"

#include "common/RB_FileSystem.h"
#include "platform/AtomicFile.h"
#include "platform/Paths.h"
#include "platform/ProgramOutput.h"

#include <filesystem>
#include <system_error>

namespace rendomat {
namespace {

// The help is printed at once; the limits only keep a hung encoder from hanging the window.
constexpr int kHelpReadMs = 10000;
constexpr int kHelpLingerMs = 1000;

// A directory error is ignored here: only the result of the atomic replace decides success, and
// its error text is dropped.
bool WriteHelp(const std::string& path, const std::string& text) {
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
    std::string error;
    return morvek::platform::ReplaceFileAtomically(path, text, error);
}

} // namespace

std::string BundledEncoderHelpPath(const TAppParams& params) {
    return params.ToolsDir + "/FFmpeg/ffmpeg_HELP_long.txt";
}

std::string MadeEncoderHelpPath() {
    return morvek::platform::CacheDirectory() + "/morvek-rendomat/ffmpeg_HELP_long.txt";
}

std::string EncoderHelpFile(const TAppParams& params) {
    const std::string bundled = BundledEncoderHelpPath(params);
    if (morvek::FileExists(bundled))
        return bundled;
    const std::string encoder = GetFFmpegPath(params);
    if (encoder.empty())
        return {};
    const auto help = morvek::platform::CaptureProgramOutput(
        {encoder, "-hide_banner", "-h", "long"}, kHelpReadMs, kHelpLingerMs);
    // A capture that is not complete or has no text is never written, so a partial help does not
    // replace the saved file. The file is rewritten on every call that reaches this point.
    if (!help || !help->complete || help->text.empty())
        return {};
    const std::string made = MadeEncoderHelpPath();
    return WriteHelp(made, help->text) ? made : std::string();
}

} // namespace rendomat
