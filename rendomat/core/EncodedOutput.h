#pragma once
// What the encoder's exit code does not tell about its output. The encoder ends with exit code 0
// after it has met a full disk, a vanished folder or an input cut off under it, and it can end
// without writing anything at all; the run looks at the output and at the encoder's own lines
// before it calls a file done.

#include <optional>
#include <string>
#include <vector>

namespace rendomat {

enum class OutputFileState { Present, Missing, Empty };

// Missing: nothing at `path`, or not a regular file (a link is followed).
OutputFileState CheckOutputFile(const std::string& path);

// Whether the encoder says it left its output unfinished: it could not write the end of the
// file, or its input ended before the input's own headers said it would.
bool ReportsUnfinishedOutput(const std::vector<std::string>& lines);

// Whether the encoder says it wrote no frame at all (which a quit before the first frame also
// gives).
bool ReportsNothingEncoded(const std::vector<std::string>& lines);

// The media time, in seconds, of the last status line ("time=HH:MM:SS.ss") that gives one.
std::optional<double> LastStatusTime(const std::vector<std::string>& lines);

// Whether an output of `encodedSeconds` ends far short of an input probed at `probedSeconds`:
// by more than a tenth and by at least a second, so that rounding, a trailing frame or a start
// offset never counts.
bool EndsFarShort(double encodedSeconds, double probedSeconds);

} // namespace rendomat
