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
// stopped at an input it could not open, the report was cut, a header named another file, or
// a line looked like a header out of turn (which also takes the entry before it); from such a
// point on no later entry is given.
// Pure: no process, no file access.
std::vector<std::optional<std::vector<std::string>>>
SplitInputReports(const std::vector<std::string>& lines, const std::vector<std::string>& inputs);

} // namespace rendomat
