#include "rendomat/cli/CliInfo.h"

#include "rendomat/cli/CliSession.h"
#include "rendomat/cli/CliText.h"
#include "rendomat/media/FileInfoReport.h"
#include "rendomat/media/Procs.h"

#include <ostream>

namespace rendomat::cli {

bool PrintFileInfo(const CliSession& session, const std::string& path, std::ostream& out) {
    const ProbeResult probe = ProbeMediaFile(path, GetFFmpegPath(session.params));
    // Tags and names are the file's own: an escape sequence in a title must not drive the
    // terminal.
    out << ShowableLines(FileInfoReportText(probe, session.strings.FileInfo), "\r\n") << std::flush;
    return probe.ReadError.empty();
}

} // namespace rendomat::cli
