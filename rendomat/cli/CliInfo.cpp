#include "rendomat/cli/CliInfo.h"

#include "rendomat/cli/CliSession.h"
#include "rendomat/media/FileInfoReport.h"
#include "rendomat/media/Procs.h"

#include <ostream>

namespace rendomat::cli {

void PrintFileInfo(const CliSession& session, const std::string& path, std::ostream& out) {
    const ProbeResult probe = ProbeMediaFile(path, GetFFmpegPath(session.params));
    out << FileInfoReportText(probe, session.strings.FileInfo) << std::flush;
}

} // namespace rendomat::cli
