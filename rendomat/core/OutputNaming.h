#pragma once
// Where a conversion writes its output, and what happens when a file is already there.

#include <cstddef>
#include <functional>
#include <string>

namespace rendomat {

// The "If output file exists" choice (`cbOutputExists`).
enum class OutputExistsPolicy { Rename = 0, Overwrite = 1, Skip = 2 };

// The output folder as a full path, a relative one taken from the current folder: the encoder
// runs in another folder (the program's, or the temporary one of two passes) and would read it
// from there. An empty text stays empty.
std::string AbsoluteOutputFolder(const std::string& folder);

// True when a file (not a folder) exists at the path; a link to a file counts.
bool OutputFileExists(const std::string& path);

// Whether an output name is taken. On its own that is OutputFileExists; a batch also counts the
// names it has already handed out (OutputReservations), written or not.
using OutputNameTaken = std::function<bool(const std::string& path)>;

// The longest file name (one path component, in bytes) that the file systems accept.
constexpr std::size_t MaxFileNameBytes = 255;

// The path with its file-name part cut to `maxBytes`: bytes go from the end of the part before
// the extension, never inside a UTF-8 character, and the extension stays whole. An input name
// may already be as long as a name can be, so a name derived from it (another extension, a
// "_001" suffix) may not fit otherwise.
std::string FitFileName(const std::string& path, std::size_t maxBytes = MaxFileNameBytes);

// The path unchanged when nothing exists there; otherwise the first free name of the form
// base_001.ext, base_002.ext, ..., base_1000.ext (up to 100000), or "" when all are taken.
// A candidate too long for the file system has its base shortened (FitFileName). `taken`
// decides which names are not free.
std::string MakeUniqueOutputName(const std::string& path,
                                 const OutputNameTaken& taken = OutputFileExists);

// Replaces the extension of the file-name part (from its last "."; appended when there is none)
// by `extWithDot`, shortening the name when it would no longer fit (FitFileName).
std::string ReplaceExtension(const std::string& path, const std::string& extWithDot);

// True when the two paths name the same file: equal texts without regard to letter case, or,
// since one file may be reached by several paths (links, a folder named two ways), the same
// file on disk.
bool IsSameFile(const std::string& a, const std::string& b);

enum class OutputResult { Done, Renamed, Overwritten, Skipped };

struct OutputDecision {
    std::string out;
    OutputResult result = OutputResult::Done;
};

// The existing-output policy. A file is never encoded onto its own input: such an output is
// renamed (Rename, Overwrite) or the file is skipped (Skip). `outIsAnInput` says that the
// existing output is another input of the batch, or an output the batch itself has made, which
// is kept the same way. A policy value outside the three choices is treated as Rename, the one
// choice that never replaces a file. `taken` decides whether an output "exists".
OutputDecision ApplyOutputExistsPolicy(const std::string& in, const std::string& out, int policy,
                                       bool outIsAnInput = false,
                                       const OutputNameTaken& taken = OutputFileExists);

} // namespace rendomat
