#pragma once
// What became of a row of the input list, kept apart from the words that say it, so that a row
// reads in the language of the moment, also after a language switch.

#include <cstdint>
#include <string>

namespace rendomat {

struct TMainModuleStrings;

enum class RowStatusKind {
    Text, // a text set as it is; no language switch changes it
    Ready,
    Converting,
    Done,
    DoneRenamed,     // done, an output that was there kept under another name
    DoneOverwritten, // done over an output that was there
    Skipped,
    Aborted,
    Error,             // the encoder could not be started: "Error"
    ErrorExitCode,     // a one-pass encode failed: "Error (1)"
    ErrorExitCodePass, // a two-pass encode failed: "Error = 1"
};

struct RowStatus {
    RowStatusKind kind = RowStatusKind::Ready;
    std::uint32_t exitCode = 0; // of the two ErrorExitCode kinds

    bool operator==(const RowStatus&) const = default;
};

// The status in the words of `strings`; empty for RowStatusKind::Text, whose row keeps its text.
std::string RowStatusText(const RowStatus& status, const TMainModuleStrings& strings);

} // namespace rendomat
