#pragma once
// The probe of the next file made while the current one encodes, for a run of one file after
// another: the encoder and the next probe (another process and the MediaInfo library) use the
// processor side by side, and the run finds each probe done when it reaches the file.

#include "rendomat/core/BatchRun.h"

#include <string>

namespace rendomat {

class InputFileList;

// `services` whose probe, asked for a checked file of `list` with the encoder at
// `encoderPath`, starts the probe of the next checked file beside it; the run asks for the
// files in list order. A probe the run asks for that was not made ahead is made when asked.
// Failures to start the encoder reach the run when it asks for that file, as without.
BatchRunServices WithProbesAhead(BatchRunServices services, const InputFileList& list,
                                 const std::string& encoderPath);

} // namespace rendomat
