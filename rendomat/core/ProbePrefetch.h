#pragma once
// The probes of a whole list made ahead of a run that goes one file after another without
// encoding (an export, the printed commands), several files to one encoder report and several
// reports at once: the run then only looks each probe up, and writes its files in list order
// as before.

#include "rendomat/core/BatchRun.h"

#include <string>

namespace rendomat {

class InputFileList;

// `services` with a probe that answers from probes made beforehand (services.ProbeMediaFiles,
// `workers` at once) of every checked file of `list` with the encoder at `encoderPath`. A probe
// that failed to start the encoder fails again, the same way, when the run asks for it; a file or
// encoder not probed beforehand is probed when asked.
BatchRunServices WithPrefetchedProbes(BatchRunServices services, const InputFileList& list,
                                      const std::string& encoderPath, int workers);

} // namespace rendomat
