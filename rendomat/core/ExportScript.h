#pragma once
// The batch written by "Save BAT file...": a Windows batch file (.bat) and, its equivalent for
// POSIX systems, a shell script (.sh) that runs the same encodes with the same arguments.

#include "rendomat/core/BatchRunCommand.h"

#include <string>
#include <vector>

namespace rendomat {

// Jobs: one self-contained shell command a line, for a program that runs lines several at once
// or on other machines (GNU parallel).
enum class ScriptKind { Bat, Sh, Jobs };

// .sh for a name ending in ".sh" (any letter case), .bat otherwise.
ScriptKind ScriptKindForPath(const std::string& path);

// The kind a save dialog's filter stands for: Bat when its patterns name "*.bat" (any letter
// case), Sh otherwise.
ScriptKind ScriptKindForFilter(const std::string& filter);

// The file "Save BAT file..." writes for a name typed under a chosen filter. A typed ".sh" or
// ".bat" decides the kind; any other typed extension is kept and the filter decides the kind;
// a name without an extension gets the chosen kind's.
struct ExportTarget {
    std::string path;
    ScriptKind kind = ScriptKind::Sh;
};
ExportTarget ExportTargetFor(const std::string& typedName, ScriptKind chosen);

// What the export collects while the batch run goes through the files; skipped files add
// nothing but keep their numbers.
struct ExportScript {
    std::string encoderPath;
    PresetPaths presets;
    std::vector<EncodeJob> jobs;
};

// The .bat text, every line ended by CR LF: "@echo off", the encoder variable, per file the
// option variables, a "rem" line with its number and the encode line(s), then "pause".
// Paths are written in double quotes with every "%" doubled, and so that no character of a
// path (quotes included) can end the argument or start another command; a line break in a path
// is written as "?".
std::string MakeBatText(const ExportScript& script);

// The .sh text, LF line ends: the same encodes, every argument in single quotes. A file whose
// encode fails does not stop the script, which then ends with exit status 1.
std::string MakeShText(const ExportScript& script);

// A path as one double-quoted argument of a .bat line. `expansions` is the number of times
// cmd reads it before the command runs: 0 written on the command line itself, 1 when it goes
// through a "set" variable first.
std::string QuoteBatPath(const std::string& path, int expansions = 0);

// An option text as the value of a .bat "set" line whose variable is expanded on a later
// command line: what reaches the encoder is the text itself, and none of its characters can
// start a command, a redirection or an expansion. A line break becomes a space. A text without
// "%", "^", "&", "|", "<", ">" outside double quotes, unpaired quotes and line breaks is
// written as it is.
std::string EscapeBatSetText(const std::string& text);

// One line per file, LF ended: the argument vector of the .sh encode, every word (the encoder
// path first) in single quotes; a word holding a line break is made by printf on the line. The two
// passes of a file run joined by "&&" in a temporary folder of their own, made with mktemp and
// removed (with the encoder's log files) afterwards, so that files running at once never share a
// log; the line's exit status is the encode's.
std::string MakeJobsText(const ExportScript& script);

// A word in single quotes for sh.
std::string QuoteSh(const std::string& word);

// Writes the text of the given kind to `path`, replacing the file; a script is made executable.
// Throws std::runtime_error with the system's message when the file cannot be written.
void WriteExportScript(const ExportScript& script, ScriptKind kind, const std::string& path);

} // namespace rendomat
