#pragma once
// The encoder's report for several inputs at once ("-i a -i b ..."), cut back into the reports
// each input would have had on its own. One report process for many files spares the encoder's
// start-up per file, which is most of what a probe costs.

#include <optional>
#include <string>
#include <vector>

namespace rendomat {

// `lines` is the report of a run naming `inputs` (the arguments after each "-i", in order).
// Entry k holds what input k's own report would hold: the notes printed while it was opened,
// its "Input #" block, and the input's number in its block's markers set back to 0. An entry
// is empty when the report does not hold that input's block whole and as expected: the encoder
// stopped at an input it could not open or the report was cut (from that input on no entry is
// given), or the report does not read as the encoder's own blocks in turn: a header out of
// turn or naming another file, a line in a block numbered for another input, a line only a
// block holds (indented, a stream or duration line) between a block's end and the next header
// (a metadata key holding a line break ends its block early). Then no entry at all is given:
// the key that broke the report may have spelled earlier blocks too.
// Pure: no process, no file access.
std::vector<std::optional<std::vector<std::string>>>
SplitInputReports(const std::vector<std::string>& lines, const std::vector<std::string>& inputs);

} // namespace rendomat
