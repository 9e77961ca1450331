#pragma once
// --info: the File information report of a file, as the window saves it.

#include <iosfwd>
#include <string>

namespace rendomat::cli {

struct CliSession;

// Writes the report of `path` (probed anew) to `out`, byte for byte as the saved report.
// False when the encoder could not read the file (the report says why).
bool PrintFileInfo(const CliSession& session, const std::string& path, std::ostream& out);

} // namespace rendomat::cli
